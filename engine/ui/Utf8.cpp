/*
 * Classes the lead byte to get the number of continuation bytes and the second byte's range, then
 * folds in six bits from each continuation.
 */
#include "engine/ui/Utf8.h"

#include <cassert>

namespace spinshot {

char32_t Utf8::Next(std::string_view text, std::size_t& at)
{
    assert(at < text.size() && "Utf8::Next past the end: check the position first");
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at++);
    if (lead < 0x80)
        return lead;
    int continuations = 0;
    char32_t value = 0;
    // The allowed range of the second byte rules out overlong forms, surrogates and values
    // above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only begin overlong forms, so they are left out.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < continuations; ++i) {
        if (at >= text.size())
            return kReplacement;
        // Read without moving `at`, so a byte that does not fit starts the next call.
        unsigned char next = byte(at);
        if (next < low || next > high)
            return kReplacement;
        // Only the second byte is ever narrowed.
        low = 0x80;
        high = 0xBF;
        // For E2 82 AC the value goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
        ++at;
    }
    return value;
}

}  // namespace spinshot
