/*
 * Runs the shop in a small game scene and checks what a purchase or a choice of skin does to the
 * balance, the saved keys, the button and the tank. A test first saves the keys it needs, then
 * calls Build, because the balance, the owned skins and the worn skin are read from the store as
 * the scene starts. Centre then brings a card to the middle, and BuySkin, SelectSkin or a click
 * acts on that card. Results are read back from the label, the store and the tank's model. The
 * last test leaves the fixture aside and uses a real SQLite store, to see what has reached the
 * disk.
 */
#include "engine/animation/Animator.h"
#include "engine/device/RecordingDevice.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/MovePlayer.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shooting/TankTurret.h"
#include "game/shop/BlockContent.h"
#include "game/shop/MoneyController.h"
#include "game/shop/SelectTank.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/LocalizationBase.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace spinshot::testing_ui {
namespace {

constexpr float kStep = 250.0f;  // card width 200 plus the carousel's spacing

// A skin's model: the turret sits in a child and points to the animator on the root. After a swap,
// the shooter is expected to hold this turret and the mover this animator.
GameObject& MakeModel(World& world, const std::string& name)
{
    GameObject& model = world.CreateObject(name);
    GameObject& turretObject = GameObject::Create("Turret", &model.GetTransform());
    TankTurret& turret = turretObject.AddComponent<TankTurret>();
    turret.animation = Handle<Animator>(&model.AddComponent<Animator>());
    return model;
}

// A shop of four skins priced 0, 100, 250 and 400 over a game scene's tank, coins and texts.
class ShopTest : public UIFixture
{
protected:
    ShopTest()
    {
        // The lambda copies i because it runs later, when a model is made from the template; a
        // reference to the loop variable would dangle by then.
        for (int i = 0; i < 4; ++i)
            world.RegisterTemplate("Skin" + std::to_string(i), [i](World& w) -> GameObject& {
                return MakeModel(w, "Skin" + std::to_string(i));
            });
        world.RegisterTemplate("Card", [](World& w) -> GameObject& {
            GameObject& card = w.CreateObject("Card");
            card.AddComponent<RectTransform>().SetSizeDelta({200.0f, 300.0f});
            card.AddComponent<RawImage>();
            return card;
        });
    }

    // Any "Item" or "CurrentSkin" key a test relies on has to be saved before this call, since the
    // scene reads them as it starts.
    void Build(int money)
    {
        // Saved before the MoneyController exists, so that it loads this balance when it starts.
        SaveManager::SaveValue("Money", money);
        // Awake waits until the objects below are linked to each other, so the order in which they
        // are made does not matter.
        world.BeginDeferAwake();
        world.CreateObject("SaveManager").AddComponent<SaveManager>();
        world.CreateObject("Texts").AddComponent<LocalizationBase>().entries = {
            {"Buy", "Купить", "Buy"},
            {"Select", "Выбрать", "Select"},
            {"Selected", "Выбран", "Selected"}};
        world.CreateObject("Money").AddComponent<MoneyController>();
        mover = &world.CreateObject("Mover").AddComponent<MovePlayer>();

        GameObject& tank = world.CreateObject("Tank");
        shooter = &tank.AddComponent<ShootingPlayer>();
        selector = &tank.AddComponent<SelectTank>();
        GameObject& sceneModel = MakeModel(world, "SceneModel");
        sceneModel.GetTransform().SetParent(&tank.GetTransform(), false);
        // The tank wears this model until a saved and owned skin, or a new choice, replaces it.
        selector->currentModel = Handle<GameObject>(&sceneModel);
        selector->modelScale = 0.5f;
        for (int i = 0; i < 4; ++i)
            selector->models.push_back(world.GetTemplate("Skin" + std::to_string(i)));

        GameObject& canvas = MakeCanvas();
        GameObject& viewport = Box(canvas, "Viewport", {0, 600}, {1080, 1200});
        ScrollView& view = viewport.AddComponent<ScrollView>();
        GameObject& contentObject = Box(viewport, "Content", {540, 300}, {540, 300});
        content = contentObject.GetComponent<RectTransform>();
        // Anchored to the middle of the viewport, so position 0 centres card 0 and each further
        // card needs a shift of one step to the left.
        content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        content->SetAnchoredPosition({0.0f, 0.0f});
        view.content = Handle<RectTransform>(content);
        SnapScrolling& carousel = contentObject.AddComponent<SnapScrolling>();
        carousel.scrollView = Handle<ScrollView>(&view);
        carousel.cardTemplate = world.GetTemplate("Card");
        carousel.pictures = {1, 2, 3, 4};
        carousel.SetDragging(true);  // holds the content where a test puts it
        block = &contentObject.AddComponent<BlockContent>();
        // Indexed by card, like the selector's models. The first skin costs nothing and is owned
        // from the first start.
        block->prices = {0, 100, 250, 400};
        GameObject& buttonObject = Box(canvas, "Action", {400, 1300}, {680, 1400});
        button = &buttonObject.AddComponent<Button>();
        label = &Box(buttonObject, "Label", {0, 0}, {280, 100}).AddComponent<Text>();
        GameObject& tag = Box(canvas, "PriceTag", {400, 1420}, {680, 1480});
        price = &Box(tag, "Price", {0, 0}, {280, 60}).AddComponent<Text>();
        priceTag = &tag;
        block->actionButton = Handle<Button>(button);
        block->actionLabel = Handle<Text>(label);
        block->priceTag = Handle<GameObject>(priceTag);
        world.EndDeferAwake();
        Step();
    }

    // Puts a card in the middle and runs a frame so that the block's label, price and button
    // follow it. Card 2, for example, needs the content at -2 * 250 = -500.
    void Centre(int card)
    {
        content->SetAnchoredPosition({-kStep * static_cast<float>(card), 0.0f});
        Step();
    }

    int Money() const { return MoneyController::Instance().GetMoney(); }

    // The language is "en", so the tests expect the English labels.
    RecordingDevice device{world, "en"};
    MovePlayer* mover = nullptr;
    ShootingPlayer* shooter = nullptr;
    SelectTank* selector = nullptr;
    RectTransform* content = nullptr;
    BlockContent* block = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    Text* price = nullptr;
    GameObject* priceTag = nullptr;
};

TEST_F(ShopTest, OnAFirstStartTheFirstSkinIsOwnedAndWornAndTheOthersHavePrices)
{
    Build(0);
    // Nothing was bought: the start itself gives the first skin and saves its key.
    EXPECT_TRUE(SaveManager::HasKey("Item0"));
    EXPECT_EQ(label->text, "Selected");
    EXPECT_FALSE(priceTag->ActiveSelf());
    EXPECT_FALSE(button->interactable) << "the tank wears it already";
    Centre(2);
    EXPECT_EQ(label->text, "Buy");
    EXPECT_TRUE(priceTag->ActiveSelf());
    EXPECT_EQ(price->text, "250");
    EXPECT_FALSE(button->interactable) << "0 coins do not buy a 250-coin skin";
}

// Each balance is tried against card 1, which costs 100.
struct BalanceCase
{
    int money;
    bool canBuy;
};

class ShopBalance : public ShopTest, public testing::WithParamInterface<BalanceCase>
{};

// The button follows the balance; a click on it, even a stale one, never takes the balance
// below zero.
TEST_P(ShopBalance, ABalanceOfAtLeastThePriceBuysAndNothingLessDoes)
{
    Build(GetParam().money);
    Centre(1);
    EXPECT_EQ(button->interactable, GetParam().canBuy);
    // Called directly, past the disabled button, so with 99 coins it is BuySkin's own check of the
    // balance that has to refuse.
    block->BuySkin();
    Step();
    EXPECT_EQ(BlockContent::IsOwned(1), GetParam().canBuy);
    EXPECT_EQ(Money(), GetParam().canBuy ? GetParam().money - 100 : GetParam().money);
    EXPECT_GE(Money(), 0);
    // Buying does not put the skin on: the label goes from "Buy" to "Select", not to "Selected".
    EXPECT_EQ(label->text, GetParam().canBuy ? "Select" : "Buy");
}

// 100 is the exact price and leaves 0, 99 is one coin short and stays 99, and 1000 leaves 900.
INSTANTIATE_TEST_SUITE_P(Balances, ShopBalance,
                         testing::Values(BalanceCase{100, true}, BalanceCase{99, false},
                                         BalanceCase{1000, true}));

TEST_F(ShopTest, BuyingTwiceChargesOnceAndLeavesTheTankAsItWas)
{
    Build(1000);
    Centre(2);
    GameObject* before = selector->currentModel.Get();
    block->BuySkin();
    block->BuySkin();
    Step();
    // 1000 - 250; a second charge would have left 500.
    EXPECT_EQ(Money(), 750);
    EXPECT_EQ(selector->currentModel.Get(), before);
}

TEST_F(ShopTest, AnyStoredValueOfTheItemKeyMeansOwned)
{
    // Ownership is the presence of the key, not its value, so even a stored 0 makes the skin
    // owned.
    SaveManager::SaveValue("Item3", 0);
    Build(0);
    Centre(3);
    EXPECT_EQ(label->text, "Select");
    EXPECT_TRUE(button->interactable);
}

TEST_F(ShopTest, SelectingShowsTheSkinWithItsTurretAndAnimationsAndSavesIt)
{
    Build(1000);
    Centre(2);
    block->BuySkin();
    Step();
    // The click goes through the button's own event, so this also shows that the block listens to
    // it and that an owned skin is selected, not bought again.
    button->onClick.Invoke();
    Step();
    // The fallback of -1 is no skin, so a choice that was not saved cannot pass.
    EXPECT_EQ(SaveManager::LoadInt("CurrentSkin", -1), 2);
    GameObject* shown = selector->currentModel.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "Skin2");
    // The selector's modelScale from Build, applied to the new model.
    EXPECT_EQ(shown->GetTransform().LocalScale(), glm::vec3(0.5f));
    EXPECT_FLOAT_EQ(shown->GetTransform().LocalPosition().y, -0.4f);
    TankTurret* turret = shown->GetComponentInChildren<TankTurret>();
    EXPECT_EQ(shooter->turret.Get(), turret);
    EXPECT_EQ(mover->tankAnimation.Get(), turret->animation.Get());
    // The scene's model had a turret as well, so the one found in the world has to belong to the
    // new skin.
    EXPECT_EQ(world.FindObjectOfType<TankTurret>()->GetGameObject().GetTransform().Parent(),
              &shown->GetTransform())
        << "the scene's model is gone";
}

struct SavedSkinCase
{
    bool owned;
    const char* shown;
};

class ShopSavedSkin : public ShopTest, public testing::WithParamInterface<SavedSkinCase>
{};

// A saved choice counts only together with the skin's "Item" key; without it the tank keeps the
// model it has in the scene.
TEST_P(ShopSavedSkin, TheChosenSkinIsShownAgainAtLoadWhenOwned)
{
    SaveManager::SaveValue("CurrentSkin", 3);
    if (GetParam().owned)
        SaveManager::SaveValue("Item3", 1);
    Build(0);
    EXPECT_EQ(selector->currentModel->name, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Owned, ShopSavedSkin,
                         testing::Values(SavedSkinCase{true, "Skin3"},
                                         SavedSkinCase{false, "SceneModel"}));

// Which card says "Selected", by what the store holds: the stored choice when it is owned,
// else the first skin, which the tank then wears.
struct WornCase
{
    // Also the end of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    bool stored;  // a "CurrentSkin" key, holding storedSkin
    int storedSkin;
    bool storedOwned;
    int worn;
};

void PrintTo(const WornCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShopWornSkin : public ShopTest, public testing::WithParamInterface<WornCase>
{};

TEST_P(ShopWornSkin, OnlyTheWornSkinSaysSelectedAndTakesNoPress)
{
    const WornCase& c = GetParam();
    if (c.stored)
        SaveManager::SaveValue("CurrentSkin", c.storedSkin);
    if (c.storedOwned)
        SaveManager::SaveValue("Item" + std::to_string(c.storedSkin), 1);
    // Gives every case a skin that is owned but not worn, so that "Select" is seen too. With skin
    // 2 worn, the four cards read Select, Select, Selected, Buy.
    SaveManager::SaveValue("Item1", 1);
    // 1000 coins cover each price, so a disabled button can only mean the worn skin, never one too
    // dear.
    Build(1000);
    EXPECT_EQ(BlockContent::EquippedSkin(), c.worn);
    for (int card = 0; card < 4; ++card) {
        SCOPED_TRACE(card);
        Centre(card);
        bool owned = BlockContent::IsOwned(card);
        // The worn card is tested first because it is owned as well and would otherwise be
        // expected to say "Select".
        const char* expected = card == c.worn ? "Selected" : owned ? "Select" : "Buy";
        EXPECT_EQ(label->text, expected);
        EXPECT_EQ(button->interactable, card != c.worn);
    }
    // A stale press on the worn card neither saves nor swaps anything.
    Centre(c.worn);
    GameObject* before = selector->currentModel.Get();
    // Called directly because the button is disabled here; the same model object has to remain,
    // not a fresh copy of it.
    block->SelectSkin();
    Step();
    EXPECT_EQ(selector->currentModel.Get(), before);
}

INSTANTIATE_TEST_SUITE_P(Stores, ShopWornSkin,
                         testing::Values(WornCase{"NoChoice", false, 0, false, 0},
                                         WornCase{"AnOwnedChoice", true, 2, true, 2},
                                         WornCase{"AChoiceNotOwned", true, 3, false, 0},
                                         WornCase{"ABadChoice", true, -5, false, 0}),
                         [](const testing::TestParamInfo<WornCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ShopTest, EachPurchaseIsToldOnceAndAFailedOneNotAtAll)
{
    Build(300);
    std::vector<int> bought;
    // The listener refers to a local list that is gone before the fixture takes the world down, so
    // Bought must not be raised during teardown.
    block->Bought.AddListener([&bought](int skin) { bought.push_back(skin); });
    Centre(2);
    block->BuySkin();
    block->BuySkin();  // owned now: nothing to buy
    Centre(3);
    block->BuySkin();  // 50 coins left: too dear
    // 300 - 250 leaves 50, short of the 400 for card 3, so skin 2 is told once and nothing else.
    EXPECT_EQ(bought, std::vector<int>{2});
}

// On disk, the debit and the ownership of a purchase land in one commit: a kill before it
// loses both, never one of them.
TEST(ShopPurchaseOnDisk, TheDebitAndTheOwnershipAreCommittedTogether)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "spinshot-shop-disk";
    // The folder has a fixed name, so whatever an interrupted run left there has to go before the
    // store is opened.
    std::filesystem::remove_all(folder);
    {
        Result<std::unique_ptr<SqlitePreferenceStore>> opened = SqlitePreferenceStore::Open(folder);
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        SqlitePreferenceStore& store = *opened.Value();
        PlayerPrefs::SetStore(&store);
        {
            // Made before the world, which refers to it, and therefore destroyed after it.
            ManualClock clock;
            World world(clock);
            world.CreateObject("SaveManager").AddComponent<SaveManager>();
            // Has to be in the store before the MoneyController starts, which then loads 300.
            SaveManager::SaveValue("Money", 300);
            world.CreateObject("Money").AddComponent<MoneyController>();
            // With no carousel the block acts on card 0, here a 100-coin skin not yet owned.
            BlockContent& block = world.CreateObject("Block").AddComponent<BlockContent>();
            block.prices = {100};
            clock.Advance(1.0 / 60.0);
            world.RunFrame();
            const std::string prefix = SaveManager::KeyPrefix();
            // The first frame gives card 0 away as the first skin, so its key is removed again to
            // make the card one that can be bought. The commit that follows puts the starting
            // state on disk: 300 coins and no "Item0".
            store.DeleteKey(prefix + "Item0");
            store.Commit();
            block.BuySkin();

            // A store keeps what it has read, so each look at the file opens a fresh one.
            Result<std::unique_ptr<SqlitePreferenceStore>> before =
                SqlitePreferenceStore::Open(folder);
            ASSERT_TRUE(before.Ok()) << before.Error();
            // BuySkin has changed the open store but not committed, so the file still holds both
            // old values.
            EXPECT_EQ(before.Value()->GetInt(prefix + "Money", -1), 300);
            EXPECT_FALSE(before.Value()->HasKey(prefix + "Item0"));
            store.Commit();
            Result<std::unique_ptr<SqlitePreferenceStore>> after =
                SqlitePreferenceStore::Open(folder);
            ASSERT_TRUE(after.Ok()) << after.Error();
            // The one commit brings both halves of the purchase: 300 - 100 = 200 coins and the key
            // of the skin.
            EXPECT_EQ(after.Value()->GetInt(prefix + "Money", -1), 200);
            EXPECT_TRUE(after.Value()->HasKey(prefix + "Item0"));
        }
        // PlayerPrefs is given only a pointer, so it has to let go before the store is destroyed
        // at the end of this block. The world is already gone by now, so nothing in it can still
        // save.
        PlayerPrefs::SetStore(nullptr);
    }
    // Outside the block that owns the store, so the database is closed before its folder is
    // deleted.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace spinshot::testing_ui
