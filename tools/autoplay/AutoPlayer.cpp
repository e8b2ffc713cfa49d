#include "tools/autoplay/AutoPlayer.h"

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/RecordsPanel.h"
#include "game/shooting/Bullet.h"
#include "game/shop/BlockContent.h"
#include "game/shop/MoneyController.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/PatternSwitch.h"
#include "game/ui/PrivacyPolicyOnStart.h"
#include "game/ui/StartMenu.h"
#include "game/ui/UIController.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace spinshot {

namespace {

constexpr int kPointerId = 0;
// A player looks at the level-complete panel a moment before pressing "next level".
constexpr int kFramesBeforeNextLevel = 30;
// And at the consent and the menu before pressing their buttons.
constexpr int kFramesBeforeMenuPress = 30;
// A shop visit that has not finished in this many frames gives up and closes the shop.
constexpr int kShopFrameBudget = 60 * 60;
// Frames after a tap on the shop button by which the shop has begun to fade in.
constexpr int kShopOpenFrames = 30;
// Pixels a drag of the carousel moves the finger per frame, and frames it then holds still so
// that the carousel does not coast away on release.
constexpr float kDragStepPixels = 24.0f;
constexpr int kDragHoldFrames = 12;
// A card this close to the carousel's middle, in pixels, is centred.
constexpr float kCentredPixels = 1.5f;
// A projectile that has not shown up this many frames after a tap was never fired.
constexpr int kShotAppearFrames = 3;
// A second at the Records panel once it has faded in; a look that has not come this far in
// ten seconds gives up.
constexpr int kRecordsLookFrames = 60;
constexpr int kRecordsFrameBudget = 60 * 10;
// Frames between the taps of turning the patterns on: a tap's release and the menu's answer.
constexpr int kTapSettleFrames = 10;

}  // namespace

AutoPlayer::AutoPlayer(World& world, PointerInput& input, AutoPlayerSettings settings)
    : world(&world), lookup(world), input(&input), settings(settings), aim(world, settings)
{
    world.AddFrameHook(FramePhase::PollEvents, [this] { Think(); });
}

void AutoPlayer::TapInShop(glm::vec2 point)
{
    input->Press(kPointerId, point);
    shopVisit.point = point;
    shopVisit.pressed = true;
}

bool AutoPlayer::TapOn(const Component& element)
{
    const RectTransform* rect = element.GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr || !element.GetGameObject().ActiveInHierarchy())
        return false;
    TapInShop(rect->ScreenRect().Center());
    return true;
}

bool AutoPlayer::CentreCard(int index)
{
    const auto* block = lookup.Find<BlockContent>();
    const SnapScrolling* carousel =
        block != nullptr ? block->GetGameObject().GetComponent<SnapScrolling>() : nullptr;
    ScrollView* view = carousel != nullptr ? carousel->scrollView.Get() : nullptr;
    if (view == nullptr || index < 0 || index >= static_cast<int>(carousel->Cards().size()) ||
        !carousel->Cards()[index])
        return false;
    const auto* viewport = view->GetGameObject().GetComponent<RectTransform>();
    const auto* card =
        carousel->Cards()[static_cast<std::size_t>(index)]->GetComponent<RectTransform>();
    float middle = viewport->ScreenRect().Center().x;
    float away = middle - card->ScreenRect().Center().x;
    float contentX = carousel->GetGameObject().GetComponent<RectTransform>()->ScreenRect().min.x;
    bool resting = std::abs(contentX - shopVisit.lastContentX) < 0.01f;
    shopVisit.lastContentX = contentX;
    if (std::abs(away) < kCentredPixels && carousel->SelectedIndex() == index && resting)
        return true;
    if (!resting)
        return false;
    // Drag along the carousel's middle line, from its centre.
    shopVisit.from = viewport->ScreenRect().Center();
    shopVisit.to = shopVisit.from + glm::vec2(away, 0.0f);
    shopVisit.at = shopVisit.from;
    shopVisit.holdFrames = 0;
    shopVisit.dragging = true;
    input->Press(kPointerId, shopVisit.from);
    return false;
}

bool AutoPlayer::VisitShop()
{
    using Step = ShopVisit::Step;
    ShopVisit& visit = shopVisit;
    if (visit.pressed) {
        input->Release(kPointerId, visit.point);
        visit.pressed = false;
        return true;
    }
    if (!settings.shop || visit.step == Step::Done)
        return false;
    if (visit.dragging) {
        glm::vec2 left = visit.to - visit.at;
        if (glm::length(left) > 0.0f) {
            float step = std::min(kDragStepPixels, glm::length(left));
            visit.at += left / glm::length(left) * step;
            input->Move(kPointerId, visit.at);
        } else if (++visit.holdFrames > kDragHoldFrames) {
            input->Release(kPointerId, visit.at);
            visit.dragging = false;
        }
        return true;
    }
    const UIController* ui = lookup.Find<UIController>();
    const auto* block = lookup.Find<BlockContent>();
    const SnapScrolling* carousel =
        block != nullptr ? block->GetGameObject().GetComponent<SnapScrolling>() : nullptr;
    Button* action = block != nullptr ? block->actionButton.Get() : nullptr;
    const GameObject* priceTag = block != nullptr ? block->priceTag.Get() : nullptr;
    if (ui == nullptr || carousel == nullptr || action == nullptr || priceTag == nullptr ||
        ui->shopGroup.Get() == nullptr || ui->shopButton.Get() == nullptr) {
        visit.step = Step::Done;
        return false;
    }
    const PanelGroup& panel = *ui->shopGroup;
    bool open = panel.Alpha() >= 1.0f && panel.interactable;
    auto centreOf = [](const Component& element) {
        return element.GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
    };
    if (++visit.frames > kShopFrameBudget && visit.step != Step::Close)
        visit.step = open ? Step::Close : Step::Done;
    int cards = static_cast<int>(carousel->Cards().size());
    switch (visit.step) {
    case Step::Open:
        // A player who could not afford anything last time waits until the coins cover the
        // cheapest skin left, and looks again at every frame: pickups add coins during play,
        // and a new scene shows its balance only once its MoneyController has started.
        if (const auto* money = lookup.Find<MoneyController>();
            cheapestLeft > 0 && (money == nullptr || money->GetMoney() < cheapestLeft))
            return false;
        if (ui->shopButton->IsInteractable()) {
            TapInShop(centreOf(*ui->shopButton));
            visit.step = Step::WaitOpen;
            visit.waitFrames = 0;
        }
        return true;
    case Step::WaitOpen:
        if (open) {
            visit.step = Step::Scan;
            visit.card = 0;
            visit.affordablePrices.assign(static_cast<std::size_t>(cards), -1);
        } else if (panel.Alpha() <= 0.0f && ++visit.waitFrames > kShopOpenFrames) {
            // The tap went elsewhere (an ad came up over the screen): press again.
            visit.step = Step::Open;
        }
        return true;
    case Step::Scan: {
        if (visit.card >= cards || !CentreCard(visit.card))
            return true;
        // A price shows only for a skin not yet owned; the button is on when the balance
        // covers it.
        const Text* price = priceTag->GetComponentInChildren<Text>();
        int value = -1;
        if (priceTag->ActiveSelf() && price != nullptr)
            std::from_chars(price->text.data(), price->text.data() + price->text.size(), value);
        if (value >= 0 && (visit.cheapest < 0 || value < visit.cheapest))
            visit.cheapest = value;
        visit.affordablePrices[static_cast<std::size_t>(visit.card)] =
            action->IsInteractable() ? value : -1;
        if (++visit.card < cards)
            return true;
        // Nothing left to buy: no more visits. After a purchase the next scan tells again.
        cheapestLeft = visit.cheapest >= 0 ? visit.cheapest : std::numeric_limits<int>::max();
        visit.target = -1;
        for (int i = 0; i < cards; ++i) {
            int offer = visit.affordablePrices[static_cast<std::size_t>(i)];
            if (offer >= 0 &&
                (visit.target < 0 ||
                 offer < visit.affordablePrices[static_cast<std::size_t>(visit.target)]))
                visit.target = i;
        }
        visit.step = visit.target >= 0 ? Step::Buy : Step::Close;
        return true;
    }
    case Step::Buy:
        if (!CentreCard(visit.target))
            return true;
        if (!priceTag->ActiveSelf())
            visit.step = Step::Select;
        else if (action->IsInteractable()) {
            TapInShop(centreOf(*action));
            cheapestLeft = 0;
        } else
            visit.step = Step::Close;
        return true;
    case Step::Select:
        if (!CentreCard(visit.target))
            return true;
        TapInShop(centreOf(*action));
        visit.step = Step::Done;
        return true;
    case Step::Close: {
        Transform* close = ui->shopGroup->GetTransform().Find("Card");
        close = close != nullptr ? close->Find(GameButtons::kShopCloseButtonName) : nullptr;
        if (close != nullptr && open)
            TapInShop(close->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center());
        visit.step = Step::Done;
        return true;
    }
    case Step::Done:
        break;
    }
    return false;
}

bool AutoPlayer::LookAtRecords()
{
    using Look = RecordsLook;
    if (!settings.records || recordsLook == Look::Done)
        return false;
    if (pressed || shopVisit.pressed)
        return false;
    const UIController* ui = lookup.Find<UIController>();
    if (ui == nullptr || !ui->menuToggleButton || !ui->spareButton || !ui->recordsGroup)
        return false;
    // A player looks before the level's first shot; later in the run is too late.
    if (!ui->IsMenuOpen() && !ui->IsRecordsOpen() && ui->startScreenGroup &&
        !ui->startScreenGroup->interactable) {
        recordsLook = Look::Done;
        return false;
    }
    // An ad over the screen, say, takes the presses: the look gives up in the end.
    if (++recordsFrames > kRecordsFrameBudget && recordsLook < Look::Close)
        recordsLook = ui->IsRecordsOpen() ? Look::Close : Look::CloseMenu;
    const PanelGroup& panel = *ui->recordsGroup;
    switch (recordsLook) {
    case Look::OpenMenu:
        if (ui->IsMenuOpen() || TapOn(*ui->menuToggleButton))
            recordsLook = Look::PressCrown;
        return true;
    case Look::PressCrown:
        // The menu takes presses once it is mostly out.
        if (ui->spareButton->IsInteractable() && TapOn(*ui->spareButton)) {
            recordsLook = Look::Look;
            recordsLookedFrames = 0;
        }
        return true;
    case Look::Look:
        if (panel.Alpha() >= 1.0f && ++recordsLookedFrames > kRecordsLookFrames)
            recordsLook = Look::Close;
        return true;
    case Look::Close: {
        const Transform* card = panel.GetTransform().Find(RecordsPanel::kCardName);
        const Transform* close =
            card != nullptr ? card->Find(RecordsPanel::kCloseButtonName) : nullptr;
        const Button* button =
            close != nullptr ? close->GetGameObject().GetComponent<Button>() : nullptr;
        if (button == nullptr || (button->IsInteractable() && TapOn(*button)))
            recordsLook = Look::CloseMenu;
        return true;
    }
    case Look::CloseMenu:
        if (panel.Alpha() > 0.0f)
            return true;
        if (!ui->IsMenuOpen() || TapOn(*ui->menuToggleButton))
            recordsLook = Look::Done;
        return true;
    case Look::Done:
        break;
    }
    return false;
}

bool AutoPlayer::TurnPatternsOn()
{
    using Step = PatternsStep;
    if (!settings.patterns || patternsStep == Step::Done)
        return false;
    if (pressed || shopVisit.pressed)
        return false;
    const UIController* ui = lookup.Find<UIController>();
    const PatternSwitch* patterns = lookup.Find<PatternSwitch>();
    if (ui == nullptr || patterns == nullptr || !ui->menuToggleButton || !patterns->button)
        return false;
    // Before the run's first shot, or not at all.
    if (taps > 0) {
        patternsStep = Step::Done;
        return false;
    }
    if (++patternsFrames > kRecordsFrameBudget && patternsStep < Step::CloseMenu)
        patternsStep = Step::CloseMenu;
    // Each tap gets frames to land (the press, its release, the menu's answer) before the next.
    if (patternsWait > 0) {
        --patternsWait;
        return true;
    }
    auto tapOnce = [&](const Button& button) {
        if (button.IsInteractable() && TapOn(button))
            patternsWait = kTapSettleFrames;
    };
    switch (patternsStep) {
    case Step::OpenMenu:
        if (ui->IsMenuOpen())
            patternsStep = Step::PressSwitch;
        else
            tapOnce(*ui->menuToggleButton);
        return true;
    case Step::PressSwitch:
        if (patterns->On())
            patternsStep = Step::CloseMenu;
        else if (!ui->IsMenuOpen())
            patternsStep = Step::OpenMenu;
        else
            tapOnce(*patterns->button);
        return true;
    case Step::CloseMenu:
        if (!ui->IsMenuOpen())
            patternsStep = Step::Done;
        else
            tapOnce(*ui->menuToggleButton);
        return true;
    case Step::Done:
        break;
    }
    return false;
}

bool AutoPlayer::WantsMiss()
{
    if (settings.missesPerLevel <= 0)
        return false;
    // The level on screen: a restart or a continue keeps it, so each level misses its share
    // once, however often it is played again.
    int level = GameController::Instance().Level();
    if (level != missLevel) {
        missLevel = level;
        missesFired = 0;
    }
    // A tier with a hit has a painted segment to aim at.
    return missesFired < settings.missesPerLevel && GameController::Instance().TierHits() > 0;
}

bool AutoPlayer::AnswerOffer()
{
    if (offerPressed) {
        // Released where it went down, so the button takes the click.
        input->Release(kPointerId, offerPoint);
        offerPressed = false;
        return true;
    }
    SecondChance* offer = lookup.Find<SecondChance>();
    if (offer == nullptr || !offer->IsOffering())
        return false;
    bool videoOffered = offer->offerContent && offer->offerContent->ActiveInHierarchy();
    Button* button = videoOffered ? offer->continueButton.Get() : offer->restartButton.Get();
    RectTransform* rect =
        button != nullptr ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !button->IsInteractable())
        return true;
    offerPoint = rect->ScreenRect().Center();
    input->Press(kPointerId, offerPoint);
    offerPressed = true;
    return true;
}

bool AutoPlayer::WatchAd()
{
    if (adPressed) {
        input->Release(kPointerId, adPressPoint);
        adPressed = false;
        return true;
    }
    const AdOverlayScreen* screen = world->Service<AdOverlayScreen>();
    if (screen == nullptr || !screen->Shown())
        return false;
    const AdOverlay& ad = *screen->Shown();
    // A video closed before its end earns nothing, so it is watched to the end; an
    // interstitial's close button shows only once its countdown is over.
    if (!ad.canClose || ad.countdownSeconds > 0.0f)
        return true;
    adPressPoint = ad.closeButton.min + 0.5f * ad.closeButton.size;
    input->Press(kPointerId, adPressPoint);
    adPressed = true;
    return true;
}

bool AutoPlayer::PlayNextLevel()
{
    if (nextLevelPressed) {
        input->Release(kPointerId, nextLevelPoint);
        nextLevelPressed = false;
        return true;
    }
    const UIController* ui = lookup.Find<UIController>();
    Button* next = ui != nullptr ? ui->nextLevelButton.Get() : nullptr;
    RectTransform* rect =
        next != nullptr ? next->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !next->IsInteractable()) {
        levelCompleteFrames = 0;
        return false;
    }
    if (++levelCompleteFrames < kFramesBeforeNextLevel)
        return true;
    levelCompleteFrames = 0;
    nextLevelPoint = rect->ScreenRect().Center();
    input->Press(kPointerId, nextLevelPoint);
    nextLevelPressed = true;
    return true;
}

bool AutoPlayer::LeaveMenu()
{
    if (menuPressed) {
        input->Release(kPointerId, menuPoint);
        menuPressed = false;
        return true;
    }
    const StartMenu* menu = lookup.Find<StartMenu>();
    if (menu == nullptr) {
        menuFrames = 0;
        return false;
    }
    // On a first launch the consent lies over the menu until it is accepted.
    const PrivacyPolicyOnStart* consent = lookup.Find<PrivacyPolicyOnStart>();
    Button* button = consent != nullptr ? consent->acceptButton.Get() : menu->playButton.Get();
    RectTransform* rect =
        button != nullptr ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !button->IsInteractable()) {
        menuFrames = 0;
        return true;
    }
    if (++menuFrames < kFramesBeforeMenuPress)
        return true;
    menuFrames = 0;
    menuPoint = rect->ScreenRect().Center();
    input->Press(kPointerId, menuPoint);
    menuPressed = true;
    return true;
}

void AutoPlayer::Think()
{
    if (world->Service<PhysicsSystem>() == nullptr)
        return;
    if (world->SceneLoadCount() != sceneLoads) {
        sceneLoads = world->SceneLoadCount();
        aim.Forget();
        pressed = false;
        waitingForShot = false;
        shotInFlight = {};
        shopVisit = ShopVisit{};
    }
    if (!paused && LeaveMenu())
        return;
    // The aim watches every frame, paused or not: a skipped frame would read as a sudden change
    // of pace.
    if (!aim.Watch())
        return;
    if (paused)
        return;

    if (pressed) {
        input->Release(kPointerId, settings.tapPoint);
        pressed = false;
        waitingForShot = true;
        waitFrames = 0;
        return;
    }
    if (WatchAd())
        return;
    if (AnswerOffer())
        return;
    if (PlayNextLevel())
        return;
    if (VisitShop())
        return;
    if (LookAtRecords())
        return;
    if (TurnPatternsOn())
        return;

    if (waitingForShot) {
        // One shot at a time: the next aim needs the paint of this one.
        if (!shotInFlight.WasSet()) {
            if (Bullet* shot = world->FindObjectOfType<Bullet>())
                shotInFlight = Handle<GameObject>(shot->GetGameObject());
            else if (++waitFrames > kShotAppearFrames)
                waitingForShot = false;
            return;
        }
        if (shotInFlight.Get() != nullptr)
            return;
        waitingForShot = false;
        shotInFlight = {};
        aim.Unsettle();
        return;
    }
    bool miss = WantsMiss();
    if (!aim.ShotLands(miss ? ShotAim::Landing::Painted : ShotAim::Landing::Unpainted))
        return;
    if (miss)
        ++missesFired;
    input->Press(kPointerId, settings.tapPoint);
    pressed = true;
    ++taps;
}

}  // namespace spinshot
