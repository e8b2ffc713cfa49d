// The tank skins of the shipped shop settings, as the game scene spawns them: each a tank of its
// own shape with a turret whose muzzle is where shots must leave from, and an Animator whose
// clips run the model's own guns and wheels.
#include "game/art/TankSkins.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/TankTurret.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace spinshot {
namespace {

// What tells two models apart at a glance: how many corners they have and the box they fill.
struct Silhouette
{
    std::size_t vertices = 0;
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};

    bool SameAs(const Silhouette& other) const
    {
        return vertices == other.vertices &&
               glm::all(glm::lessThan(glm::abs(min - other.min), glm::vec3(1e-4f))) &&
               glm::all(glm::lessThan(glm::abs(max - other.max), glm::vec3(1e-4f)));
    }
};

// Every mesh of the model, in the model's frame.
Silhouette SilhouetteOf(GameObject& model)
{
    Silhouette shape;
    std::vector<MeshFilter*> filters;
    model.GetComponentsInChildren<MeshFilter>(filters);
    glm::mat4 toModel = glm::inverse(model.GetTransform().LocalToWorld());
    for (const MeshFilter* filter : filters) {
        glm::mat4 toPart = toModel * filter->GetTransform().LocalToWorld();
        shape.vertices += filter->mesh->vertices.size();
        for (const Vertex& vertex : filter->mesh->vertices) {
            glm::vec3 point = glm::vec3(toPart * glm::vec4(vertex.position, 1.0f));
            shape.min = glm::min(shape.min, point);
            shape.max = glm::max(shape.max, point);
        }
    }
    return shape;
}

// One copy of every skin of the shipped settings, side by side.
class TankSkinsTest : public WorldFixture
{
protected:
    TankSkinsTest()
    {
        Result<GameSettings> loaded =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        if (loaded.Ok())
            settings = loaded.Value();
        TankSkins::Register(world, settings.shop);
        world.BeginDeferAwake();
        for (std::size_t i = 0; i < settings.shop.models.size(); ++i) {
            GameObject& model = world.Instantiate(
                world.GetTemplate(TankSkins::TemplateName(static_cast<int>(i))), nullptr);
            model.GetTransform().SetPosition({5.0f * static_cast<float>(i), 0.0f, 0.0f});
            models.push_back(&model);
        }
        world.EndDeferAwake();
        Step();
    }

    static Transform& PartOf(GameObject& model, const char* name)
    {
        Transform* part = model.GetTransform().Find(name);
        EXPECT_NE(part, nullptr) << name;
        return part != nullptr ? *part : model.GetTransform();
    }
    static std::vector<Transform*> Barrels(GameObject& model)
    {
        std::vector<Transform*> barrels;
        Transform& turret = PartOf(model, TankSkins::kTurretName);
        for (int i = 0; i < turret.ChildCount(); ++i)
            if (turret.Child(i).GetGameObject().name.starts_with("Barrel"))
                barrels.push_back(&turret.Child(i));
        return barrels;
    }

    GameSettings settings;
    std::vector<GameObject*> models;
};

TEST_F(TankSkinsTest, TheShopHasAtLeastEightSkinsEachOfItsOwnShape)
{
    ASSERT_GE(models.size(), 8u);
    std::vector<Silhouette> shapes;
    for (GameObject* model : models)
        shapes.push_back(SilhouetteOf(*model));
    for (std::size_t a = 0; a < shapes.size(); ++a)
        for (std::size_t b = a + 1; b < shapes.size(); ++b)
            EXPECT_FALSE(shapes[a].SameAs(shapes[b])) << "skins " << a << " and " << b;
}

TEST_F(TankSkinsTest, EverySkinShootsFromTheEndOfItsGunAtTheHeightOfTheActiveTier)
{
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE("skin " + std::to_string(i));
        GameObject& model = *models[i];
        const TankTurret* turret = model.GetComponent<TankTurret>();
        ASSERT_NE(turret, nullptr);
        ASSERT_NE(turret->muzzle.Get(), nullptr);
        Transform& muzzle = turret->muzzle->GetTransform();
        EXPECT_TRUE(muzzle.IsChildOf(model.GetTransform()));
        glm::vec3 local = model.GetTransform().InverseTransformPoint(muzzle.Position());
        // Shots fly level from the muzzle: at any other height they would miss the tier.
        EXPECT_NEAR(local.y, SceneLayout::kMuzzleHeight, 1e-5f);
        EXPECT_NEAR(local.x, 0.0f, 1e-5f) << "on the tank's middle line";
        std::vector<Transform*> barrels = Barrels(model);
        ASSERT_FALSE(barrels.empty());
        for (Transform* barrel : barrels) {
            glm::vec3 tip =
                barrel->LocalPosition() +
                glm::vec3(0.0f, 0.0f,
                          barrel->GetGameObject().GetComponent<MeshFilter>()->mesh->BoundsMax().z);
            EXPECT_GE(muzzle.LocalPosition().z, tip.z) << "a shot would leave from inside the gun";
            EXPECT_NEAR(barrel->LocalPosition().y, muzzle.LocalPosition().y, 1e-5f);
        }
        // Nothing of the model stands in front of the muzzle, where shots fly out.
        EXPECT_LE(SilhouetteOf(model).max.z, local.z);
    }
}

TEST_F(TankSkinsTest, EverySkinsAnimatorFiresAndDrivesItsOwnParts)
{
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE("skin " + std::to_string(i));
        GameObject& model = *models[i];
        Animator* animator = model.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(model.GetComponent<TankTurret>()->animation.Get(), animator);
        Log::StartCapture();
        animator->SetTrigger("attack");
        animator->SetBool("isRun", true);
        EXPECT_FALSE(Log::CapturedContains("attack") || Log::CapturedContains("isRun"))
            << "the Animator lacks a parameter the game sets";
        Log::StopCapture();
    }
    std::vector<std::vector<glm::vec3>> barrelsAtRest(models.size());
    for (std::size_t i = 0; i < models.size(); ++i)
        for (Transform* barrel : Barrels(*models[i]))
            barrelsAtRest[i].push_back(barrel->LocalPosition());

    Step(2);  // the recoil kicks within its first 0.04 s; the wheels turn from the first frame

    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE("skin " + std::to_string(i));
        EXPECT_EQ(models[i]->GetComponent<Animator>()->TriggerFiredCount("attack"), 1);
        std::vector<Transform*> barrels = Barrels(*models[i]);
        for (std::size_t k = 0; k < barrels.size(); ++k)
            EXPECT_LT(barrels[k]->LocalPosition().z, barrelsAtRest[i][k].z) << "gun " << k;
        Transform& tracks = PartOf(*models[i], TankSkins::kTracksName);
        ASSERT_GE(tracks.ChildCount(), 4) << "wheels on both tracks";
        for (int k = 0; k < tracks.ChildCount(); ++k)
            EXPECT_LT(std::abs(tracks.Child(k).LocalRotation().w), 0.9999f) << "wheel " << k;
    }
}

TEST_F(TankSkinsTest, ASkinWearsTheColoursOfItsSettings)
{
    for (std::size_t i = 0; i < models.size(); ++i) {
        SCOPED_TRACE("skin " + std::to_string(i));
        const TankSkinLook& look = settings.shop.models[i];
        auto colorOf = [&](const char* part) {
            return PartOf(*models[i], part)
                .GetGameObject()
                .GetComponent<MeshRenderer>()
                ->material->GetColor();
        };
        EXPECT_EQ(colorOf(TankSkins::kHullName), look.hullColor);
        EXPECT_EQ(colorOf(TankSkins::kTurretName), look.hullColor);
        EXPECT_EQ(colorOf(TankSkins::kTracksName), look.trackColor);
    }
    EXPECT_EQ(settings.shop.models.front().hullColor, settings.tank.hullColor)
        << "the first skin is the tank of the tank section";
}

}  // namespace
}  // namespace spinshot
