// Window tests of cameras that draw into a texture: a hidden SDL window with an OpenGL 3.3 core
// context (CTest runs this binary under Xvfb), a red box seen by a camera with a target
// texture, a RawImage naming that texture over a green backdrop, frames captured and their
// pixels read.
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/GlTestWindow.h"
#include "tests/common/WorldFixture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace spinshot {
namespace {

constexpr glm::ivec2 kScreen{240, 200};
constexpr TextureId kPictureId = 77;
const Color kScreenColor{0.2f, 0.3f, 0.9f, 1.0f};
const Color kBackdrop{0.0f, 0.8f, 0.2f, 1.0f};
// The raw image's rect on the screen, and points of it: the box fills the picture's middle,
// its corners show what is behind the box.
constexpr glm::ivec2 kPictureMin{40, 40};
constexpr glm::ivec2 kPictureMax{140, 140};
constexpr glm::ivec2 kPictureMiddle{90, 90};
constexpr glm::ivec2 kPictureCorner{44, 44};
constexpr glm::ivec2 kOutsidePicture{200, 170};

glm::ivec3 PixelAt(const RgbaImage& image, glm::ivec2 at)
{
    const std::uint8_t* p =
        &image.pixels[(static_cast<std::size_t>(at.y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(at.x)) *
                      4u];
    return {p[0], p[1], p[2]};
}

std::string Describe(glm::ivec3 pixel)
{
    return std::to_string(pixel.x) + "," + std::to_string(pixel.y) + "," + std::to_string(pixel.z);
}

// Lit or shaded, the box shows as red.
bool IsRed(glm::ivec3 pixel)
{
    return pixel.x > 60 && pixel.y < 25 && pixel.z < 25;
}

bool Near(glm::ivec3 pixel, const Color& color)
{
    glm::ivec3 expected(glm::round(glm::vec3(color) * 255.0f));
    glm::ivec3 difference = glm::abs(pixel - expected);
    return std::max({difference.x, difference.y, difference.z}) <= 3;
}

// The screen's camera looks away from the box, into its plain colour; the picture's camera
// looks at the box and clears see-through, so the raw image's backdrop shows around it.
class GlRendererTargetTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.error.empty()) << window.error;
        Result<std::unique_ptr<GlRenderer>> created = GlRenderer::Create();
        ASSERT_TRUE(created.Ok()) << created.Error();
        renderer = std::move(created.Value());

        GameObject& box = world.CreateObject("Box");
        box.AddComponent<MeshFilter>().mesh =
            std::make_shared<const Mesh>(MeshFactory::Box(glm::vec3(-1.0f), glm::vec3(1.0f)));
        box.AddComponent<MeshRenderer>().material = boxMaterial;

        GameObject& screenView = world.CreateObject("ScreenCamera");
        screenView.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        screenView.GetTransform().SetRotation(math::Yaw(180.0f));
        screenView.AddComponent<Camera>().backgroundColor = kScreenColor;

        GameObject& pictureView = world.CreateObject("PictureCamera");
        pictureView.GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
        pictureCamera = &pictureView.AddComponent<Camera>();
        pictureCamera->targetTexture = kPictureId;
        pictureCamera->targetSize = {128, 128};
        pictureCamera->solidBackground = true;
        pictureCamera->backgroundColor = Color(kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.0f);
        // Drawn after the screen's camera: a picture camera that drew on the screen would
        // cover it.
        pictureCamera->depth = 1;

        GameObject& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>().referenceResolution = kScreen;
        Element(canvasObject, "Backdrop").AddComponent<Image>().color = kBackdrop;
        picture = &Element(canvasObject, "Picture").AddComponent<RawImage>();
        picture->texture = kPictureId;
    }
    void TearDown() override { renderer.reset(); }

    static GameObject& Element(GameObject& canvas, const std::string& name)
    {
        GameObject& object = GameObject::Create(name, &canvas.GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition(glm::vec2(kPictureMin));
        rect.SetSizeDelta(glm::vec2(kPictureMax - kPictureMin));
        return object;
    }

    RgbaImage Capture()
    {
        Step();
        Result<RgbaImage> image = renderer->Capture(world, kScreen, 1);
        EXPECT_TRUE(image.Ok()) << image.Error();
        return image.Ok() ? std::move(image.Value()) : RgbaImage{};
    }

    test::GlTestWindow window{kScreen};
    std::unique_ptr<GlRenderer> renderer;
    PointerInput pointers{world, kScreen};
    MaterialRef boxMaterial = MakeMaterial("Box", Color(1.0f, 0.0f, 0.0f, 1.0f));
    Camera* pictureCamera = nullptr;
    RawImage* picture = nullptr;
};

TEST_F(GlRendererTargetTest, TheRawImageShowsTheCamerasPictureAndTheScreenDoesNot)
{
    RgbaImage frame = Capture();
    ASSERT_EQ(frame.width, kScreen.x);

    glm::ivec3 middle = PixelAt(frame, kPictureMiddle);
    EXPECT_TRUE(IsRed(middle)) << "the box in the picture: " << Describe(middle);
    glm::ivec3 corner = PixelAt(frame, kPictureCorner);
    EXPECT_TRUE(Near(corner, kBackdrop))
        << "around the box the picture is see-through: " << Describe(corner);
    glm::ivec3 outside = PixelAt(frame, kOutsidePicture);
    EXPECT_TRUE(Near(outside, kScreenColor))
        << "the screen shows its own camera only: " << Describe(outside);
    EXPECT_EQ(pictureCamera->RenderedFrames(), 1);
}

TEST_F(GlRendererTargetTest, AnOpaqueClearShowsTheCamerasBackgroundColour)
{
    pictureCamera->backgroundColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    pictureCamera->solidBackground = false;

    glm::ivec3 corner = PixelAt(Capture(), kPictureCorner);

    EXPECT_TRUE(Near(corner, Color(1.0f))) << Describe(corner);
}

TEST_F(GlRendererTargetTest, ThePictureStaysOnceItsCameraIsOff)
{
    Capture();
    pictureCamera->SetEnabled(false);
    boxMaterial->SetColor(Color(1.0f));

    RgbaImage frame = Capture();

    glm::ivec3 middle = PixelAt(frame, kPictureMiddle);
    EXPECT_TRUE(IsRed(middle)) << "the last picture drawn: " << Describe(middle);
    EXPECT_EQ(pictureCamera->RenderedFrames(), 1);
}

TEST_F(GlRendererTargetTest, ANewSizeDrawsANewPictureUnderTheSameId)
{
    Capture();
    pictureCamera->targetSize = {40, 24};
    boxMaterial->SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));

    glm::ivec3 middle = PixelAt(Capture(), kPictureMiddle);

    EXPECT_TRUE(middle.z > 60 && middle.x < 25 && middle.y < 25)
        << "the box drawn blue in the new picture: " << Describe(middle);
    EXPECT_EQ(pictureCamera->RenderedFrames(), 2);
}

}  // namespace
}  // namespace spinshot
