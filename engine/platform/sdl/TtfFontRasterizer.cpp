#include "engine/platform/sdl/TtfFontRasterizer.h"

#include "engine/core/Log.h"

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace spinshot {

struct TtfFontRasterizer::SizedFace
{
    TTF_Font* font = nullptr;
    FontMetrics metrics;

    ~SizedFace()
    {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
};

namespace {

struct SurfaceDeleter
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int LineSkipAt(TTF_Font* font, int pointSize)
{
    if (TTF_SetFontSize(font, pointSize) != 0)
        return -1;
    return TTF_FontLineSkip(font);
}

// Sets the face to the point size whose line skip comes closest to the wanted line height;
// the skip grows with the point size, so a search over the sizes finds it.
bool FitLineHeight(TTF_Font* font, int lineHeight)
{
    int low = 1, high = 2 * lineHeight + 1;
    // The largest size whose skip is not above the line height, or 1.
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const int skip = LineSkipAt(font, middle);
        if (skip < 0)
            return false;
        if (skip <= lineHeight)
            low = middle;
        else
            high = middle - 1;
    }
    const int below = LineSkipAt(font, low);
    const int above = LineSkipAt(font, low + 1);
    if (below < 0 || above < 0)
        return false;
    const int best = std::abs(above - lineHeight) < std::abs(below - lineHeight) ? low + 1 : low;
    return TTF_SetFontSize(font, best) == 0;
}

}  // namespace

Result<std::unique_ptr<TtfFontRasterizer>>
TtfFontRasterizer::Open(const std::filesystem::path& file)
{
    using Opened = Result<std::unique_ptr<TtfFontRasterizer>>;
    // SDL2_ttf counts its starts: every successful TTF_Init here is paired with the
    // destructor's TTF_Quit.
    if (TTF_Init() != 0)
        return Opened::Failure(
            fmt::format("font {}: SDL2_ttf could not start: {}", file.string(), TTF_GetError()));
    std::unique_ptr<TtfFontRasterizer> rasterizer(new TtfFontRasterizer(file));
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
    if (probe == nullptr)
        return Opened::Failure(
            fmt::format("font {}: cannot be opened: {}", file.string(), TTF_GetError()));
    TTF_CloseFont(probe);
    return Opened(std::move(rasterizer));
}

TtfFontRasterizer::TtfFontRasterizer(std::filesystem::path file) : file(std::move(file)) {}

TtfFontRasterizer::~TtfFontRasterizer()
{
    faces.clear();  // the faces close before SDL2_ttf stops
    TTF_Quit();
}

TtfFontRasterizer::SizedFace* TtfFontRasterizer::Face(int pixelSize)
{
    assert(pixelSize > 0 && "TtfFontRasterizer: the pixel size must be positive");
    if (auto found = faces.find(pixelSize); found != faces.end())
        return found->second.get();
    auto face = std::make_unique<SizedFace>();
    face->font = TTF_OpenFont(file.c_str(), pixelSize);
    if (face->font == nullptr || !FitLineHeight(face->font, pixelSize)) {
        if (!openFailureLogged)
            Log::Error("font {}: cannot be opened at {} pixels: {}", file.string(), pixelSize,
                       TTF_GetError());
        openFailureLogged = true;
        return nullptr;
    }
    face->metrics = {static_cast<float>(TTF_FontAscent(face->font)),
                     static_cast<float>(-TTF_FontDescent(face->font)),
                     static_cast<float>(TTF_FontLineSkip(face->font))};
    return faces.emplace(pixelSize, std::move(face)).first->second.get();
}

FontMetrics TtfFontRasterizer::Metrics(int pixelSize)
{
    if (SizedFace* face = Face(pixelSize))
        return face->metrics;
    const float size = static_cast<float>(pixelSize);
    return {0.8f * size, 0.2f * size, size};  // keeps layout sane while the font is broken
}

bool TtfFontRasterizer::Rasterize(char32_t codepoint, int pixelSize, GlyphBitmap& out)
{
    SizedFace* face = Face(pixelSize);
    if (face == nullptr || !TTF_GlyphIsProvided32(face->font, codepoint))
        return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return false;
    out.advance = static_cast<float>(advance);
    out.width = out.height = out.left = out.top = 0;
    out.alpha.clear();

    SurfacePtr rendered(
        TTF_RenderGlyph32_Blended(face->font, codepoint, SDL_Color{255, 255, 255, 255}));
    if (!rendered)
        return true;  // nothing to draw, such as a space
    SurfacePtr surface(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface || SDL_LockSurface(surface.get()) != 0)
        return true;
    const auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // The glyph's inked box within the surface.
    int inkLeft = surface->w, inkRight = -1, inkTop = surface->h, inkBottom = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y) != 0) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    if (inkRight >= 0) {
        // SDL2_ttf puts the pen at x = -minX when the glyph reaches left of it (else 0), and
        // the baseline at the font's ascent, lower by what the glyph rises above it.
        const int penX = std::max(0, -minX);
        const int ascent = TTF_FontAscent(face->font);
        const int baselineY = ascent + std::max(0, maxY - ascent);
        out.width = inkRight - inkLeft + 1;
        out.height = inkBottom - inkTop + 1;
        out.left = inkLeft - penX;
        out.top = baselineY - inkTop;
        out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.alpha[static_cast<std::size_t>(y) * out.width + x] =
                    alphaAt(inkLeft + x, inkTop + y);
    }
    SDL_UnlockSurface(surface.get());
    return true;
}

}  // namespace spinshot
