// Fixture of the tower tests: the shared world fixture with a GameController that does not
// start (so it lays no road), plus builders for small tiers, cores and stage objects.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameflow/GameController.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/RotateTower.h"
#include "game/tower/SelectCore.h"
#include "game/tower/SigmentController.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spinshot::test {

class TowerScene : public WorldFixture
{
protected:
    TowerScene()
    {
        GameObject& host = world.CreateObject("GameController");
        controller = &host.AddComponent<GameController>();
        controller->SetEnabled(false);
        // The first frame of a world has no duration; spend it here so every test frame counts.
        world.RunFrame();
    }
    // A theme holder that does not start, so it draws no random number; it only lends its
    // segment material to pre-painting.
    ChangeColor& AddThemeHolder()
    {
        ChangeColor& colors = world.CreateObject("ChangeColor").AddComponent<ChangeColor>();
        colors.SetEnabled(false);
        colors.segmentMaterial = segmentMaterial;
        return colors;
    }

    // Registers "Tier" (segmentsPerTier children with MeshRenderer + SigmentController, and a
    // Collider of segmentShape when one is given) and "Core" (a SelectCore over its own
    // MeshFilter, four meshes).
    void RegisterTemplates(int segmentsPerTier,
                           std::optional<CollisionShape> segmentShape = std::nullopt)
    {
        world.RegisterTemplate(
            "Tier", [this, segmentsPerTier, segmentShape](World& w) -> GameObject& {
                GameObject& tier = w.CreateObject("Tier");
                for (int i = 0; i < segmentsPerTier; ++i) {
                    GameObject& segment =
                        GameObject::Create("Segment" + std::to_string(i), &tier.GetTransform());
                    segment.AddComponent<MeshRenderer>();
                    segment.AddComponent<SigmentController>().startMaterial = startMaterial;
                    if (segmentShape)
                        segment.AddComponent<Collider>().shape = *segmentShape;
                }
                return tier;
            });
        for (int i = 0; i < 4; ++i) {
            auto mesh = std::make_shared<Mesh>();
            mesh->name = "core" + std::to_string(i);
            coreMeshes.push_back(mesh);
        }
        world.RegisterTemplate("Core", [this](World& w) -> GameObject& {
            GameObject& core = w.CreateObject("Core");
            SelectCore& select = core.AddComponent<SelectCore>();
            select.meshFilter = &core.AddComponent<MeshFilter>();
            select.meshes = coreMeshes;
            return core;
        });
    }

    // A stage object with CreateTower and RotateTower, built with its fields set before Awake.
    CreateTower& AddStageObject(const std::string& name, bool countsAsMoving)
    {
        world.BeginDeferAwake();
        GameObject& object = world.CreateObject(name);
        CreateTower& tower = object.AddComponent<CreateTower>();
        tower.countsAsMoving = countsAsMoving;
        if (world.HasTemplate("Tier")) {
            tower.tierTemplate = world.GetTemplate("Tier");
            tower.coreTemplate = world.GetTemplate("Core");
        }
        object.AddComponent<RotateTower>();
        world.EndDeferAwake();
        return tower;
    }

    static float Height(const Component& component)
    {
        return component.GetTransform().LocalPosition().y;
    }

    GameController* controller = nullptr;
    MaterialRef startMaterial = MakeMaterial("start", Color(0.5f, 0.5f, 0.5f, 1.0f));
    MaterialRef segmentMaterial = MakeMaterial("segment", Color(0.9f, 0.2f, 0.1f, 1.0f));
    std::vector<MeshRef> coreMeshes;
};

}  // namespace spinshot::test
