// The UI's real font: glyphs of a TrueType/OpenType file rendered by SDL2_ttf, one face per
// pixel size, opened when a size is first asked for. The windowed run opens it with the file
// FontLocator found and hands it to the glyph atlas. Needs no video subsystem.
#pragma once

#include "engine/core/Result.h"
#include "engine/ui/FontRasterizer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace spinshot {

class TtfFontRasterizer final : public FontRasterizer
{
public:
    // Fails with a message naming the file when SDL2_ttf cannot start or open it.
    [[nodiscard]] static Result<std::unique_ptr<TtfFontRasterizer>>
    Open(const std::filesystem::path& file);
    ~TtfFontRasterizer() override;
    TtfFontRasterizer(const TtfFontRasterizer&) = delete;
    TtfFontRasterizer& operator=(const TtfFontRasterizer&) = delete;

    // pixelSize is the line height: the face is opened at the point size whose line skip
    // comes closest to it.
    bool Rasterize(char32_t codepoint, int pixelSize, GlyphBitmap& out) override;
    FontMetrics Metrics(int pixelSize) override;

private:
    struct SizedFace;

    explicit TtfFontRasterizer(std::filesystem::path file);
    // The face for the size, opened on first use; nullptr when it cannot be opened (logged).
    SizedFace* Face(int pixelSize);

    std::filesystem::path file;
    std::unordered_map<int, std::unique_ptr<SizedFace>> faces;
    bool openFailureLogged = false;
};

}  // namespace spinshot
