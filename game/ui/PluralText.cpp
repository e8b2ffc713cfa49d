#include "game/ui/PluralText.h"

#include "engine/device/Language.h"

namespace spinshot {

PluralText::Form PluralText::RussianForm(long long count)
{
    // The sign says nothing of the form; -1 takes the form of 1 (and no count overflows here).
    unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                     : static_cast<unsigned long long>(count);
    unsigned long long lastTwo = n % 100;
    unsigned long long last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return Many;
    if (last == 1)
        return One;
    if (last >= 2 && last <= 4)
        return Few;
    return Many;
}

const std::string& PluralText::For(long long count, Language language) const
{
    if (language == Language::Russian)
        return rusForms[RussianForm(count)];
    return engForms[count == 1 || count == -1 ? 0 : 1];
}

}  // namespace spinshot
