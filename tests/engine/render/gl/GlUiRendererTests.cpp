// Window tests of the UI renderer: a hidden SDL window with an OpenGL 3.3 core context (CTest
// runs this binary under Xvfb), a canvas at one canvas unit per pixel over a camera's plain
// background, frames captured through GlRenderer and their pixels read; texts in the installed
// DejaVu Sans.
#include "engine/render/gl/GlUiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/sdl/TtfFontRasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateLabels.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/common/GlTestWindow.h"
#include "tests/common/WorldFixture.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr glm::ivec2 kScreen{240, 200};
const Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};
const Color kPaint{1.0f, 0.0f, 0.0f, 1.0f};
// Per channel of 0 to 255: 8-bit rounding of a blend.
constexpr int kTolerance = 2;

glm::ivec3 PixelAt(const RgbaImage& image, glm::ivec2 at)
{
    const std::uint8_t* p =
        &image.pixels[(static_cast<std::size_t>(at.y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(at.x)) *
                      4u];
    return {p[0], p[1], p[2]};
}

bool Near(glm::ivec3 pixel, const Color& color)
{
    glm::ivec3 expected(glm::round(glm::vec3(color) * 255.0f));
    glm::ivec3 difference = glm::abs(pixel - expected);
    return std::max({difference.x, difference.y, difference.z}) <= kTolerance;
}

std::string Describe(glm::ivec3 pixel)
{
    return std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "," + std::to_string(pixel.z);
}

// A canvas laid out one unit per pixel over a camera that clears to kBackground.
class GlUiRendererTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.error.empty()) << window.error;
        Result<std::unique_ptr<GlRenderer>> created = GlRenderer::Create();
        ASSERT_TRUE(created.Ok()) << created.Error();
        renderer = std::move(created.Value());
        world.CreateObject("Camera").AddComponent<Camera>().backgroundColor = kBackground;
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        canvas->referenceResolution = kScreen;
    }
    void TearDown() override
    {
        renderer.reset();
        for (GLuint texture : textures)
            glDeleteTextures(1, &texture);
    }

    // An element at `rect` (units from its parent's top-left corner), under the canvas when
    // no parent is given.
    GameObject& Element(const std::string& name, const Rect& rect, GameObject* parent = nullptr)
    {
        GameObject& object =
            GameObject::Create(name, &(parent != nullptr ? *parent : *canvasObject).GetTransform());
        auto& placed = object.AddComponent<RectTransform>();
        placed.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        placed.SetPivot({0.0f, 0.0f});
        placed.SetAnchoredPosition(rect.min);
        placed.SetSizeDelta(rect.Size());
        return object;
    }
    Image& Shape(const std::string& name, const Rect& rect, const Color& color,
                 GameObject* parent = nullptr)
    {
        Image& image = Element(name, rect, parent).AddComponent<Image>();
        image.color = color;
        return image;
    }

    // A texture of `width` x `rows.size()` texels, rows[0] at the picture's top, all RGBA8.
    GLuint MakeTexture(const std::vector<std::vector<Color>>& rows)
    {
        int width = static_cast<int>(rows.front().size());
        std::vector<std::uint8_t> texels;
        // GL takes the bottom row first.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            for (const Color& color : *row)
                for (int channel = 0; channel < 4; ++channel)
                    texels.push_back(static_cast<std::uint8_t>(std::lround(color[channel] * 255)));
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, static_cast<GLsizei>(rows.size()), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        textures.push_back(texture);
        return texture;
    }

    // The frame after a step, or with `step` false the current one (its immediate labels).
    RgbaImage Capture(int scale = 1, bool step = true)
    {
        if (step)
            Step();
        Result<RgbaImage> image = renderer->Capture(world, kScreen, scale);
        EXPECT_TRUE(image.Ok()) << image.Error();
        return image.Ok() ? std::move(image.Value()) : RgbaImage{};
    }

    test::GlTestWindow window{kScreen};
    std::unique_ptr<GlRenderer> renderer;
    PointerInput pointers{world, kScreen};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<GLuint> textures;
};

// --- Shapes and fills ---

struct ShapeCase
{
    const char* name;
    std::function<void(Image&)> set;
    // Points from the image's top-left corner and whether the shape paints them.
    std::vector<std::pair<glm::ivec2, bool>> points;
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class GlUiRendererShapeTest : public GlUiRendererTest, public testing::WithParamInterface<ShapeCase>
{};

// The image is 100 x 60 at (50, 70): its circle has radius 30 about (50, 30) of the rect.
const Rect kShapeRect{{50.0f, 70.0f}, {150.0f, 130.0f}};

TEST_P(GlUiRendererShapeTest, PaintsThePixelsTheShapeCovers)
{
    Image& image = Shape("Shape", kShapeRect, kPaint);
    GetParam().set(image);
    RgbaImage picture = Capture();
    ASSERT_EQ(picture.width, kScreen.x);
    for (const auto& [point, painted] : GetParam().points) {
        glm::ivec2 at = glm::ivec2(kShapeRect.min) + point;
        glm::ivec3 pixel = PixelAt(picture, at);
        EXPECT_TRUE(Near(pixel, painted ? kPaint : kBackground))
            << "at " << point.x << "," << point.y << " of the rect: " << Describe(pixel)
            << (painted ? " is not painted" : " is painted");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GlUiRendererShapeTest,
    testing::Values(
        ShapeCase{"Rectangle",
                  [](Image& image) { image.shape = ImageShape::Rectangle; },
                  {{{50, 30}, true},
                   {{1, 1}, true},
                   {{98, 58}, true},
                   {{-3, 30}, false},
                   {{50, 62}, false}}},
        ShapeCase{"RoundedRectangle",
                  [](Image& image) {
                      image.shape = ImageShape::RoundedRectangle;
                      image.cornerRadius = 20.0f;
                  },
                  {{{50, 30}, true},
                   {{2, 2}, false},
                   {{97, 57}, false},
                   {{50, 2}, true},
                   {{2, 30}, true}}},
        // A radius above half the shorter side counts as half of it: the ends are round.
        ShapeCase{"RoundedRectangleRadiusCapped",
                  [](Image& image) {
                      image.shape = ImageShape::RoundedRectangle;
                      image.cornerRadius = 500.0f;
                  },
                  {{{50, 30}, true}, {{2, 30}, true}, {{6, 6}, false}, {{30, 2}, true}}},
        ShapeCase{"Circle",
                  [](Image& image) { image.shape = ImageShape::Circle; },
                  {{{50, 30}, true},
                   {{50, 3}, true},
                   {{1, 1}, false},
                   {{12, 30}, false},
                   {{77, 30}, true}}},
        ShapeCase{"Ring",
                  [](Image& image) {
                      image.shape = ImageShape::Ring;
                      image.ringThickness = 8.0f;
                  },
                  {{{50, 30}, false},
                   {{50, 3}, true},
                   {{76, 30}, true},
                   {{50, 12}, false},
                   {{1, 1}, false}}},
        ShapeCase{"RadialHalfIsTheRightHalf",
                  [](Image& image) {
                      image.shape = ImageShape::Circle;
                      image.fillAmount = 0.5f;
                  },
                  {{{70, 30}, true},
                   {{55, 8}, true},
                   {{55, 52}, true},
                   {{30, 30}, false},
                   {{45, 8}, false},
                   {{45, 52}, false}}},
        ShapeCase{"RadialQuarterIsTheTopRight",
                  [](Image& image) {
                      image.shape = ImageShape::Rectangle;
                      image.fillAmount = 0.25f;
                  },
                  {{{75, 15}, true},
                   {{55, 5}, true},
                   {{75, 45}, false},
                   {{25, 15}, false},
                   {{25, 45}, false}}},
        ShapeCase{"HorizontalQuarterIsTheLeftQuarter",
                  [](Image& image) {
                      image.fillAmount = 0.25f;
                      image.fillMethod = FillMethod::Horizontal;
                  },
                  {{{10, 30}, true},
                   {{22, 5}, true},
                   {{28, 5}, false},
                   {{50, 30}, false},
                   {{90, 30}, false}}},
        ShapeCase{"EmptyFillPaintsNothing",
                  [](Image& image) { image.fillAmount = 0.0f; },
                  {{{50, 30}, false}, {{1, 1}, false}}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// --- Blending, clipping, captures ---

struct BlendCase
{
    const char* name;
    float colorAlpha;
    std::vector<float> groupAlphas;  // panel groups from the outermost in
};

void PrintTo(const BlendCase& c, std::ostream* out)
{
    *out << c.name;
}

class GlUiRendererBlendTest : public GlUiRendererTest, public testing::WithParamInterface<BlendCase>
{};

// Straight alpha over the camera's picture: background x (1 - a) + colour x a, where a is the
// colour's alpha times every panel group's opacity above.
TEST_P(GlUiRendererBlendTest, BlendsOverTheSceneByColourAndGroupAlpha)
{
    const BlendCase& c = GetParam();
    GameObject* parent = nullptr;
    float alpha = c.colorAlpha;
    for (std::size_t k = 0; k < c.groupAlphas.size(); ++k) {
        GameObject& group = Element("Group" + std::to_string(k), {{0, 0}, kScreen}, parent);
        group.AddComponent<PanelGroup>().SetAlpha(c.groupAlphas[k]);
        alpha *= c.groupAlphas[k];
        parent = &group;
    }
    Shape("Panel", {{40, 40}, {120, 120}}, Color(kPaint.r, kPaint.g, kPaint.b, c.colorAlpha),
          parent);
    RgbaImage picture = Capture();
    Color expected = glm::mix(kBackground, kPaint, alpha);
    glm::ivec3 inside = PixelAt(picture, {80, 80});
    EXPECT_TRUE(Near(inside, expected)) << Describe(inside);
    glm::ivec3 outside = PixelAt(picture, {160, 80});
    EXPECT_TRUE(Near(outside, kBackground)) << Describe(outside);
}

INSTANTIATE_TEST_SUITE_P(Alphas, GlUiRendererBlendTest,
                         testing::Values(BlendCase{"Opaque", 1.0f, {}},
                                         BlendCase{"HalfColour", 0.5f, {}},
                                         BlendCase{"HalfGroup", 1.0f, {0.5f}},
                                         BlendCase{"NestedGroupsAndColour", 0.8f, {0.5f, 0.5f}}),
                         [](const testing::TestParamInfo<BlendCase>& info) {
                             return std::string(info.param.name);
                         });

// A mask clips what lies below it to its rect, and not its siblings.
TEST_F(GlUiRendererTest, ARectMaskClipsItsChildrenToItsRect)
{
    GameObject& viewport = Element("Viewport", {{60, 50}, {140, 110}});
    viewport.AddComponent<RectMask>();
    Shape("Content", {{-60, -50}, {180, 150}}, kPaint, &viewport);
    Shape("Sibling", {{160, 150}, {200, 190}}, Color(0.0f, 1.0f, 0.0f, 1.0f));
    RgbaImage picture = Capture();
    struct Probe
    {
        glm::ivec2 at;
        Color expected;
    };
    const std::array<Probe, 7> probes{{
        {{100, 80}, kPaint},
        {{61, 51}, kPaint},
        {{138, 108}, kPaint},
        {{58, 80}, kBackground},
        {{142, 80}, kBackground},
        {{100, 112}, kBackground},
        {{180, 170}, Color(0.0f, 1.0f, 0.0f, 1.0f)},
    }};
    for (const Probe& probe : probes) {
        glm::ivec3 pixel = PixelAt(picture, probe.at);
        EXPECT_TRUE(Near(pixel, probe.expected))
            << "at " << probe.at.x << "," << probe.at.y << ": " << Describe(pixel);
    }
}

// A capture at twice the screen draws the UI at twice its place and size, and leaves the
// layout where presses are measured at the screen's.
TEST_F(GlUiRendererTest, ACaptureScalesTheUiAndTheScreenLayoutComesBack)
{
    Image& image = Shape("Dot", {{100, 60}, {140, 100}}, kPaint);
    image.shape = ImageShape::Circle;
    RgbaImage picture = Capture(2);
    ASSERT_EQ(picture.width, 2 * kScreen.x);
    EXPECT_TRUE(Near(PixelAt(picture, {240, 160}), kPaint))
        << Describe(PixelAt(picture, {240, 160}));
    EXPECT_TRUE(Near(PixelAt(picture, {120, 80}), kBackground));
    EXPECT_TRUE(Near(PixelAt(picture, {205, 125}), kBackground)) << "the circle's rect corner";

    Step();
    Rect screenRect = image.GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(screenRect, (Rect{{100, 60}, {140, 100}}));
    EXPECT_EQ(canvas->Raycast({120, 80}), &image.GetGameObject());
}

// --- Raw images ---

struct RawImageCase
{
    const char* name;
    bool registered;
    TextureId id;
    Rect uvRect;
    Color top;     // what shows in the rect's top half
    Color bottom;  // ... and in its bottom half
};

void PrintTo(const RawImageCase& c, std::ostream* out)
{
    *out << c.name;
}

class GlUiRendererRawImageTest : public GlUiRendererTest,
                                 public testing::WithParamInterface<RawImageCase>
{};

const Color kTextureTop{1.0f, 1.0f, 0.0f, 1.0f};
const Color kTextureBottom{0.0f, 1.0f, 0.0f, 1.0f};
const Color kTint{1.0f, 0.0f, 1.0f, 1.0f};

// A registered texture shows upright in the rect, cut to the uv rect; an unknown one or none
// shows the colour alone.
TEST_P(GlUiRendererRawImageTest, ShowsTheRegisteredTextureOrItsColour)
{
    const RawImageCase& c = GetParam();
    if (c.registered)
        renderer->Ui().RegisterTexture(c.id, MakeTexture({{kTextureTop}, {kTextureBottom}}));
    auto& raw = Element("Picture", {{40, 40}, {120, 120}}).AddComponent<RawImage>();
    raw.texture = c.id;
    raw.uvRect = c.uvRect;
    raw.color = c.registered ? Color(1.0f) : kTint;
    RgbaImage picture = Capture();
    EXPECT_TRUE(Near(PixelAt(picture, {80, 50}), c.top)) << Describe(PixelAt(picture, {80, 50}));
    EXPECT_TRUE(Near(PixelAt(picture, {80, 110}), c.bottom))
        << Describe(PixelAt(picture, {80, 110}));
    EXPECT_TRUE(Near(PixelAt(picture, {130, 80}), kBackground));

    if (c.registered) {
        renderer->Ui().UnregisterTexture(c.id);
        raw.color = kTint;
        picture = Capture();
        EXPECT_TRUE(Near(PixelAt(picture, {80, 50}), kTint)) << "unregistered, the colour shows";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Textures, GlUiRendererRawImageTest,
    testing::Values(RawImageCase{"Whole", true, 7, {{0, 0}, {1, 1}}, kTextureTop, kTextureBottom},
                    RawImageCase{"TopHalf", true, 7, {{0, 0}, {1, 0.5f}}, kTextureTop, kTextureTop},
                    RawImageCase{
                        "BottomHalf", true, 7, {{0, 0.5f}, {1, 1}}, kTextureBottom, kTextureBottom},
                    RawImageCase{"Unregistered", false, 9, {{0, 0}, {1, 1}}, kTint, kTint},
                    RawImageCase{"NoTexture", false, kNoTexture, {{0, 0}, {1, 1}}, kTint, kTint}),
    [](const testing::TestParamInfo<RawImageCase>& info) { return std::string(info.param.name); });

// --- Draw calls ---

struct BatchCase
{
    const char* name;
    // Per element: 0 a shape, a texture number (1 or 2) for a raw image, -1 a masked shape.
    std::vector<int> elements;
    int drawCalls;
};

void PrintTo(const BatchCase& c, std::ostream* out)
{
    *out << c.name;
}

class GlUiRendererBatchTest : public GlUiRendererTest, public testing::WithParamInterface<BatchCase>
{};

// Items share a draw call until a raw image needs another texture or the clip changes.
TEST_P(GlUiRendererBatchTest, DrawsOneCallPerTextureAndClipRun)
{
    renderer->RenderFrame(world, kScreen);
    int sceneCalls = renderer->DrawCallsLastFrame();
    std::array<GLuint, 2> pictures{MakeTexture({{kTextureTop}}), MakeTexture({{kTextureBottom}})};
    renderer->Ui().RegisterTexture(1, pictures[0]);
    renderer->Ui().RegisterTexture(2, pictures[1]);
    float x = 0.0f;
    for (int element : GetParam().elements) {
        Rect rect{{x, 10.0f}, {x + 10.0f, 20.0f}};
        x += 12.0f;
        if (element > 0) {
            Element("Raw", rect).AddComponent<RawImage>().texture = static_cast<TextureId>(element);
        } else if (element < 0) {
            GameObject& mask = Element("Mask", rect);
            mask.AddComponent<RectMask>();
            Shape("Masked", {{0, 0}, {10, 10}}, kPaint, &mask);
        } else {
            Shape("Shape", rect, kPaint);
        }
    }
    Step();
    renderer->RenderFrame(world, kScreen);
    EXPECT_EQ(renderer->DrawCallsLastFrame() - sceneCalls, GetParam().drawCalls);
}

INSTANTIATE_TEST_SUITE_P(Runs, GlUiRendererBatchTest,
                         testing::Values(BatchCase{"Nothing", {}, 0},
                                         BatchCase{"Shapes", {0, 0, 0, 0}, 1},
                                         BatchCase{"OneTextureAmongShapes", {0, 1, 0, 1, 0}, 1},
                                         BatchCase{"TwoTextures", {0, 1, 0, 2, 0}, 2},
                                         BatchCase{"TexturesTakeTurns", {1, 2, 1}, 3},
                                         BatchCase{"AMaskBetweenShapes", {0, -1, 0}, 3}),
                         [](const testing::TestParamInfo<BatchCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Text ---

// Counts, in a capture, the pixels that differ from the background inside and outside a rect.
struct Ink
{
    int inside = 0;
    int outside = 0;
    int paint = 0;  // inside, at the paint colour: glyphs are drawn in the item's colour
    Rect box{glm::vec2(1e9f), glm::vec2(-1e9f)};  // of the inside ones, pixels

    static Ink In(const RgbaImage& image, const Rect& rect)
    {
        Ink ink;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                glm::ivec3 pixel = PixelAt(image, {x, y});
                if (Near(pixel, kBackground))
                    continue;
                glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (!rect.Contains(centre)) {
                    ++ink.outside;
                    continue;
                }
                ++ink.inside;
                ink.paint += Near(pixel, kPaint) ? 1 : 0;
                ink.box.min = glm::min(ink.box.min, centre - 0.5f);
                ink.box.max = glm::max(ink.box.max, centre + 0.5f);
            }
        return ink;
    }
};

// The window fixture with the UI's text in the installed DejaVu Sans.
class GlUiRendererTextTest : public GlUiRendererTest
{
protected:
    void SetUp() override
    {
        Result<std::filesystem::path> found = FontLocator::Find("DejaVu Sans", "ru");
        ASSERT_TRUE(found.Ok()) << found.Error();
        Result<std::unique_ptr<TtfFontRasterizer>> opened = TtfFontRasterizer::Open(found.Value());
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        font = std::move(opened.Value());
        GlUiRendererTest::SetUp();
        Result<std::unique_ptr<GlRenderer>> created = GlRenderer::Create(font.get());
        ASSERT_TRUE(created.Ok()) << created.Error();
        renderer = std::move(created.Value());
    }

    // Declared first: it outlives the renderer.
    std::unique_ptr<TtfFontRasterizer> font;
};

struct TextCase
{
    const char* name;
    const char* text;
    bool label;  // an immediate label at the rect's corner instead of a Text
    int scale;   // of the capture
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class GlUiRendererTextCaseTest : public GlUiRendererTextTest,
                                 public testing::WithParamInterface<TextCase>
{};

const Rect kTextRect{{10.0f, 60.0f}, {230.0f, 120.0f}};

// Russian and English texts, and a label, draw glyph pixels in their colour inside their rect
// and nowhere else; glyphs, not the boxes of their quads; at twice the size in a capture at
// twice the screen.
TEST_P(GlUiRendererTextCaseTest, DrawsGlyphsInsideTheRectOnly)
{
    const TextCase& c = GetParam();
    constexpr float kFontSize = 32.0f;
    if (!c.label) {
        Text& text = Element("Text", kTextRect).AddComponent<Text>();
        text.text = c.text;
        text.fontSize = kFontSize;
        text.color = kPaint;
    }
    Step();
    if (c.label)
        ImmediateLabels::Add(c.text, kTextRect.min, kFontSize, kPaint);
    RgbaImage picture = Capture(c.scale, false);
    ASSERT_EQ(picture.width, kScreen.x * c.scale);
    Rect rect{kTextRect.min * static_cast<float>(c.scale),
              kTextRect.max * static_cast<float>(c.scale)};
    Ink ink = Ink::In(picture, rect);
    EXPECT_EQ(ink.outside, 0);
    EXPECT_GT(ink.inside, 150 * c.scale * c.scale);
    EXPECT_GT(ink.paint, 20 * c.scale * c.scale) << "glyph stems at full coverage";
    // Letters leave most of the box they span empty; filled quads would not.
    float boxArea = ink.box.Width() * ink.box.Height();
    EXPECT_LT(static_cast<float>(ink.inside), 0.6f * boxArea);
    // "Уровень 12" and "Level 12" at 32 pixels run well over 100 pixels wide, on one line.
    EXPECT_GT(ink.box.Width(), 100.0f * static_cast<float>(c.scale));
    EXPECT_LT(ink.box.Height(), kFontSize * static_cast<float>(c.scale));
}

INSTANTIATE_TEST_SUITE_P(Texts, GlUiRendererTextCaseTest,
                         testing::Values(TextCase{"Russian", "Уровень 12", false, 1},
                                         TextCase{"English", "Level 12", false, 1},
                                         TextCase{"RussianCapturedTwice", "Уровень 12", false, 2},
                                         TextCase{"Label", "Level 12", true, 1},
                                         TextCase{"LabelCapturedTwice", "Уровень 12", true, 2}),
                         [](const testing::TestParamInfo<TextCase>& info) {
                             return std::string(info.param.name);
                         });

class GlUiRendererSymbolTest : public GlUiRendererTextTest,
                               public testing::WithParamInterface<const char*>
{};

// A "glyph:" sprite draws the font's symbol centred in the rect and as large as the rect
// allows, in the image's colour, instead of the image's shape.
TEST_P(GlUiRendererSymbolTest, DrawsTheSymbolCentredAndFillingTheRect)
{
    const Rect rect{{60.0f, 40.0f}, {120.0f, 100.0f}};
    Image& image = Shape("Icon", rect, kPaint);
    image.sprite = std::string(Image::kGlyphSpritePrefix) + GetParam();
    RgbaImage picture = Capture();
    Ink ink = Ink::In(picture, rect);
    EXPECT_EQ(ink.outside, 0);
    ASSERT_GT(ink.inside, 0);
    EXPECT_GT(ink.paint, 0);
    EXPECT_GT(std::max(ink.box.Width(), ink.box.Height()), 0.9f * rect.Height())
        << ink.box.Width() << " x " << ink.box.Height();
    EXPECT_NEAR(ink.box.Center().x, rect.Center().x, 2.0f);
    EXPECT_NEAR(ink.box.Center().y, rect.Center().y, 2.0f);
    EXPECT_TRUE(Near(PixelAt(picture, {61, 41}), kBackground)) << "no rectangle under it";
}

INSTANTIATE_TEST_SUITE_P(Symbols, GlUiRendererSymbolTest, testing::Values("★", "♪", "♥"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return "Symbol" + std::to_string(info.index);
                         });

// Without a font the UI still draws its shapes, and no text or symbol.
TEST_F(GlUiRendererTest, WithoutAFontTextsAndSymbolsDrawNothing)
{
    Text& text = Element("Text", kTextRect).AddComponent<Text>();
    text.text = "Level 12";
    text.color = kPaint;
    Shape("Icon", {{60, 130}, {120, 190}}, kPaint).sprite = "glyph:★";
    Shape("Square", {{150, 130}, {190, 170}}, kPaint);
    RgbaImage picture = Capture();
    Ink ink = Ink::In(picture, {{150, 130}, {190, 170}});
    EXPECT_EQ(ink.outside, 0);
    EXPECT_EQ(ink.inside, 40 * 40);
}

}  // namespace
}  // namespace spinshot
