// PrivacyPolicyOnStart: a consent stored before switches the panel off at creation (and its
// buttons are wired all the same), accepting stores it and hides the panel, declining quits
// and stores nothing, and with saving off an acceptance lasts only until the next start.
#include "game/ui/PrivacyPolicyOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr const char* kSceneName = "First";
constexpr const char* kStoredKey = "test.PrivacyPolicyOnStart";
constexpr const char* kPolicyUrl = "https://example.test/privacy";

class PrivacyPolicyOnStartTest : public WorldFixture
{
protected:
    PrivacyPolicyOnStartTest()
    {
        world.RegisterScene(kSceneName, [this](World& w) {
            SaveManager& save = w.CreateObject("SaveManager").AddComponent<SaveManager>();
            save.keyPrefix = "test.";
            save.savingDisabled = savingDisabled;
            panel = &w.CreateObject("PrivacyPolicy");
            auto button = [this](const char* name) {
                return Handle<Button>(
                    GameObject::Create(name, &panel->GetTransform()).AddComponent<Button>());
            };
            consent = &panel->AddComponent<PrivacyPolicyOnStart>();
            consent->policyUrl = kPolicyUrl;
            consent->policyButton = button("Policy");
            consent->acceptButton = button("Accept");
            consent->declineButton = button("Decline");
        });
    }

    // A start of the game: the scene is built and woken, before any frame runs.
    void Start() { world.LoadSceneNow(kSceneName); }

    RecordingDevice device{world};
    GameObject* panel = nullptr;
    PrivacyPolicyOnStart* consent = nullptr;
    bool savingDisabled = false;
};

struct StoredCase
{
    const char* name;
    std::optional<int> stored;
    bool shown;
};

class PrivacyPolicyOnStartStored : public PrivacyPolicyOnStartTest,
                                   public testing::WithParamInterface<StoredCase>
{};

TEST_P(PrivacyPolicyOnStartStored, AnAcceptanceStoredBeforeSwitchesThePanelOffAtCreation)
{
    if (GetParam().stored)
        store.SetInt(kStoredKey, *GetParam().stored);
    Start();
    EXPECT_EQ(panel->ActiveSelf(), GetParam().shown) << "decided before any frame runs";
    for (const Handle<Button>& button :
         {consent->policyButton, consent->acceptButton, consent->declineButton})
        EXPECT_EQ(button->onClick.ListenerCount(), 1u) << "wired in either case";
    consent->policyButton->onClick.Invoke();
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{kPolicyUrl});
}

INSTANTIATE_TEST_SUITE_P(Flags, PrivacyPolicyOnStartStored,
                         testing::Values(StoredCase{"Absent", std::nullopt, true},
                                         StoredCase{"Zero", 0, true}, StoredCase{"One", 1, false},
                                         StoredCase{"AnyOtherNumber", 2, false}),
                         [](const testing::TestParamInfo<StoredCase>& info) {
                             return info.param.name;
                         });

TEST_F(PrivacyPolicyOnStartTest, AcceptStoresTheConsentAndHidesThePanelForGood)
{
    Start();
    consent->acceptButton->onClick.Invoke();
    EXPECT_EQ(store.GetInt(kStoredKey, 0), 1);
    EXPECT_FALSE(store.HasKey("PrivacyPolicyOnStart")) << "saved under the prefix only";
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(device.QuitAsked());

    Start();
    EXPECT_FALSE(panel->ActiveSelf()) << "the next start never shows it";
}

TEST_F(PrivacyPolicyOnStartTest, DeclineQuitsAndLeavesNothingStored)
{
    Start();
    consent->declineButton->onClick.Invoke();
    EXPECT_TRUE(device.QuitAsked());
    EXPECT_FALSE(store.HasKey(kStoredKey));
    Step();
    EXPECT_TRUE(world.QuitRequested());

    Start();
    EXPECT_TRUE(panel->ActiveSelf()) << "the panel is back at the next start";
}

TEST_F(PrivacyPolicyOnStartTest, WithSavingOffAnAcceptanceLastsOnlyThisRun)
{
    savingDisabled = true;
    Start();
    consent->acceptButton->onClick.Invoke();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(store.HasKey(kStoredKey));
    Start();
    EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
}  // namespace spinshot
