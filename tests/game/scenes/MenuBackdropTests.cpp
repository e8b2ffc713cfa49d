// The menu's backdrop camera: on portrait, 3:4 and landscape screens the tower's middle shows at
// the framing's point of the picture and the whole tower, core included, stays in view, clear of
// where the title and the play button stand.
#include "game/scenes/MenuBackdrop.h"

#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "game/settings/MenuSettings.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

class MenuBackdropTest : public WorldFixture, public testing::WithParamInterface<glm::vec2>
{
protected:
    PointerInput input{world};
};

TEST_P(MenuBackdropTest, TheTowerShowsWholeAtItsPointOfThePicture)
{
    glm::vec2 screen = GetParam();
    input.SetScreenSize(screen);
    MenuSettings menu;
    std::shared_ptr<const MenuBackdrop::Assets> assets = MenuBackdrop::MakeAssets(menu);
    MenuBackdrop& backdrop = MenuBackdrop::Build(world, *assets, menu);
    Camera& camera = *backdrop.view;
    // As the renderer keeps it.
    camera.aspect = screen.x / screen.y;
    Step();

    MenuBackdrop::Framing framing = MenuBackdrop::FramingFor(camera.aspect);
    glm::vec3 middle = camera.WorldToViewportPoint(backdrop.towerCentre);
    EXPECT_NEAR(middle.x, framing.viewportPoint.x, 1e-3f);
    EXPECT_NEAR(middle.y, framing.viewportPoint.y, 1e-3f);
    EXPECT_GT(middle.z, camera.nearClip);

    glm::vec3 half{0.0f, 0.5f * backdrop.towerHeight, 0.0f};
    glm::vec3 top = camera.WorldToViewportPoint(backdrop.towerCentre + half);
    glm::vec3 bottom = camera.WorldToViewportPoint(backdrop.towerCentre - half);
    for (const glm::vec3& end : {top, bottom}) {
        EXPECT_GT(end.x, 0.0f);
        EXPECT_LT(end.x, 1.0f);
        EXPECT_GT(end.y, 0.0f);
        EXPECT_LT(end.y, 1.0f);
    }
    // Tilted a little towards the camera, the tower fills about its share of the height.
    EXPECT_NEAR(top.y - bottom.y, framing.heightShare, 0.25f * framing.heightShare);
    if (camera.aspect < 1.0f) {
        // Between the title (top fifth) and the play button (from the middle down).
        EXPECT_LT(top.y, 0.8f);
        EXPECT_GT(bottom.y, 0.5f);
    } else {
        // Left of the play button, which stands in the middle fifth of the width.
        EXPECT_LT(middle.x, 0.4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuBackdropTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

}  // namespace
}  // namespace spinshot
