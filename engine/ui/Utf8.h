// Decodes UTF-8 one code point at a time, never reading past the end. Text layout walks
// strings with it.
#pragma once

#include <cstddef>
#include <string_view>

namespace spinshot {

class Utf8
{
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point starting at `at`, moving `at` past it; `at` must be before the end.
    // A byte that cannot start a sequence, an overlong form, a surrogate, a value above
    // U+10FFFF or a sequence cut short gives U+FFFD once for its longest valid beginning,
    // so decoding resumes at the first byte that did not fit.
    static char32_t Next(std::string_view text, std::size_t& at);
};

}  // namespace spinshot
