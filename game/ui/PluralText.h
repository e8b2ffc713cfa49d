// Words that follow a number and agree with it, in Russian and English: Russian has a form for
// one (1, 21, 101), for a few (2-4, 22-24) and for many (0, 5-20, 25...), English one for one
// and another for every other count. The Records panel's captions use them.
#pragma once

#include <array>
#include <string>

namespace spinshot {

enum class Language;

struct PluralText
{
    enum Form
    {
        One,
        Few,
        Many
    };

    std::array<std::string, 3> rusForms;  // by Form: "попадание", "попадания", "попаданий"
    std::array<std::string, 2> engForms;  // one, other: "hit", "hits"

    // The Russian form a count takes: by its last digit, with 11 to 14 taking Many.
    static Form RussianForm(long long count);
    // The words for `count` in the language: Russian for Russian, English for every other.
    const std::string& For(long long count, Language language) const;
};

}  // namespace spinshot
