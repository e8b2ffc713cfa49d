/*
 * Tests spheres against a frustum built from a combined projection and view matrix, one table row
 * per sphere. The rows sit on both sides of the planes, so they check that a sphere reaching in is
 * kept and one wholly outside is dropped.
 */
#include "engine/render/ViewFrustum.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace spinshot {
namespace {

struct SphereCase
{
    const char* what;
    glm::vec3 centre;
    float radius;
    bool mayShow;
};

void PrintTo(const SphereCase& c, std::ostream* out)
{
    *out << c.what;
}

class ViewFrustumSphere : public testing::TestWithParam<SphereCase>
{};

// A 90-degree square view from the origin down -Z, from 1 to 100 units: at 10 units ahead the
// picture reaches 10 units to each side.
TEST_P(ViewFrustumSphere, PassesWhatTheViewCanShowAndDropsTheRest)
{
    const SphereCase& c = GetParam();
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0, 1, 0));
    // Projection times view takes world positions to clip space, so the centres are given in world
    // units.
    ViewFrustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) * view);
    EXPECT_EQ(frustum.MayShow(c.centre, c.radius), c.mayShow);
}

INSTANTIATE_TEST_SUITE_P(
    Spheres, ViewFrustumSphere,
    testing::Values(SphereCase{"ahead", {0.0f, 0.0f, -10.0f}, 0.5f, true},
                    SphereCase{"behind", {0.0f, 0.0f, 10.0f}, 0.5f, false},
                    SphereCase{"closer than the near plane", {0.0f, 0.0f, -0.2f}, 0.5f, false},
                    SphereCase{"touching the near plane", {0.0f, 0.0f, -0.6f}, 0.5f, true},
                    SphereCase{"beyond the far plane", {0.0f, 0.0f, -101.0f}, 0.5f, false},
                    SphereCase{"off the left", {-12.0f, 0.0f, -10.0f}, 1.0f, false},
                    SphereCase{"over the left edge", {-10.5f, 0.0f, -10.0f}, 1.0f, true},
                    SphereCase{"off the right", {12.0f, 0.0f, -10.0f}, 1.0f, false},
                    SphereCase{"above", {0.0f, 12.0f, -10.0f}, 1.0f, false},
                    SphereCase{"below", {0.0f, -12.0f, -10.0f}, 1.0f, false},
                    SphereCase{"big enough to reach in", {0.0f, 30.0f, -10.0f}, 15.0f, true}),
    [](const testing::TestParamInfo<SphereCase>& info) {
        // Test names can't hold spaces, so they become underscores.
        std::string name = info.param.what;
        for (char& letter : name)
            if (letter == ' ')
                letter = '_';
        return name;
    });

}  // namespace
}  // namespace spinshot
