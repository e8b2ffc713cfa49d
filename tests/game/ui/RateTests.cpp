// Rate: shown once on a device ("IsView" stored in the store itself at the first activation,
// before any press, even while saving is off), the star table (1-3 close, 4-5 open the store
// page), stars lit up to the one chosen, submit before any star, and the stars' earlier code
// listeners replaced while the scene's stay.
#include "game/ui/Rate.h"

#include "engine/core/GameObject.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SaveManager.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr const char* kStoredKey = "test.IsView";
constexpr const char* kStoreUrl = "https://example.test/store";
constexpr int kStars = 5;
const Color kWhite{1.0f};
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class RateTest : public WorldFixture
{
protected:
    // The prompt, inactive: a title, the star row, the submit button.
    void Build(bool savingDisabled = false, bool submitInteractable = false)
    {
        world.BeginDeferAwake();
        SaveManager& save = world.CreateObject("SaveManager").AddComponent<SaveManager>();
        save.keyPrefix = "test.";
        save.savingDisabled = savingDisabled;
        prompt = &world.CreateObject("RatePrompt");
        GameObject::Create("Title", &prompt->GetTransform());
        GameObject& row = GameObject::Create("Stars", &prompt->GetTransform());
        for (int i = 0; i < kStars; ++i) {
            GameObject& star = GameObject::Create("Star" + std::to_string(i), &row.GetTransform());
            star.AddComponent<Image>().color = kBlack;
            stars.push_back(&star.AddComponent<Button>());
        }
        GameObject& submitObject = GameObject::Create("Submit", &prompt->GetTransform());
        submit = &submitObject.AddComponent<Button>();
        submit->interactable = submitInteractable;
        rate = &prompt->AddComponent<Rate>();
        rate->storeUrl = kStoreUrl;
        prompt->SetActive(false);
        world.EndDeferAwake();
        Step();
    }

    Color StarColor(int i) const { return stars[i]->GetGameObject().GetComponent<Image>()->color; }

    RecordingDevice device{world};
    GameObject* prompt = nullptr;
    std::vector<Button*> stars;
    Button* submit = nullptr;
    Rate* rate = nullptr;
};

class RateShownOnce : public RateTest, public testing::WithParamInterface<bool>
{};

TEST_P(RateShownOnce, TheFirstActivationMarksItShownAndEveryLaterOneClosesIt)
{
    Build(GetParam());
    EXPECT_FALSE(Rate::WasShown());
    prompt->SetActive(true);
    EXPECT_TRUE(prompt->ActiveSelf());
    EXPECT_EQ(store.GetInt(kStoredKey, 0), 1) << "stored before the player does anything";
    EXPECT_FALSE(store.HasKey("IsView")) << "the flag lives under the prefix only";
    EXPECT_TRUE(Rate::WasShown());
    EXPECT_EQ(rate->starButtons.size(), static_cast<std::size_t>(kStars));

    prompt->SetActive(false);
    prompt->SetActive(true);
    EXPECT_FALSE(prompt->ActiveSelf()) << "shown once, even within the same run";
}

INSTANTIATE_TEST_SUITE_P(SavingDisabled, RateShownOnce, testing::Bool());

TEST_F(RateTest, APromptShownOnAnEarlierRunSwitchesItselfOffAndWiresNothing)
{
    store.SetInt(kStoredKey, 1);
    Build();
    prompt->SetActive(true);
    EXPECT_FALSE(prompt->ActiveSelf());
    EXPECT_TRUE(rate->starButtons.empty());
    EXPECT_EQ(submit->onClick.ListenerCount(), 0u);
}

class RateStars : public RateTest, public testing::WithParamInterface<int>
{};

TEST_P(RateStars, FourStarsOrMoreOpenTheStorePageAndEveryRatingCloses)
{
    int star = GetParam();
    Build();
    prompt->SetActive(true);
    stars[star]->onClick.Invoke();
    EXPECT_EQ(rate->rating, star + 1);
    EXPECT_TRUE(submit->interactable) << "a chosen star enables the submit button";
    for (int i = 0; i < kStars; ++i)
        EXPECT_EQ(StarColor(i), i <= star ? kWhite : kBlack) << "star " << i;

    submit->onClick.Invoke();
    std::vector<std::string> expected;
    if (star + 1 >= 4)
        expected.push_back(kStoreUrl);
    EXPECT_EQ(device.OpenedUrls(), expected);
    EXPECT_FALSE(prompt->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Stars, RateStars, testing::Range(0, kStars));

TEST_F(RateTest, ALowerStarAfterAHigherOneLeavesOnlyItsStarsLit)
{
    Build();
    prompt->SetActive(true);
    stars[4]->onClick.Invoke();
    stars[1]->onClick.Invoke();
    EXPECT_EQ(rate->rating, 2);
    for (int i = 0; i < kStars; ++i)
        EXPECT_EQ(StarColor(i), i < 2 ? kWhite : kBlack) << "star " << i;
    submit->onClick.Invoke();
    EXPECT_TRUE(device.OpenedUrls().empty());
}

TEST_F(RateTest, SubmitBeforeAnyStarOnlyCloses)
{
    Build(false, true);
    prompt->SetActive(true);
    submit->onClick.Invoke();
    EXPECT_EQ(rate->rating, 0);
    EXPECT_TRUE(device.OpenedUrls().empty());
    EXPECT_FALSE(prompt->ActiveSelf());
}

TEST_F(RateTest, StarsLoseTheirCodeListenersAndKeepTheScenesAndSubmitKeepsAll)
{
    Build();
    std::vector<std::string> calls;
    stars[0]->onClick.AddListener([&calls] { calls.push_back("code"); });
    stars[0]->onClick.AddSceneListener([&calls] { calls.push_back("scene"); });
    submit->onClick.AddListener([&calls] { calls.push_back("submit's own"); });
    prompt->SetActive(true);

    stars[0]->onClick.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"scene"});
    EXPECT_EQ(rate->rating, 1);
    submit->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "submit's own"}));
    EXPECT_FALSE(prompt->ActiveSelf());
}

}  // namespace
}  // namespace spinshot
