#include "game/gameflow/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace spinshot {
namespace {

constexpr glm::vec3 kFramed{1.0f, 4.0f, -7.0f};

// Stands in for StageCamera: every LateUpdate it eases the camera a little towards the
// framing, from wherever the camera is, as a follow would.
class Follow final : public Component
{
public:
    void LateUpdate() override
    {
        Transform& transform = GetTransform();
        transform.SetPosition(glm::mix(transform.Position(), kFramed, 0.2f));
    }
};

class CameraShakeTest : public WorldFixture
{
protected:
    CameraShakeTest()
    {
        GameObject& camera = world.CreateObject("Main Camera");
        camera.GetTransform().SetPosition(kFramed);
        camera.GetTransform().SetRotation(math::Yaw(30.0f));
        camera.AddComponent<Follow>();
        shake = &camera.AddComponent<CameraShake>();
        Step();
    }

    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, TheOffsetDiesAwayToZeroAcrossTheViewAndTheFollowNeverSeesIt)
{
    Transform& transform = shake->GetTransform();
    shake->Shake({0.2f, 0.3f});
    float largest = 0.0f;
    for (int frame = 0; frame < 17; ++frame) {
        Step();
        glm::vec3 offset = shake->Offset();
        EXPECT_LE(glm::length(offset), 0.2f + 1e-5f);
        EXPECT_NEAR(glm::dot(offset, transform.Forward()), 0.0f, 1e-5f) << "across the view";
        EXPECT_TRUE(math::NearlyEqual(transform.Position(), kFramed + offset))
            << "the follow ends where it started: the shake is laid over it, not into it";
        largest = std::max(largest, glm::length(offset));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_TRUE(shake->IsShaking());

    Step(2);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shake->Offset(), glm::vec3(0.0f));
    EXPECT_TRUE(math::NearlyEqual(transform.Position(), kFramed));
}

TEST_F(CameraShakeTest, AWeakerShakeWaitsForAStrongerOneAndAStrongerOneTakesOver)
{
    shake->Shake({0.2f, 1.0f});
    Step(6);
    shake->Shake({0.05f, 2.0f});
    Step(56);
    EXPECT_FALSE(shake->IsShaking()) << "the weak one was dropped, so 1 s ends it";

    shake->Shake({0.05f, 1.0f});
    Step(6);
    shake->Shake({0.3f, 2.0f});
    Step(60);
    EXPECT_TRUE(shake->IsShaking()) << "the strong one took over with its own length";
    Step(62);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(shake->Offset(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace spinshot
