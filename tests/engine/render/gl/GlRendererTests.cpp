// Window tests of the GL renderer on the real game scene: a hidden SDL window with an OpenGL 3.3
// core context (CTest runs this binary under Xvfb), the scene built as the headless scene tests
// build it, frames drawn and captured, and the captured pixels read.
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/GameSettings.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/SigmentController.h"
#include "game/ui/PatternSwitch.h"
#include "tests/common/GlTestWindow.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr glm::ivec2 kDrawable{270, 480};
constexpr int kCaptureScale = 2;
constexpr int kSettleFrameBudget = 60 * 20;
// A background pixel is within this of the gradient's colour, per channel of 0 to 255 (the
// gradient is dithered by half a step).
constexpr int kBackgroundTolerance = 3;

glm::vec3 PixelAt(const RgbaImage& image, int x, int y)
{
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4u];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// How far a pixel is from any shade of `color` (its brightness scaled by lighting), so that lit
// and shaded faces of one material both read as that material.
float ShadeDistance(const glm::vec3& pixel, const Color& color)
{
    glm::vec3 base(color);
    float scale = std::clamp(glm::dot(pixel, base) / glm::dot(base, base), 0.3f, 1.4f);
    return glm::length(pixel - scale * base);
}

bool NearColor(const glm::vec3& pixel, const Color& color, int tolerance)
{
    glm::vec3 difference = glm::abs(pixel - glm::vec3(color)) * 255.0f;
    return std::max({difference.r, difference.g, difference.b}) <= static_cast<float>(tolerance);
}

// The share of a row's pixels near `color`.
float RowShare(const RgbaImage& image, int y, const Color& color)
{
    int near = 0;
    for (int x = 0; x < image.width; ++x)
        near += NearColor(PixelAt(image, x, y), color, kBackgroundTolerance) ? 1 : 0;
    return static_cast<float>(near) / static_cast<float>(image.width);
}

struct Smoothing
{
    int samples;  // 0: the renderer smooths edges with its own pass
};

void PrintTo(const Smoothing& c, std::ostream* out)
{
    *out << c.samples << " samples";
}

// The game scene at the first stage of a level, once it stands ready to shoot, drawn by the
// GL renderer into a window with the parameter's multisampling.
class GlRendererTest : public WorldFixture, public testing::WithParamInterface<Smoothing>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.error.empty()) << window.error;
        Result<std::unique_ptr<GlRenderer>> created = GlRenderer::Create();
        ASSERT_TRUE(created.Ok()) << created.Error();
        renderer = std::move(created.Value());
    }
    // The renderer goes before the window's context.
    void TearDown() override { renderer.reset(); }

    void LoadSettled(int level)
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", level);
        Random::Seed(900u + static_cast<std::uint64_t>(level));
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        camera = world.FindObjectOfType<Camera>();
        ASSERT_NE(camera, nullptr);
        for (int frame = 0; frame < kSettleFrameBudget; ++frame) {
            Step();
            CreateTower* tower = GameController::Instance().Tower();
            if (MovePlayer::Instance().moveState == MoveState::Standing && tower != nullptr &&
                GameController::Instance().MovingTowerCount() == 0 && !tower->IsLowering()) {
                // The camera takes the window's aspect at the first frame drawn; then it eases in.
                renderer->RenderFrame(world, kDrawable);
                Step(120);
                return;
            }
        }
        FAIL() << "level " << level << ": the first stage never settled";
    }

    RgbaImage Capture()
    {
        renderer->RenderFrame(world, kDrawable);
        Result<RgbaImage> image = renderer->Capture(world, kDrawable, kCaptureScale);
        EXPECT_TRUE(image.Ok()) << image.Error();
        return image.Ok() ? std::move(image.Value()) : RgbaImage{};
    }

    // Where a world point lands in a capture, in pixels from the top left.
    glm::ivec2 PixelOf(const glm::vec3& point, const RgbaImage& image) const
    {
        glm::vec3 seen = camera->WorldToViewportPoint(point);
        return {static_cast<int>(seen.x * static_cast<float>(image.width)),
                static_cast<int>((1.0f - seen.y) * static_cast<float>(image.height))};
    }

    // The middle of a segment's outer face, and whether that face looks at the camera.
    glm::vec3 FaceCentre(const Transform& segment) const
    {
        return segment.TransformPoint({0.0f, 0.0f, SceneLayout::kTierOuterRadius});
    }
    bool FacesCamera(const Transform& segment) const
    {
        glm::vec3 toCamera =
            glm::normalize(camera->GetTransform().Position() - FaceCentre(segment));
        return glm::dot(segment.Forward(), toCamera) > 0.6f;
    }

    // A tier `above` the active one: walls and the tank's barrel stand in the active one's band.
    Transform& TierAbove(int above)
    {
        Transform& tower = GameController::Instance().Tower()->GetTransform();
        int active = tower.ChildCount() - 1 - GameController::Instance().RemainingTiers();
        EXPECT_GT(GameController::Instance().RemainingTiers(), above) << "the tower is too short";
        return tower.Child(active + above);
    }

    static const ChangeColor& Colors() { return ChangeColor::Instance(); }

    test::GlTestWindow window{kDrawable, GetParam().samples};
    std::unique_ptr<GlRenderer> renderer;
    Camera* camera = nullptr;
};

TEST_P(GlRendererTest, CaptureIsTheScaleTimesTheDrawable)
{
    LoadSettled(1);
    for (int scale : {1, 2, 3}) {
        Result<RgbaImage> image = renderer->Capture(world, kDrawable, scale);
        ASSERT_TRUE(image.Ok()) << image.Error();
        EXPECT_EQ(image.Value().width, kDrawable.x * scale);
        EXPECT_EQ(image.Value().height, kDrawable.y * scale);
        EXPECT_EQ(image.Value().pixels.size(),
                  static_cast<std::size_t>(kDrawable.x * kDrawable.y * scale * scale * 4));
    }
    Result<RgbaImage> none = renderer->Capture(world, kDrawable, 0);
    ASSERT_FALSE(none.Ok());
    EXPECT_NE(none.Error().find("scale 0"), std::string::npos) << none.Error();
}

// Without a camera on the screen nothing is drawn but the clear: no offscreen picture, no
// smoothing pass, and every pixel the clear colour.
TEST_P(GlRendererTest, AFrameWithoutACameraIsOnlyTheClear)
{
    renderer->RenderFrame(world, kDrawable);
    EXPECT_EQ(renderer->DrawCallsLastFrame(), 0);
    Result<RgbaImage> image = renderer->Capture(world, kDrawable, 1);
    ASSERT_TRUE(image.Ok()) << image.Error();
    const std::vector<std::uint8_t>& pixels = image.Value().pixels;
    ASSERT_FALSE(pixels.empty());
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_EQ(
            (std::array<std::uint8_t, 4>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]}),
            (std::array<std::uint8_t, 4>{0, 0, 0, 255}))
            << "pixel " << i / 4;
}

// The sky fills the top row in the theme's top colour; behind the scenery the gradient runs
// down to the theme's bottom colour at the bottom row.
TEST_P(GlRendererTest, TheBackgroundCarriesTheThemesTwoColours)
{
    LoadSettled(1);
    Color top = Colors().backgroundMaterial->GetColor();
    Color bottom = Colors().backgroundMaterial->GetColor("_Color2");
    ASSERT_GT(ColorDistanceSquared(top, bottom), 0.01f) << "a theme with two distinct colours";
    RgbaImage image = Capture();
    ASSERT_EQ(image.width, kDrawable.x * kCaptureScale);
    EXPECT_GT(RowShare(image, 0, top), 0.9f);

    // Without the scenery every row is background.
    for (MeshRenderer* drawn : world.FindObjectsOfType<MeshRenderer>())
        if (drawn->material != Colors().backgroundMaterial)
            drawn->SetEnabled(false);
    image = Capture();
    EXPECT_GT(RowShare(image, 0, top), 0.98f);
    EXPECT_GT(RowShare(image, image.height - 1, bottom), 0.98f);
    EXPECT_LT(RowShare(image, image.height / 2, top), 0.02f);
    EXPECT_LT(RowShare(image, image.height / 2, bottom), 0.02f);
}

// The segments of the tower show at the places the camera projects them to, in their colour,
// and the background shows there once the tower is hidden: for a short tower, and for a tall
// one whose tiers above the picture are left out of the draw.
TEST_P(GlRendererTest, TowerSegmentsShowWhereTheCameraFramesThem)
{
    for (int level : {5, 195}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadSettled(level);
        std::vector<Transform*> tiers{&TierAbove(1)};
        if (GameController::Instance().RemainingTiers() > 5)
            tiers.push_back(&TierAbove(4));
        Color unpainted = tiers.front()
                              ->Child(0)
                              .GetGameObject()
                              .GetComponent<SigmentController>()
                              ->startMaterial->GetColor();
        Color paint = Colors().segmentMaterial->GetColor();
        RgbaImage shown = Capture();
        GameController::Instance().Tower()->GetGameObject().SetActive(false);
        RgbaImage hidden = Capture();

        for (Transform* tier : tiers) {
            int facing = 0;
            for (int k = 0; k < tier->ChildCount(); ++k) {
                Transform& segment = tier->Child(k);
                if (!FacesCamera(segment))
                    continue;
                ++facing;
                glm::ivec2 at = PixelOf(FaceCentre(segment), shown);
                ASSERT_TRUE(at.x >= 0 && at.x < shown.width && at.y >= 0 && at.y < shown.height)
                    << "segment " << k << " projects outside the picture";
                glm::vec3 pixel = PixelAt(shown, at.x, at.y);
                Color expected = segment.GetGameObject().GetComponent<MeshRenderer>()->ShownColor();
                Color other = ColorDistanceSquared(expected, paint) < 1e-6f ? unpainted : paint;
                EXPECT_LT(ShadeDistance(pixel, expected), ShadeDistance(pixel, other))
                    << "segment " << k << " at " << at.x << "," << at.y;
                EXPECT_GT(glm::length(pixel - PixelAt(hidden, at.x, at.y)), 0.05f)
                    << "segment " << k << " is not what shows at " << at.x << "," << at.y;
            }
            EXPECT_GE(facing, 3) << "the camera sees the tower's front";
        }
    }
}

// Painting a segment changes its pixels to the paint colour and leaves its neighbour's alone.
TEST_P(GlRendererTest, APaintedSegmentTurnsToThePaintColour)
{
    LoadSettled(5);
    Transform& tier = TierAbove(1);
    Transform* painted = nullptr;
    Transform* neighbour = nullptr;
    for (int k = 0; k < tier.ChildCount() && painted == nullptr; ++k) {
        Transform& next = tier.Child((k + 1) % tier.ChildCount());
        if (FacesCamera(tier.Child(k)) && FacesCamera(next)) {
            painted = &tier.Child(k);
            neighbour = &next;
        }
    }
    ASSERT_NE(painted, nullptr) << "two neighbouring segments face the camera";
    Color unpainted =
        painted->GetGameObject().GetComponent<SigmentController>()->startMaterial->GetColor();
    Color paint = Colors().segmentMaterial->GetColor();
    ASSERT_GT(ColorDistanceSquared(paint, unpainted), 0.05f);

    RgbaImage before = Capture();
    painted->GetGameObject().GetComponent<SigmentController>()->Paint(Colors().segmentMaterial);
    RgbaImage after = Capture();

    glm::ivec2 at = PixelOf(FaceCentre(*painted), before);
    EXPECT_LT(ShadeDistance(PixelAt(before, at.x, at.y), unpainted),
              ShadeDistance(PixelAt(before, at.x, at.y), paint));
    EXPECT_LT(ShadeDistance(PixelAt(after, at.x, at.y), paint),
              ShadeDistance(PixelAt(after, at.x, at.y), unpainted));
    glm::ivec2 beside = PixelOf(FaceCentre(*neighbour), before);
    EXPECT_LT(glm::length(PixelAt(after, beside.x, beside.y) - PixelAt(before, beside.x, beside.y)),
              0.02f)
        << "the neighbour keeps its colour";
}

// Same meshes, same draw calls: a forty-tier tower costs what a two-tier one does.
TEST_P(GlRendererTest, DrawCallsWithFortyTiersEqualThoseWithTwo)
{
    LoadSettled(5);
    ASSERT_EQ(GameController::Instance().RemainingTiers(), 2);
    renderer->RenderFrame(world, kDrawable);
    int twoTiers = renderer->DrawCallsLastFrame();

    LoadSettled(195);
    ASSERT_EQ(GameController::Instance().RemainingTiers(), 40);
    renderer->RenderFrame(world, kDrawable);
    EXPECT_EQ(renderer->DrawCallsLastFrame(), twoTiers);
    EXPECT_GT(twoTiers, 0);
    EXPECT_LT(twoTiers, 40) << "objects sharing a mesh are drawn together";
}

// The pixels around a point of a capture, a square of `half` pixels either side.
std::vector<glm::vec3> Patch(const RgbaImage& image, glm::ivec2 centre, int half)
{
    std::vector<glm::vec3> pixels;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
        for (int x = centre.x - half; x <= centre.x + half; ++x)
            if (x >= 0 && x < image.width && y >= 0 && y < image.height)
                pixels.push_back(PixelAt(image, x, y));
    return pixels;
}

// The share of a patch's pixels that changed clearly from one capture to the other.
float ChangedShare(const std::vector<glm::vec3>& before, const std::vector<glm::vec3>& after)
{
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += glm::length(after[i] - before[i]) > 0.08f ? 1 : 0;
    return before.empty() ? 0.0f : static_cast<float>(changed) / static_cast<float>(before.size());
}

// The paint patterns' switch marks a painted segment's face with stripes (part of it in a
// darker shade, part as before) and the walls with dots, leaves unpainted segments as they
// were, and draws it all in the same draw calls.
TEST_P(GlRendererTest, PaintPatternsMarkPaintAndWallsWithoutADrawCallMore)
{
    LoadSettled(13);
    Transform& tier = TierAbove(1);
    std::vector<Transform*> facing;
    for (int k = 0; k < tier.ChildCount(); ++k)
        if (FacesCamera(tier.Child(k)))
            facing.push_back(&tier.Child(k));
    ASSERT_GE(facing.size(), 2u);
    Transform& painted = *facing.front();
    Transform& unpainted = *facing.back();
    painted.GetGameObject().GetComponent<SigmentController>()->Paint(Colors().segmentMaterial);
    // A wall of this stage's piece (the next piece's walls wait further down the road) whose
    // outer face looks at the camera.
    Transform& piece = *GameController::Instance().Tower()->GetTransform().Parent();
    const Transform* wall = nullptr;
    glm::vec3 wallFace(0.0f);
    for (std::size_t ring = 0; ring < SceneLayout::kWallRings.size(); ++ring) {
        const Transform* walls = piece.Find("Wall" + std::to_string(ring + 1));
        if (walls == nullptr || !walls->GetGameObject().ActiveInHierarchy())
            continue;
        for (const Transform* arc : walls->Children()) {
            glm::vec3 face = arc->TransformPoint(
                {0.0f, 0.5f * SceneLayout::kWallTop, SceneLayout::kWallRings[ring].outerRadius});
            glm::vec3 toCamera = glm::normalize(camera->GetTransform().Position() - face);
            if (glm::dot(arc->Forward(), toCamera) > 0.7f) {
                wall = arc;
                wallFace = face;
            }
        }
    }
    ASSERT_NE(wall, nullptr) << "a wall faces the camera at level 13";
    PatternSwitch& patterns = *world.FindObjectOfType<PatternSwitch>();
    ASSERT_FALSE(patterns.On());

    RgbaImage plain = Capture();
    int plainCalls = renderer->DrawCallsLastFrame();
    patterns.Toggle();
    RgbaImage marked = Capture();
    EXPECT_EQ(renderer->DrawCallsLastFrame(), plainCalls);

    constexpr int kHalf = 8;
    glm::ivec2 paintAt = PixelOf(FaceCentre(painted), plain);
    float paintChanged = ChangedShare(Patch(plain, paintAt, kHalf), Patch(marked, paintAt, kHalf));
    EXPECT_GT(paintChanged, 0.25f) << "stripes over the paint";
    EXPECT_LT(paintChanged, 0.75f) << "stripes, not a new colour";

    glm::ivec2 plainAt = PixelOf(FaceCentre(unpainted), plain);
    EXPECT_EQ(ChangedShare(Patch(plain, plainAt, kHalf), Patch(marked, plainAt, kHalf)), 0.0f)
        << "an unpainted segment never shows a pattern";

    glm::ivec2 wallAt = PixelOf(wallFace, plain);
    float wallChanged = ChangedShare(Patch(plain, wallAt, kHalf), Patch(marked, wallAt, kHalf));
    EXPECT_GT(wallChanged, 0.05f) << "dots on the wall";
    EXPECT_LT(wallChanged, 0.6f);

    patterns.Toggle();
    RgbaImage again = Capture();
    EXPECT_EQ(ChangedShare(Patch(plain, paintAt, kHalf), Patch(again, paintAt, kHalf)), 0.0f)
        << "switched off, the paint is plain again";
}

// The row shows one ball per hit still needed: scored hits leave their slots empty.
TEST_P(GlRendererTest, TheHitIconsShowABallForEachHitStillNeeded)
{
    LoadSettled(5);
    GameController& controller = GameController::Instance();
    ASSERT_GE(controller.TierHitTarget(), 3);
    const Canvas* canvas = world.FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    auto ballsShown = [&](const RgbaImage& image) {
        float toPixels = static_cast<float>(image.width) / canvas->ScreenSize().x;
        int shown = 0;
        for (const Handle<GameObject>& icon : controller.hitIcons) {
            const Transform* ball = icon->GetTransform().Find("BallIcon");
            const Image* picture = ball->GetGameObject().GetComponent<Image>();
            glm::vec2 centre =
                ball->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center() *
                toPixels;
            glm::vec3 pixel =
                PixelAt(image, static_cast<int>(centre.x), static_cast<int>(centre.y));
            shown += NearColor(pixel, picture->color, 24) ? 1 : 0;
        }
        return shown;
    };
    EXPECT_EQ(ballsShown(Capture()), controller.TierHitTarget());
    controller.RegisterPaintedSegment();
    controller.RegisterPaintedSegment();
    Step();
    EXPECT_EQ(ballsShown(Capture()), controller.TierHitTarget() - 2);
}

INSTANTIATE_TEST_SUITE_P(Smoothing, GlRendererTest, testing::Values(Smoothing{4}, Smoothing{0}),
                         [](const testing::TestParamInfo<Smoothing>& info) {
                             return info.param.samples > 0 ? std::string("Multisampled")
                                                           : std::string("Fxaa");
                         });

}  // namespace
}  // namespace spinshot
