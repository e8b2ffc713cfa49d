// Window test of the shop's pictures in the real game scene: a hidden SDL window with an OpenGL
// 3.3 core context (CTest runs this binary under Xvfb), the shop opened, frames drawn and
// captured: each card shows its skin drawn over the card's backdrop, the preview shows the
// centred skin over the stage's backdrop, and the card cameras that drew go off while their
// pictures stay.
#include "engine/render/gl/GlRenderer.h"

#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "game/shop/ShopStage.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/UIController.h"
#include "tests/common/GlTestWindow.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace spinshot {
namespace {

constexpr glm::ivec2 kScreen{360, 640};
constexpr int kCaptureScale = 2;
// Per channel of 0 to 255: a backdrop pixel is the backdrop's colour within this.
constexpr int kTolerance = 4;

glm::ivec3 PixelAt(const RgbaImage& image, glm::vec2 screenPoint)
{
    glm::ivec2 at = glm::ivec2(screenPoint * static_cast<float>(kCaptureScale));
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

// The share of a rect's pixels, sampled on a grid, that are not `backdrop`.
float DrawnShare(const RgbaImage& image, const Rect& rect, const Color& backdrop)
{
    int drawn = 0;
    int samples = 0;
    for (float y = 0.05f; y < 1.0f; y += 0.1f)
        for (float x = 0.05f; x < 1.0f; x += 0.1f) {
            ++samples;
            drawn +=
                Near(PixelAt(image, rect.min + rect.Size() * glm::vec2(x, y)), backdrop) ? 0 : 1;
        }
    return static_cast<float>(drawn) / static_cast<float>(samples);
}

class ShopPanelPixelTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.error.empty()) << window.error;
        Result<std::unique_ptr<GlRenderer>> created = GlRenderer::Create();
        ASSERT_TRUE(created.Ok()) << created.Error();
        renderer = std::move(created.Value());
        Result<GameSettings> loaded =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        settings = loaded.Value();
        GameScene::Register(world, settings);
        world.LoadSceneNow(GameScene::kSceneName);
    }
    // The renderer goes before the window's context.
    void TearDown() override { renderer.reset(); }

    // Frames drawn as the window draws them, one per step.
    void StepDrawn(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Step();
            renderer->RenderFrame(world, kScreen);
        }
    }
    RgbaImage Capture()
    {
        Result<RgbaImage> image = renderer->Capture(world, kScreen, kCaptureScale);
        EXPECT_TRUE(image.Ok()) << image.Error();
        return image.Ok() ? std::move(image.Value()) : RgbaImage{};
    }

    test::GlTestWindow window{kScreen};
    std::unique_ptr<GlRenderer> renderer;
    PointerInput pointers{world, kScreen};
    GameSettings settings;
};

TEST_F(ShopPanelPixelTest, CardsAndPreviewShowTheSkinsOverTheirBackdrops)
{
    StepDrawn(2);
    UIController::Instance().OpenShop();
    StepDrawn(60);  // faded in, and the carousel has grown the centred card

    ShopStage& stage = *world.FindObjectOfType<ShopStage>();
    for (const Handle<Camera>& camera : stage.cardCameras) {
        EXPECT_GT(camera->RenderedFrames(), 0);
        EXPECT_FALSE(camera->Enabled()) << "a card's picture is drawn once";
    }
    // Drawn again after the cameras went off: the pictures stay.
    RgbaImage frame = Capture();

    const SnapScrolling& carousel = *world.FindObjectOfType<SnapScrolling>();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const auto& picture = *carousel.Cards()[i]->GetComponentInChildren<RawImage>();
        Rect rect = picture.GetGameObject().GetComponent<RectTransform>()->ScreenRect();
        const Color& backdrop = settings.shop.pictures[i];
        glm::ivec3 corner = PixelAt(frame, rect.min + 0.06f * rect.Size());
        EXPECT_TRUE(Near(corner, backdrop)) << Describe(corner);
        float drawn = DrawnShare(frame, rect, backdrop);
        EXPECT_GT(drawn, 0.15f) << "the skin on its stand";
        EXPECT_LT(drawn, 0.85f);
    }

    const RawImage* preview = nullptr;
    for (RawImage* image : world.FindObjectsOfType<RawImage>())
        if (image->texture == stage.previewCamera->targetTexture)
            preview = image;
    ASSERT_NE(preview, nullptr);
    Rect rect = preview->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    // Where the balance and the price tag leave the backdrop bare: a corner, and the middle.
    glm::ivec3 corner = PixelAt(frame, rect.min + rect.Size() * glm::vec2(0.97f, 0.06f));
    EXPECT_TRUE(Near(corner, settings.shop.stageColor)) << Describe(corner);
    glm::ivec3 middle = PixelAt(frame, rect.min + rect.Size() * glm::vec2(0.5f, 0.35f));
    EXPECT_FALSE(Near(middle, settings.shop.stageColor)) << "the skin turns in the middle";
}

}  // namespace
}  // namespace spinshot
