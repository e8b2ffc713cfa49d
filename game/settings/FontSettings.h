// The fonts the UI draws with, by family name: the text font for every label, a friendly
// display font for the titles and the big numbers, and the icon font whose symbols the round
// buttons show. The window finds them with fontconfig when it opens; each names the Debian
// package that brings it, for the message when it is missing. GameSettings reads it from the
// "fonts" section of content/game.json.
#pragma once

#include <string>

namespace spinshot {

class ContentFile;

struct FontChoice
{
    std::string family;
    bool bold = false;
    std::string package;  // named in the log when no installed font fits
};

struct FontSettings
{
    // Covers the Russian and English texts.
    FontChoice text{"DejaVu Sans", false, "fonts-dejavu-core"};
    // Rounded, with Cyrillic; a family that is missing gives way to the nearest one installed.
    FontChoice display{"Comfortaa", true, "fonts-comfortaa"};
    // Its symbols are the code points of the icons in the "interface" and "menu" sections.
    FontChoice icons{"Material Icons", false, "fonts-material-design-icons-iconfont"};

    // Fills `out` from the "fonts" keys that the file sets; a bad value is recorded in
    // `content` with its key.
    static void Read(ContentFile& content, FontSettings& out);
};

}  // namespace spinshot
