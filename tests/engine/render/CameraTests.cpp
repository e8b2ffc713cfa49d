#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "tests/common/WorldFixture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace spinshot {
namespace {

// A camera 10 units back from the origin, turned by a yaw, on a 2:1 picture.
class CameraTest : public WorldFixture
{
protected:
    Camera& Place(float yawDegrees)
    {
        GameObject& object = world.CreateObject("Camera");
        glm::quat turn = math::Yaw(yawDegrees);
        object.GetTransform().SetPosition(turn * glm::vec3(0.0f, 0.0f, -10.0f));
        object.GetTransform().SetRotation(turn);
        Camera& camera = object.AddComponent<Camera>();
        camera.fieldOfViewDegrees = 60.0f;
        camera.aspect = 2.0f;
        return camera;
    }
};

class CameraView : public CameraTest, public testing::WithParamInterface<float>
{};

// The picture keeps the engine's sides: the camera's right (+X turned with it) shows on the right,
// its up at the top, and the edges of the field of view at the picture's edges.
TEST_P(CameraView, ShowsItsRightOnTheRightAndItsUpOnTop)
{
    Camera& camera = Place(GetParam());
    const Transform& transform = camera.GetTransform();
    glm::vec3 eye = transform.Position();
    glm::vec3 ahead = eye + transform.Forward() * 10.0f;

    glm::vec3 centre = camera.WorldToViewportPoint(ahead);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-3f);

    float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    glm::vec3 top = camera.WorldToViewportPoint(ahead + transform.Up() * halfHeight);
    EXPECT_NEAR(top.x, 0.5f, 1e-4f);
    EXPECT_NEAR(top.y, 1.0f, 1e-4f);
    glm::vec3 right = camera.WorldToViewportPoint(ahead + transform.Right() * 2.0f * halfHeight);
    EXPECT_NEAR(right.x, 1.0f, 1e-4f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);

    EXPECT_LT(camera.WorldToViewportPoint(eye - transform.Forward()).z, 0.0f) << "behind";
}

INSTANTIATE_TEST_SUITE_P(Yaws, CameraView, testing::Values(0.0f, 90.0f, -135.0f));

TEST_F(CameraTest, ProjectionKeepsThePlanesDepthRange)
{
    Camera& camera = Place(0.0f);
    camera.nearClip = 0.5f;
    camera.farClip = 50.0f;
    glm::mat4 clip = camera.ProjectionMatrix() * camera.ViewMatrix();
    auto depth = [&](float ahead) {
        glm::vec4 point = clip * glm::vec4(0.0f, 0.0f, ahead - 10.0f, 1.0f);
        return point.z / point.w;
    };
    EXPECT_NEAR(depth(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(depth(50.0f), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace spinshot
