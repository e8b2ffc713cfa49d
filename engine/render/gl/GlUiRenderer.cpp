#include "engine/render/gl/GlUiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLayoutCache.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/Utf8.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace spinshot {

namespace {

// What the UI shader does with a quad (its kind attribute).
enum class QuadKind
{
    Rectangle = 0,
    RoundedRectangle = 1,
    Circle = 2,
    Ring = 3,
    Picture = 4,
    Glyph = 5,
    RoundedOutline = 6
};

// How the shader cuts a shape to its fill amount.
enum class FillCut
{
    None = 0,
    Left = 1,
    Radial = 2
};

struct UiVertex
{
    glm::vec2 position{0.0f};  // target pixels, y down
    glm::vec2 local{0.0f};     // shapes: pixels from the rect's centre; else texture coordinates
    glm::vec2 halfSize{0.0f};  // shapes: half the rect, pixels
    glm::vec4 color{1.0f};
    glm::vec4 shape{0.0f};  // kind, corner radius or ring width in pixels, fill, fill cut
};

// A scissor box in GL's window coordinates (from the bottom left), when on.
struct Scissor
{
    bool on = false;
    glm::ivec4 box{0};

    friend bool operator==(const Scissor&, const Scissor&) = default;
};

// Consecutive quads drawn by one call: same clip, and the same picture texture or none.
struct Run
{
    int firstVertex = 0;
    int vertexCount = 0;
    GLuint picture = 0;  // 0: no quad of the run samples a picture
    Scissor scissor;
};

constexpr int kVerticesPerQuad = 6;
// Shapes reach this many pixels past their rect, so that their smoothed edges are drawn whole.
constexpr float kEdgeMargin = 1.0f;
// A symbol icon is rasterised at most this many times the rect's height to fill the rect: a
// small mark such as a dot is not blown up to a blur-free giant.
constexpr float kMaxSymbolGrowth = 3.0f;

QuadKind KindOf(ImageShape shape)
{
    switch (shape) {
    case ImageShape::Rectangle:
        return QuadKind::Rectangle;
    case ImageShape::RoundedRectangle:
        return QuadKind::RoundedRectangle;
    case ImageShape::Circle:
        return QuadKind::Circle;
    case ImageShape::Ring:
        return QuadKind::Ring;
    case ImageShape::RoundedOutline:
        return QuadKind::RoundedOutline;
    }
    return QuadKind::Rectangle;
}

Rect Scaled(const Rect& rect, glm::vec2 scale)
{
    return {rect.min * scale, rect.max * scale};
}

// The scissor box of an item's clip in the target; false when the clip leaves nothing of it.
bool ScissorOf(const UIDrawItem& item, glm::vec2 scale, glm::ivec2 target, Scissor& scissor)
{
    scissor = {};
    if (!item.clipped)
        return true;
    glm::vec2 size(target);
    // A pixel belongs to the clip when its centre does.
    glm::ivec2 low(glm::clamp(glm::round(item.clip.min * scale), glm::vec2(0.0f), size));
    glm::ivec2 high(glm::clamp(glm::round(item.clip.max * scale), glm::vec2(0.0f), size));
    if (high.x <= low.x || high.y <= low.y)
        return false;
    scissor.on = true;
    scissor.box = {low.x, target.y - high.y, high.x - low.x, high.y - low.y};
    return true;
}

}  // namespace

struct GlUiRenderer::State
{
    std::unique_ptr<GlProgram> program;
    GLint targetSizeUniform = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    std::size_t vertexCapacity = 0;  // bytes
    std::unordered_map<TextureId, GLuint> textures;
    // With a font only.
    std::unique_ptr<GlyphAtlas> atlas;
    std::unique_ptr<TextLayoutCache> layouts;
    GLuint atlasTexture = 0;  // the atlas page as an R8 texture

    UIDrawList drawList;
    std::vector<UiVertex> vertices;
    std::vector<Run> runs;
    int drawCalls = 0;
    bool loggedSprite = false;
    bool loggedTexture = false;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteTextures(1, &atlasTexture);
    }

    // Turns the gathered draw list into quads and runs; `scale` takes screen pixels to the
    // target's.
    void Build(glm::vec2 scale, glm::ivec2 target);
    void BuildOnce(glm::vec2 scale, glm::ivec2 target);
    void AddImage(const UIDrawItem& item, const Rect& rect, glm::vec2 pixelsPerUnit,
                  const Scissor& scissor);
    void AddRawImage(const UIDrawItem& item, const Rect& rect, const Scissor& scissor);
    void AddText(const UIDrawItem& item, glm::vec2 scale, const Scissor& scissor);
    // The icon font's symbols centred in `rect` (target pixels), as tall as its height allows.
    void AddSymbols(std::string_view symbols, const Rect& rect, const Color& color,
                    const Scissor& scissor);
    // The box of the symbols' glyphs at a size, from a pen at (0, 0) on the baseline; false
    // when every glyph is blank.
    bool InkOf(std::string_view symbols, int pixelSize, Rect& ink);
    void AddGlyph(const Rect& rect, const Rect& uv, const Color& color, const Scissor& scissor);
    // A shape over `rect`, grown by the edge margin.
    void AddShape(const Rect& rect, const Color& color, QuadKind kind, float measure, float fill,
                  FillCut cut, const Scissor& scissor);
    // Six vertices over `rect` (target pixels), `localMin` at its top-left corner and
    // `localMax` at its bottom-right one, into the current run or a new one.
    void AddQuad(const Rect& rect, glm::vec2 localMin, glm::vec2 localMax, glm::vec2 halfSize,
                 const Color& color, const glm::vec4& shape, GLuint picture,
                 const Scissor& scissor);
    // Copies the atlas rows written since the last upload to its texture.
    void UploadAtlas();
    void Submit(GLuint framebuffer, glm::ivec2 target);
};

Result<std::unique_ptr<GlUiRenderer>> GlUiRenderer::Create(const FontSet& fonts)
{
    using Created = Result<std::unique_ptr<GlUiRenderer>>;
    auto state = std::make_unique<State>();
    Result<std::unique_ptr<GlProgram>> built =
        GlProgram::Create("ui", glsl::kUiVertex, glsl::kUiFragment);
    if (!built.Ok())
        return Created::Failure(built.Error());
    state->program = std::move(built.Value());
    GLuint id = state->program->Id();
    state->targetSizeUniform = state->program->Uniform("uTargetSize");
    glUseProgram(id);
    glUniform1i(state->program->Uniform("uAtlas"), 0);
    glUniform1i(state->program->Uniform("uPicture"), 1);
    glUseProgram(0);

    glGenVertexArrays(1, &state->vertexArray);
    glGenBuffers(1, &state->vertexBuffer);
    glBindVertexArray(state->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, state->vertexBuffer);
    struct Attribute
    {
        GLint components;
        std::size_t offset;
    };
    const Attribute attributes[] = {
        {2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, local)},
        {2, offsetof(UiVertex, halfSize)}, {4, offsetof(UiVertex, color)},
        {4, offsetof(UiVertex, shape)},
    };
    GLuint location = 0;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, attribute.components, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attribute.offset));
        ++location;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    if (fonts.Of(FontFace::Text) == nullptr) {
        Log::Warning("UI: no font; texts and symbol icons are not drawn");
    } else {
        state->atlas = std::make_unique<GlyphAtlas>(fonts);
        state->layouts = std::make_unique<TextLayoutCache>(*state->atlas);
        int page = state->atlas->PageSize();
        glGenTextures(1, &state->atlasTexture);
        glBindTexture(GL_TEXTURE_2D, state->atlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page, page, 0, GL_RED, GL_UNSIGNED_BYTE,
                     state->atlas->Pixels());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Linear: labels stretched to a capture sample between texels; the atlas pads glyphs.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The whole page is up: only rows written from now on need uploading.
        state->atlas->TakeDirtyRows();
    }
    return std::unique_ptr<GlUiRenderer>(new GlUiRenderer(std::move(state)));
}

GlUiRenderer::GlUiRenderer(std::unique_ptr<State> state) : state(std::move(state)) {}

GlUiRenderer::~GlUiRenderer() = default;

void GlUiRenderer::RegisterTexture(TextureId id, unsigned glTexture)
{
    assert(id != kNoTexture && "GlUiRenderer::RegisterTexture: kNoTexture always shows no texture");
    state->textures[id] = glTexture;
}

void GlUiRenderer::UnregisterTexture(TextureId id)
{
    state->textures.erase(id);
}

int GlUiRenderer::DrawCallsLastFrame() const
{
    return state->drawCalls;
}

void GlUiRenderer::Draw(const World& world, unsigned framebuffer, glm::ivec2 targetSize)
{
    State& s = *state;
    s.drawCalls = 0;
    glm::vec2 screen = Canvas::ScreenSizeOf(world);
    if (targetSize.x < 1 || targetSize.y < 1 || screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    s.drawList.Gather();
    s.Build(glm::vec2(targetSize) / screen, targetSize);
    if (s.layouts != nullptr)
        s.layouts->EndFrame();
    if (!s.runs.empty())
        s.Submit(framebuffer, targetSize);
}

void GlUiRenderer::State::Build(glm::vec2 scale, glm::ivec2 target)
{
    // A text may fill the atlas page, which is then cleared: the glyphs of the items before it
    // are gone, so the frame is built once more on the fresh page.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::uint64_t generation = atlas != nullptr ? atlas->Generation() : 0;
        BuildOnce(scale, target);
        if (atlas == nullptr || atlas->Generation() == generation)
            return;
    }
}

void GlUiRenderer::State::BuildOnce(glm::vec2 scale, glm::ivec2 target)
{
    vertices.clear();
    runs.clear();
    for (const UIDrawItem& item : drawList.Items()) {
        Scissor scissor;
        if (!ScissorOf(item, scale, target, scissor))
            continue;
        switch (item.kind) {
        case UIDrawKind::Image:
            AddImage(item, Scaled(item.screenRect, scale), item.pixelsPerUnit * scale, scissor);
            break;
        case UIDrawKind::RawImage:
            AddRawImage(item, Scaled(item.screenRect, scale), scissor);
            break;
        case UIDrawKind::Text:
        case UIDrawKind::Label:
            AddText(item, scale, scissor);
            break;
        }
    }
}

void GlUiRenderer::State::AddImage(const UIDrawItem& item, const Rect& rect,
                                   glm::vec2 pixelsPerUnit, const Scissor& scissor)
{
    const Image& image = *item.image;
    std::string_view sprite = image.ShownSprite();
    if (sprite.starts_with(Image::kGlyphSpritePrefix)) {
        AddSymbols(sprite.substr(Image::kGlyphSpritePrefix.size()), rect, item.color, scissor);
        return;
    }
    if (!sprite.empty() && !loggedSprite) {
        loggedSprite = true;
        Log::Warning("UI: no picture named \"{}\" (on {}); its shape is drawn instead", sprite,
                     image.GetGameObject().name);
    }
    // Radii and widths in pixels; a canvas scales both axes alike.
    float unit = 0.5f * (pixelsPerUnit.x + pixelsPerUnit.y);
    if (image.shape == ImageShape::RoundedOutline) {
        // Drawn whole: the fill's place carries the band's width.
        AddShape(rect, item.color, QuadKind::RoundedOutline, image.cornerRadius * unit,
                 std::max(image.ringThickness, 0.0f) * unit, FillCut::None, scissor);
        return;
    }
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f)
        return;
    float measure = image.shape == ImageShape::RoundedRectangle ? image.cornerRadius * unit
                    : image.shape == ImageShape::Ring           ? image.ringThickness * unit
                                                                : 0.0f;
    FillCut cut = fill >= 1.0f                                 ? FillCut::None
                  : image.fillMethod == FillMethod::Horizontal ? FillCut::Left
                                                               : FillCut::Radial;
    AddShape(rect, item.color, KindOf(image.shape), measure, fill, cut, scissor);
}

void GlUiRenderer::State::AddRawImage(const UIDrawItem& item, const Rect& rect,
                                      const Scissor& scissor)
{
    const RawImage& raw = *item.rawImage;
    auto found = textures.find(raw.texture);
    if (found == textures.end()) {
        if (raw.texture != kNoTexture && !loggedTexture) {
            loggedTexture = true;
            Log::Warning("UI: texture {} (on {}) is not registered; its colour is drawn instead",
                         raw.texture, raw.GetGameObject().name);
        }
        AddShape(rect, item.color, QuadKind::Rectangle, 0.0f, 1.0f, FillCut::None, scissor);
        return;
    }
    // The uv rect counts from the picture's top; GL keeps its rows from the bottom.
    const Rect& uv = raw.uvRect;
    AddQuad(rect, {uv.min.x, 1.0f - uv.min.y}, {uv.max.x, 1.0f - uv.max.y}, 0.5f * rect.Size(),
            item.color, {static_cast<float>(QuadKind::Picture), 0.0f, 1.0f, 0.0f}, found->second,
            scissor);
}

void GlUiRenderer::State::AddText(const UIDrawItem& item, glm::vec2 scale, const Scissor& scissor)
{
    if (layouts == nullptr)
        return;
    std::span<const GlyphQuad> quads;
    glm::vec2 stretch(1.0f);
    if (item.kind == UIDrawKind::Text) {
        // Laid out in the target's pixels, so that glyphs are rasterised at the size they show.
        UIDrawItem shown = item;
        shown.screenRect = Scaled(item.screenRect, scale);
        shown.pixelsPerUnit = item.pixelsPerUnit * scale;
        quads = layouts->QuadsFor(shown);
    } else {
        // A label's position and size are screen pixels of its own.
        quads = layouts->QuadsFor(item);
        stretch = scale;
    }
    for (const GlyphQuad& quad : quads)
        AddGlyph(Scaled(quad.screen, stretch), quad.uv, item.color, scissor);
}

bool GlUiRenderer::State::InkOf(std::string_view symbols, int pixelSize, Rect& ink)
{
    bool any = false;
    float pen = 0.0f;
    for (std::size_t at = 0; at < symbols.size();) {
        // A copy: a later glyph may clear the page the reference points into.
        const AtlasGlyph glyph = atlas->Glyph(Utf8::Next(symbols, at), pixelSize, FontFace::Icons);
        if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
            glm::vec2 corner = glm::vec2(std::round(pen), 0.0f) + glyph.offset;
            Rect box{corner, corner + glyph.size};
            ink = any ? Rect{glm::min(ink.min, box.min), glm::max(ink.max, box.max)} : box;
            any = true;
        }
        pen += glyph.advance;
    }
    return any;
}

void GlUiRenderer::State::AddSymbols(std::string_view symbols, const Rect& rect, const Color& color,
                                     const Scissor& scissor)
{
    if (atlas == nullptr || rect.Width() < 1.0f || rect.Height() < 1.0f)
        return;
    int size = std::max(1, static_cast<int>(std::lround(rect.Height())));
    Rect ink;
    if (!InkOf(symbols, size, ink))
        return;
    // A line height leaves room above and below the ink: the size whose ink fills the rect.
    float grow =
        std::min({rect.Height() / ink.Height(), rect.Width() / ink.Width(), kMaxSymbolGrowth});
    int fitted = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * grow)));
    InkOf(symbols, fitted, ink);
    // Hinting may make the ink a pixel larger than the proportion promised.
    for (int step = 0; step < 3 && fitted > 1 &&
                       (ink.Height() > rect.Height() + 0.5f || ink.Width() > rect.Width() + 0.5f);
         ++step)
        InkOf(symbols, --fitted, ink);
    glm::vec2 origin = glm::round(rect.Center() - ink.Center());
    float pen = 0.0f;
    for (std::size_t at = 0; at < symbols.size();) {
        const AtlasGlyph glyph = atlas->Glyph(Utf8::Next(symbols, at), fitted, FontFace::Icons);
        if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
            glm::vec2 corner = origin + glm::vec2(std::round(pen), 0.0f) + glyph.offset;
            AddGlyph({corner, corner + glyph.size}, glyph.uv, color, scissor);
        }
        pen += glyph.advance;
    }
}

void GlUiRenderer::State::AddGlyph(const Rect& rect, const Rect& uv, const Color& color,
                                   const Scissor& scissor)
{
    AddQuad(rect, uv.min, uv.max, 0.5f * rect.Size(), color,
            {static_cast<float>(QuadKind::Glyph), 0.0f, 1.0f, 0.0f}, 0, scissor);
}

void GlUiRenderer::State::AddShape(const Rect& rect, const Color& color, QuadKind kind,
                                   float measure, float fill, FillCut cut, const Scissor& scissor)
{
    glm::vec2 half = 0.5f * rect.Size();
    if (half.x <= 0.0f || half.y <= 0.0f)
        return;
    glm::vec2 margin(kEdgeMargin);
    AddQuad({rect.min - margin, rect.max + margin}, -half - margin, half + margin, half, color,
            {static_cast<float>(kind), measure, fill, static_cast<float>(cut)}, 0, scissor);
}

void GlUiRenderer::State::AddQuad(const Rect& rect, glm::vec2 localMin, glm::vec2 localMax,
                                  glm::vec2 halfSize, const Color& color, const glm::vec4& shape,
                                  GLuint picture, const Scissor& scissor)
{
    int first = static_cast<int>(vertices.size());
    auto corner = [&](bool right, bool bottom) {
        UiVertex vertex;
        vertex.position = {right ? rect.max.x : rect.min.x, bottom ? rect.max.y : rect.min.y};
        vertex.local = {right ? localMax.x : localMin.x, bottom ? localMax.y : localMin.y};
        vertex.halfSize = halfSize;
        vertex.color = color;
        vertex.shape = shape;
        vertices.push_back(vertex);
    };
    corner(false, false);
    corner(false, true);
    corner(true, false);
    corner(true, false);
    corner(false, true);
    corner(true, true);

    if (!runs.empty()) {
        Run& last = runs.back();
        if (last.scissor == scissor &&
            (picture == 0 || last.picture == 0 || last.picture == picture)) {
            if (picture != 0)
                last.picture = picture;
            last.vertexCount += kVerticesPerQuad;
            return;
        }
    }
    runs.push_back({first, kVerticesPerQuad, picture, scissor});
}

void GlUiRenderer::State::UploadAtlas()
{
    auto [first, end] = atlas->TakeDirtyRows();
    if (first >= end)
        return;
    int page = atlas->PageSize();
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, page, end - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas->Pixels() +
                        static_cast<std::size_t>(first) * static_cast<std::size_t>(page));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void GlUiRenderer::State::Submit(GLuint framebuffer, glm::ivec2 target)
{
    glActiveTexture(GL_TEXTURE0);
    if (atlas != nullptr)
        UploadAtlas();
    // The atlas stays on unit 0 for the whole UI; pictures take turns on unit 1.
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, target.x, target.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha over the picture; the picture's own alpha stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program->Id());
    glUniform2f(targetSizeUniform, static_cast<float>(target.x), static_cast<float>(target.y));

    // One buffer for the whole frame, grown when a frame needs more and otherwise rewritten.
    std::size_t bytes = vertices.size() * sizeof(UiVertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (bytes > vertexCapacity) {
        vertexCapacity = std::max(bytes, 2 * vertexCapacity);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glBindVertexArray(vertexArray);

    GLuint boundPicture = 0;
    glActiveTexture(GL_TEXTURE1);
    for (const Run& run : runs) {
        if (run.scissor.on) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.scissor.box.x, run.scissor.box.y, run.scissor.box.z, run.scissor.box.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (run.picture != 0 && run.picture != boundPicture) {
            glBindTexture(GL_TEXTURE_2D, run.picture);
            boundPicture = run.picture;
        }
        glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
        ++drawCalls;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

}  // namespace spinshot
