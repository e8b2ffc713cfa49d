// The languages the device can report, as the game tells them apart: Russian players get
// Russian texts, everybody else English. Codes are ISO 639-1 ("ru", "en").
#pragma once

#include <string_view>

namespace spinshot {

enum class Language
{
    Unknown,
    English,
    Russian,
    Ukrainian,
    Belarusian,
    Other
};

// Case-insensitive; a region suffix ("ru_RU", "en-GB") is ignored; empty gives Unknown.
Language LanguageFromCode(std::string_view code);

}  // namespace spinshot
