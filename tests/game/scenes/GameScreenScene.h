// The real game scene from the shipped settings, on a world with physics, pointer input, the
// event system, a silent audio system, a recording device and a calendar the test sets, for
// the tests of what the game screen shows and how its buttons answer presses.
#pragma once

#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Calendar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace spinshot::test {

class GameScreenScene : public WorldFixture
{
protected:
    static constexpr LocalDate kToday{2026, 12, 30};

    GameScreenScene()
    {
        world.SetService<AudioSystem>(&audio);
        world.SetService<Calendar>(&calendar);
    }
    ~GameScreenScene() override
    {
        world.SetService<Calendar>(nullptr);
        world.SetService<AudioSystem>(nullptr);
    }

    // The scene on a screen of that size, in the language, after its first frame.
    void Load(glm::vec2 screen = {1080, 1920}, const char* language = "en")
    {
        input.SetScreenSize(screen);
        device.emplace(world, language);
        Result<GameSettings> loaded = GameSettings::Load(ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        settings = loaded.Value();
        GameScene::Register(world, settings);
        world.LoadSceneNow(GameScene::kSceneName);
        Step();
    }
    void StoreInt(const std::string& key, int value)
    {
        store.SetInt(GameScene::kSaveKeyPrefix + key, value);
    }
    int StoredInt(const std::string& key, int otherwise = -1) const
    {
        return store.GetInt(GameScene::kSaveKeyPrefix + key, otherwise);
    }

    // The object at the path of names below the canvas.
    GameObject* Find(const std::vector<const char*>& path) const
    {
        Canvas* canvas = world.FindObjectOfType<Canvas>();
        Transform* at = canvas != nullptr ? &canvas->GetTransform() : nullptr;
        for (const char* name : path) {
            at = at != nullptr ? at->Find(name) : nullptr;
            EXPECT_NE(at, nullptr) << name;
        }
        return at != nullptr ? &at->GetGameObject() : nullptr;
    }
    static Rect ScreenRectOf(const GameObject& object)
    {
        return object.GetComponent<RectTransform>()->ScreenRect();
    }
    static glm::vec2 CentreOf(const GameObject& object) { return ScreenRectOf(object).Center(); }
    static bool Inside(const Rect& inner, const Rect& outer)
    {
        return inner.min.x >= outer.min.x - 1e-3f && inner.min.y >= outer.min.y - 1e-3f &&
               inner.max.x <= outer.max.x + 1e-3f && inner.max.y <= outer.max.y + 1e-3f;
    }
    static bool Overlap(const Rect& a, const Rect& b)
    {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    // A tap: down in one frame, up in the next, at the same point.
    void Tap(glm::vec2 point)
    {
        input.Press(0, point);
        Step();
        input.Release(0, point);
        Step();
    }
    void Tap(const GameObject& object) { Tap(CentreOf(object)); }

    SilentAudioSystem audio;
    ManualCalendar calendar{kToday};
    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    std::optional<RecordingDevice> device;
    GameSettings settings;
};

}  // namespace spinshot::test
