/*
 * Plays the game at random through the pointer queue and keeps its presses off whatever would
 * leave the game. At the start of a frame Think advances the clock, works out which screen is up
 * and, when no gesture is under way, lets that screen's plan draw one by weight. A gesture is a
 * script of timed steps that hold screen points, and RunSteps works through it over the following
 * frames. RunSteps only arms a press; SendPress sends it at the frame's end if the scene and the
 * spot still allow it, and fingerDown then stays set until the release.
 */
#include "tools/autoplay/MonkeyPlayer.h"

#include "engine/ads/MobileAds.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/AdsManager.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/AdPanels.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/RecordsPanel.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shop/BlockContent.h"
#include "game/shop/NextSkinBar.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/BackToMenu.h"
#include "game/ui/PatternSwitch.h"
#include "game/ui/PrivacyPolicyOnStart.h"
#include "game/ui/Rate.h"
#include "game/ui/SocialLink.h"
#include "game/ui/SoundSwitches.h"
#include "game/ui/StartMenu.h"
#include "game/ui/UIController.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace spinshot {

namespace {

// Every press, move and release uses this one pointer, so a script must release it before it
// presses again.
constexpr int kFinger = 0;
// Presses keep this far, in pixels, from anything that would leave or quit the game.
constexpr float kForbiddenMargin = 12.0f;
// A button or panel this faint is not seen.
constexpr float kVisibleAlpha = 0.05f;
// Bounds the search for a free random point; after this many misses the pickers fall back to
// settings.tapPoint.
constexpr int kPointTries = 12;
// A button never pressed is drawn this much more often, plus one, than its weight says; the
// boost shrinks with every press.
constexpr double kNoveltyBoost = 4.0;

// A negative `by` shrinks the rect: a 1080 by 1920 screen grown by -12 runs from (12, 12) to
// (1068, 1908).
Rect Grown(const Rect& rect, float by)
{
    return {rect.min - by, rect.max + by};
}

// Takes null, so callers can pass on a failed lookup; no value comes back for null or for an
// object without a RectTransform. Whether the object is active is not checked here.
std::optional<Rect> RectOf(const Component* component)
{
    const auto* rect =
        component != nullptr ? component->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr)
        return std::nullopt;
    return rect->ScreenRect();
}

Rect ToRect(const ScreenRect& screen)
{
    return {screen.min, screen.min + screen.size};
}

}  // namespace

// Both hooks capture `this`, so the bot must stay at its address for as long as the world runs
// them. They work as a pair: Think arms a press, and SendPress checks and sends it later in the
// same frame.
MonkeyPlayer::MonkeyPlayer(World& world, PointerInput& input, AutoPlayerSettings settings,
                           std::uint64_t seed)
    : world(&world), lookup(world), input(&input), settings(settings), aim(world, settings),
      random(seed)
{
    world.AddFrameHook(FramePhase::PollEvents, [this] { Think(); });
    world.AddFrameHook(FramePhase::FrameEnd, [this] { SendPress(); });
}

// Every random decision draws from the one seeded generator, so one added or dropped draw changes
// all that follow for the same seed.
double MonkeyPlayer::Uniform(double from, double to)
{
    return std::uniform_real_distribution<double>(from, to)(random);
}

bool MonkeyPlayer::Chance(double probability)
{
    return Uniform(0.0, 1.0) < probability;
}

// Weights are relative and need not add up to 1: {6, 1, 1} gives the first index three times in
// four. A weight of 0 is never drawn, but at least one must be positive, which is why each plan
// keeps a choice that is open whatever the screen shows.
std::size_t MonkeyPlayer::Pick(const std::vector<double>& weights)
{
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random);
}

void MonkeyPlayer::Think()
{
    // Delays are measured against this sum of frame times, so a step that falls due between two
    // frames runs in the later one.
    now += Time::UnscaledDeltaTime();
    if (world->SceneLoadCount() != sceneLoads) {
        sceneLoads = world->SceneLoadCount();
        // Nothing learnt or planned in the old scene holds in the new one: the aim starts afresh,
        // the script's points are dropped, and the count is zeroed so that it is not compared with
        // the old scene's shots.
        aim.Forget();
        Abandon();
        liveProjectiles = 0;
    }
    // Watch every frame: a skipped frame would read as a sudden change of pace.
    aim.Watch();
    if (const ShootingPlayer* shooter = lookup.Find<ShootingPlayer>()) {
        std::size_t live = shooter->LiveProjectileCount();
        // Landed shots have changed the paint: look again before aiming.
        if (live < liveProjectiles)
            aim.Unsettle();
        liveProjectiles = live;
    }
    Screen screen = Look();
    // A gesture meant for another screen is given up before its press; a finger already down
    // stays down whatever comes up, as a person's would.
    if (!script.empty() && screen != plannedFor && !fingerDown)
        Abandon();
    // Plans are made only once the last script has run out. The screen is noted beside the plan,
    // so that the check above can tell in later frames when the script no longer fits.
    if (script.empty()) {
        plannedFor = screen;
        Plan(screen);
        NextStep();
    }
    RunSteps();
}

// Leaves no finger behind: the release goes out where the finger last was, because clearing the
// script also drops the Release step that would have lifted it.
void MonkeyPlayer::Abandon()
{
    script.clear();
    pressArmed = false;
    if (fingerDown) {
        input->Release(kFinger, fingerAt);
        fingerDown = false;
    }
}

// Runs every step that is due, so several can share a frame: a release with no delay goes out
// together with the move before it. It stops at a step that is not due yet, at an aim still
// waiting, and after arming a press.
void MonkeyPlayer::RunSteps()
{
    while (!script.empty() && now >= stepDue) {
        const Step step = script.front();
        switch (step.kind) {
        case Step::Kind::AwaitAim:
            // One shot at a time when aiming: the next aim needs the paint of this one.
            if (liveProjectiles > 0 || !aim.ShotLands(ShotAim::Landing::Unpainted)) {
                // The AwaitAim step stays at the front and is tried again each frame. With a
                // patience of 2.5 seconds and no delay it is dropped 2.5 seconds after it came up,
                // along with the press and release behind it.
                if (now >= aimGivesUpAt)
                    Abandon();
                return;
            }
            // The Press that follows has no delay, so it is armed in this same pass, while the aim
            // just checked still holds.
            break;
        case Step::Kind::Press:
            // Sent at the frame's end; the steps after it wait for the next frame.
            pressArmed = true;
            pressAt = step.point;
            script.pop_front();
            NextStep();
            return;
        case Step::Kind::Move:
            input->Move(kFinger, step.point);
            fingerAt = step.point;
            break;
        case Step::Kind::Release:
            // Lifts at the last press or move, not at the step's own point, so a Release step may
            // leave its point empty.
            input->Release(kFinger, fingerAt);
            fingerDown = false;
            break;
        case Step::Kind::Wait:
            break;
        }
        script.pop_front();
        NextStep();
    }
}

void MonkeyPlayer::SendPress()
{
    if (!pressArmed)
        return;
    pressArmed = false;
    // Events queued now are handed out in the next frame, after nothing but its fixed steps;
    // so whatever this frame brought up (an ad a click opened, one the pacing showed, another
    // scene) is seen before the press goes.
    if (world->SceneLoadCount() != sceneLoads || !SafeToPress(pressAt)) {
        // Drops the Release along with the rest, so no release is queued for a press that never
        // went out. The next Think finds an empty script and plans again.
        script.clear();
        return;
    }
    input->Press(kFinger, pressAt);
    fingerDown = true;
    fingerAt = pressAt;
}

// Must follow each change of the script's front. The delay counts from the current frame, not from
// when the last step was due, so a late frame pushes the rest of the gesture back instead of
// bunching it up.
void MonkeyPlayer::NextStep()
{
    if (script.empty())
        return;
    stepDue = now + script.front().delaySeconds;
    aimGivesUpAt = stepDue + script.front().patienceSeconds;
}

// The order of the checks decides what wins when several things are up: ads come before
// everything, the menu scene before the level, and the second-chance offer before the panels. The
// plans dereference what is tested here without testing it again, so a screen may be returned only
// when its objects were found.
MonkeyPlayer::Screen MonkeyPlayer::Look()
{
    const AdOverlayScreen* overlay = world->Service<AdOverlayScreen>();
    if (overlay != nullptr && overlay->Shown())
        return Screen::Ad;
    if (const MobileAds* ads = world->Service<MobileAds>(); ads != nullptr && ads->CoversScreen())
        return Screen::AdComing;
    if (const StartMenu* menu = lookup.Find<StartMenu>()) {
        if (lookup.Find<PrivacyPolicyOnStart>() != nullptr)
            return Screen::Consent;
        const Transform* canvas =
            menu->playButton ? menu->playButton->GetTransform().Parent() : nullptr;
        const Transform* prompt =
            canvas != nullptr ? canvas->Find(MenuScene::kRatePromptName) : nullptr;
        if (prompt != nullptr && prompt->GetGameObject().ActiveInHierarchy())
            return Screen::RatePrompt;
        if (menu->popupPanel && menu->popupPanel->GetGameObject().ActiveInHierarchy())
            return Screen::Popup;
        return Screen::Menu;
    }
    const UIController* ui = lookup.Find<UIController>();
    if (ui == nullptr)
        return Screen::Unknown;
    if (const SecondChance* offer = lookup.Find<SecondChance>(); offer && offer->IsOffering())
        return Screen::Offer;
    // The shop opens over the level-complete panel from its next skin's bar.
    if (ui->shopGroup && ui->shopGroup->blocksRaycasts)
        return Screen::Shop;
    if (ui->IsLevelComplete())
        return Screen::LevelComplete;
    if (ui->recordsGroup && ui->recordsGroup->blocksRaycasts)
        return Screen::Records;
    return Screen::Play;
}

// Must run in the same frame as the Look that gave `screen`, since the plans rely on the objects
// Look has just found.
void MonkeyPlayer::Plan(Screen screen)
{
    switch (screen) {
    case Screen::Unknown:
    case Screen::AdComing:
        // A wait of no length is used up in this same frame, so the screen is looked at again in
        // the next one.
        Wait(0.0);
        return;
    case Screen::Consent:
    case Screen::RatePrompt:
    case Screen::Popup:
    case Screen::Menu:
        PlanMenu(screen);
        break;
    case Screen::Ad:
        PlanAd();
        break;
    case Screen::Offer:
        PlanOffer();
        break;
    case Screen::LevelComplete:
        PlanLevelComplete();
        break;
    case Screen::Shop:
        PlanShop();
        break;
    case Screen::Records:
        PlanRecords();
        break;
    case Screen::Play:
        PlanPlay();
        break;
    }
    // Whatever was drawn, Think gets at least one step to run, and a choice that added none
    // becomes a short pause.
    if (script.empty())
        Wait(Uniform(0.05, 0.3));
}

// Draws one choice and runs it before returning, so the choices may capture the plan's locals by
// reference. Only the steps they push outlive the call.
void MonkeyPlayer::Choose(const std::vector<Choice>& choices)
{
    // Buttons pressed less often draw the eye: every part of the screen gets its presses.
    std::vector<double> weights;
    for (const Choice& choice : choices) {
        double weight = choice.weight;
        if (choice.button != nullptr) {
            // Counts go by object name, so they carry over from scene to scene and buttons of the
            // same name share one. A weight of 3 counts as 15 before the first press, 9 after one
            // and 6 after three.
            auto pressed = presses.find(choice.button->GetGameObject().name);
            int count = pressed != presses.end() ? pressed->second : 0;
            weight *= 1.0 + kNoveltyBoost / (1.0 + count);
        }
        weights.push_back(weight);
    }
    const Choice& chosen = choices[Pick(weights)];
    // Counted when chosen, even if the press is given up later.
    if (chosen.button != nullptr)
        ++presses[chosen.button->GetGameObject().name];
    chosen.act();
}

void MonkeyPlayer::PlanPlay()
{
    const UIController& ui = *lookup.Find<UIController>();
    const SoundSwitches* switches = lookup.Find<SoundSwitches>();
    const BackToMenu* home = lookup.Find<BackToMenu>();
    const AdsManager* ads = lookup.Find<AdsManager>();
    const Button* homeButton =
        home != nullptr ? home->GetGameObject().GetComponent<Button>() : nullptr;
    const Button* videoClose =
        ads != nullptr && ads->videoPanel
            ? Child(&ads->videoPanel->GetGameObject(), AdPanels::kCloseButtonName)
            : nullptr;
    const Button* sound = switches != nullptr ? switches->soundButton.Get() : nullptr;
    const Button* music = switches != nullptr ? switches->musicButton.Get() : nullptr;
    const PatternSwitch* patternSwitch = lookup.Find<PatternSwitch>();
    const Button* patterns = patternSwitch != nullptr ? patternSwitch->button.Get() : nullptr;
    auto tap = [this] { return Uniform(0.02, 0.12); };
    // A button that is missing or not visible gets weight 0, so callers can hand over failed
    // lookups as they are.
    auto button = [&](double weight, const Button* pressed) {
        return Choice{Visible(pressed) ? weight : 0.0, pressed, [&, pressed] {
                          Wait(Uniform(0.0, 0.3));
                          Press(pressed, tap());
                      }};
    };
    // A restart or a trip home from play, at most once per completed level.
    auto mischief = [&](double weight, const Button* pressed) {
        // Passes no button to Choose, so neither the novelty boost nor the press count applies and
        // these stay as rare as their weights say. The turn is used up when the press is planned;
        // PlanLevelComplete gives it back.
        return Choice{mischiefLeft && Visible(pressed) ? weight : 0.0, nullptr, [&, pressed] {
                          Press(pressed, tap());
                          mischiefLeft = false;
                      }};
    };
    // The shop and the coins video wait on the start screen, which the first shot fades: a
    // player who wants them goes there first.
    const bool startShown = ui.startScreenGroup && ui.startScreenGroup->Alpha() > kVisibleAlpha;
    // Most of the weight goes to aimed shots, with short or long holds. The plain Tap at a firing
    // point skips AwaitAim, so it goes out whatever the tower shows.
    Choose({
        {50.0, nullptr, [&] { Shot(tap()); }},
        {6.0, nullptr, [&] { Shot(Uniform(0.1, 3.0)); }},
        {8.0, nullptr, [&] { DoubleTap(); }},
        {3.0, nullptr, [&] { Tap(FiringPoint(), tap()); }},
        {5.0, nullptr, [&] { Wait(Uniform(0.2, 1.5)); }},
        button(2.0, ui.menuToggleButton.Get()),
        button(3.0, sound),
        button(3.0, music),
        button(3.0, patterns),
        button(startShown ? 15.0 : 1.5, ui.shopButton.Get()),
        button(startShown ? 5.0 : 1.0, ui.rewardButton.Get()),
        button(3.0, ui.spareButton.Get()),
        button(3.0, videoClose),
        mischief(1.0, ui.restartButton.Get()),
        mischief(3.0, homeButton),
    });
}

// Serves the four screens of the menu scene. `canvas` is used unchecked for the rate prompt and
// popupPanel for the popup, because Look returns those screens only after finding them.
void MonkeyPlayer::PlanMenu(Screen screen)
{
    const StartMenu& menu = *lookup.Find<StartMenu>();
    const Transform* canvas = menu.playButton ? menu.playButton->GetTransform().Parent() : nullptr;
    auto hold = [this] { return Uniform(0.02, 0.3); };
    auto button = [&](double weight, const Button* pressed) {
        return Choice{Visible(pressed) ? weight : 0.0, pressed, [&, pressed] {
                          Wait(Uniform(0.05, 0.8));
                          Press(pressed, hold());
                      }};
    };
    Choice stray{1.0, nullptr, [&] { Tap(StrayPoint(), hold()); }};
    Choice idle{1.0, nullptr, [&] { Wait(Uniform(0.2, 1.0)); }};
    switch (screen) {
    case Screen::Consent: {
        const auto* consent = lookup.Find<PrivacyPolicyOnStart>();
        Choose({button(6.0, consent->acceptButton.Get()), stray, idle});
        return;
    }
    case Screen::RatePrompt: {
        const Transform* prompt = canvas->Find(MenuScene::kRatePromptName);
        const Rate* rate = prompt->GetGameObject().GetComponent<Rate>();
        const Transform* stars = prompt->Find("Stars");
        int starCount = stars != nullptr ? stars->ChildCount() : 0;
        // The cast drops the fraction: with five stars a draw of 3.7 gives "Star3", and the names
        // run from Star0 to Star4. A name that is not found gives null, and so weight 0.
        const Button* star =
            starCount > 0 ? Child(&stars->GetGameObject(),
                                  ("Star" + std::to_string(static_cast<int>(
                                                Uniform(0.0, static_cast<double>(starCount)))))
                                      .c_str())
                          : nullptr;
        // A rating of 4 or more would send the player to the store page.
        bool maySubmit = rate != nullptr && rate->rating > 0 && rate->rating < Rate::kStoreRating;
        Choice submit = button(2.0, Child(&prompt->GetGameObject(), "Submit"));
        // Closes the choice even while the button is visible. Stars and submit are drawn in
        // separate plans, so the rating is read afresh each time.
        if (!maySubmit)
            submit.weight = 0.0;
        Choose({button(4.0, star), submit,
                button(2.0, Child(&prompt->GetGameObject(), MenuScene::kCloseButtonName)), idle});
        return;
    }
    case Screen::Popup:
        Choose({button(4.0, Child(&menu.popupPanel->GetGameObject(), StartMenu::kCloseName)), stray,
                idle});
        return;
    default:
        break;
    }
    const Transform* row = canvas != nullptr ? canvas->Find(MenuScene::kButtonRowName) : nullptr;
    const Button* rateButton =
        row != nullptr ? Child(&row->GetGameObject(), MenuScene::kRateButtonName) : nullptr;
    Choose({button(2.0, menu.playButton.Get()), button(3.0, rateButton),
            button(1.5, menu.popupButton.Get()), stray, idle});
}

// The close button is a rect given by the overlay rather than a Button, so it is tapped by point.
// Once closable, the weights are 6 to close, 1 for a stray tap and 4 to wait, or about 55 percent
// to close; during the countdown 0.3 of 5.3 closes early, about 6 percent.
void MonkeyPlayer::PlanAd()
{
    const AdOverlay& ad = *world->Service<AdOverlayScreen>()->Shown();
    bool closable = ad.canClose && ad.countdownSeconds <= 0.0f;
    // A video may be closed at any moment, forgoing its reward.
    bool early = ad.canClose && ad.countdownSeconds > 0.0f;
    glm::vec2 close = PointIn(ToRect(ad.closeButton));
    auto pressClose = [this, close] {
        Wait(Uniform(0.05, 0.6));
        Tap(close, Uniform(0.02, 0.2));
    };
    Choose({{closable ? 6.0 : 0.0, nullptr, pressClose},
            {early ? 0.3 : 0.0, nullptr, pressClose},
            {1.0, nullptr, [this] { Tap(StrayPoint(), Uniform(0.02, 0.2)); }},
            {4.0, nullptr, [this] { Wait(Uniform(0.2, 1.0)); }}});
}

void MonkeyPlayer::PlanOffer()
{
    const SecondChance& offer = *lookup.Find<SecondChance>();
    const Button* resume = offer.continueButton.Get();
    // Continue counts only while its button and the offer's content both show. With a video it is
    // drawn 6 times in 10 and Restart 2 in 10; without one Restart gets 6 of 8.
    bool video = Visible(resume) && offer.offerContent && offer.offerContent->ActiveInHierarchy();
    auto press = [this](const Button* pressed) {
        return [this, pressed] {
            Wait(Uniform(0.05, 0.8));
            Press(pressed, Uniform(0.02, 0.2));
        };
    };
    Choose({{video ? 6.0 : 0.0, nullptr, press(resume)},
            {video ? 2.0 : 6.0, nullptr, press(offer.restartButton.Get())},
            {1.0, nullptr, [this] { Tap(StrayPoint(), Uniform(0.02, 0.2)); }},
            {1.0, nullptr, [this] { Wait(Uniform(0.2, 1.0)); }}});
}

void MonkeyPlayer::PlanLevelComplete()
{
    // Reaching this panel allows one more restart or trip home during the play that follows.
    mischiefLeft = true;
    const UIController& ui = *lookup.Find<UIController>();
    const BackToMenu* home = lookup.Find<BackToMenu>();
    const Button* homeButton =
        home != nullptr ? home->GetGameObject().GetComponent<Button>() : nullptr;
    auto press = [this](const Button* pressed) {
        return [this, pressed] {
            Wait(Uniform(0.05, 0.8));
            Press(pressed, Uniform(0.02, 0.2));
        };
    };
    // The next skin's bar takes a press once the coins cover the skin: it opens the shop.
    const Button* nextSkin = ui.nextSkinBar ? ui.nextSkinBar->button.Get() : nullptr;
    // Visible alone does not say that a button takes presses, so the bar is also asked whether it
    // is interactable.
    bool nextSkinReady = Visible(nextSkin) && nextSkin->IsInteractable();
    // Restart and home play on too: the level is saved.
    Choose({{5.0, nullptr, press(ui.nextLevelButton.Get())},
            {nextSkinReady ? 1.5 : 0.0, nullptr, press(nextSkin)},
            {1.0, nullptr, press(ui.restartButton.Get())},
            {Visible(homeButton) ? 2.0 : 0.0, nullptr, press(homeButton)},
            {1.0, nullptr, [this] { Tap(StrayPoint(), Uniform(0.02, 0.2)); }},
            {1.0, nullptr, [this] { Wait(Uniform(0.2, 1.0)); }}});
}

// shopGroup is dereferenced unchecked, since Look reports the shop only when the group is set and
// blocks raycasts. The carousel, card and buttons may each be missing, and their choices then get
// weight 0.
void MonkeyPlayer::PlanShop()
{
    const UIController& ui = *lookup.Find<UIController>();
    const BlockContent* block = lookup.Find<BlockContent>();
    const SnapScrolling* carousel =
        block != nullptr ? block->GetGameObject().GetComponent<SnapScrolling>() : nullptr;
    const ScrollView* view = carousel != nullptr ? carousel->scrollView.Get() : nullptr;
    const Transform* card = ui.shopGroup->GetTransform().Find("Card");
    const Button* close = card != nullptr
                              ? Child(&card->GetGameObject(), GameButtons::kShopCloseButtonName)
                              : nullptr;
    const Button* action = block != nullptr ? block->actionButton.Get() : nullptr;
    auto press = [this](const Button* pressed) {
        return [this, pressed] {
            Wait(Uniform(0.05, 0.6));
            Press(pressed, Uniform(0.02, 0.2));
        };
    };
    auto drag = [this, view] {
        glm::vec2 from = PointIn(RectOf(view).value_or(Rect{}));
        // Sideways by 80 to 420 pixels, left or right alike, with at most 12 pixels of drift up or
        // down, as a real swipe has.
        float sideways = static_cast<float>(Uniform(80.0, 420.0)) * (Chance(0.5) ? -1.0f : 1.0f);
        Wait(Uniform(0.05, 0.6));
        Drag(from, from + glm::vec2(sideways, static_cast<float>(Uniform(-12.0, 12.0))),
             Uniform(0.08, 0.6));
    };
    Choose({{view != nullptr ? 4.0 : 0.0, nullptr, drag},
            {Visible(action) ? 3.0 : 0.0, nullptr, press(action)},
            {Visible(close) ? 2.0 : 0.0, nullptr, press(close)},
            {1.0, nullptr, [this] { Tap(StrayPoint(), Uniform(0.02, 0.2)); }},
            {1.0, nullptr, [this] { Wait(Uniform(0.2, 1.0)); }}});
}

void MonkeyPlayer::PlanRecords()
{
    const UIController& ui = *lookup.Find<UIController>();
    const Transform* card = ui.recordsGroup->GetTransform().Find(RecordsPanel::kCardName);
    const Button* close =
        card != nullptr ? Child(&card->GetGameObject(), RecordsPanel::kCloseButtonName) : nullptr;
    Choose({{Visible(close) ? 4.0 : 0.0, nullptr,
             [this, close] {
                 Wait(Uniform(0.3, 2.0));
                 Press(close, Uniform(0.02, 0.2));
             }},
            {1.0, nullptr, [this] { Tap(StrayPoint(), Uniform(0.02, 0.2)); }},
            {1.0, nullptr, [this] { Wait(Uniform(0.2, 1.0)); }}});
}

// The hold counts from the frame that arms the press. At 60 frames a second a hold of 0.02 seconds
// ends two frames after that one.
void MonkeyPlayer::Tap(glm::vec2 point, double holdSeconds)
{
    script.push_back({Step::Kind::Press, 0.0, point});
    script.push_back({Step::Kind::Release, holdSeconds, point});
}

// Picks the point now, so the script keeps no pointer to a button that a scene load could destroy.
// Adds no step for a button that is null, hidden or without a rect.
void MonkeyPlayer::Press(const Button* button, double holdSeconds)
{
    if (std::optional<Rect> rect = RectOf(button); rect && Visible(button))
        Tap(PointIn(*rect), holdSeconds);
}

// The press waits behind AwaitAim for one to four seconds at most; if no good aim comes in that
// time, the whole shot is dropped.
void MonkeyPlayer::Shot(double holdSeconds)
{
    script.push_back({Step::Kind::AwaitAim, 0.0, {}, Uniform(1.0, 4.0)});
    Tap(FiringPoint(), holdSeconds);
}

void MonkeyPlayer::DoubleTap()
{
    double firstHold = Uniform(0.01, 0.05);
    double between = Uniform(0.03, 0.15);  // from the first press to the second
    script.push_back({Step::Kind::AwaitAim, 0.0, {}, Uniform(1.0, 4.0)});
    Tap(FiringPoint(), firstHold);
    // The time between the presses includes the first hold: 0.10 seconds with a hold of 0.04
    // leaves 0.06 after the release. A hold longer than the gap would go negative, so it is cut to
    // 0. No AwaitAim stands before this press, so it goes out even with the first shot in flight.
    script.push_back({Step::Kind::Press, std::max(0.0, between - firstHold), FiringPoint()});
    script.push_back({Step::Kind::Release, Uniform(0.01, 0.06), {}});
}

void MonkeyPlayer::Drag(glm::vec2 from, glm::vec2 to, double seconds)
{
    script.push_back({Step::Kind::Press, 0.0, from});
    constexpr int kMoves = 8;
    // Eight equal moves, the fourth of them halfway. Each has a delay of its own, so at most one
    // goes out per frame: a drag of 0.08 seconds asks for 0.01 a move and takes eight frames,
    // about 0.13 seconds, at 60 frames a second.
    for (int i = 1; i <= kMoves; ++i)
        script.push_back({Step::Kind::Move, seconds / kMoves,
                          from + (to - from) * (static_cast<float>(i) / kMoves)});
    // Let go at once (a flick) or after holding still a moment.
    script.push_back({Step::Kind::Release, Chance(0.5) ? 0.0 : Uniform(0.05, 0.4), to});
}

void MonkeyPlayer::Wait(double seconds)
{
    script.push_back({Step::Kind::Wait, seconds, {}});
}

// Takes null. Alpha is the effective one for the object, so a button inside a faded panel counts
// as hidden even while it is active.
bool MonkeyPlayer::Visible(const Button* button) const
{
    if (button == nullptr || !button->GetGameObject().ActiveInHierarchy() ||
        button->GetGameObject().GetComponent<RectTransform>() == nullptr)
        return false;
    return PanelGroup::EffectiveOf(button->GetGameObject()).alpha > kVisibleAlpha;
}

// Keeps to the middle three fifths each way, off the edges: a rect from 200 to 300 gives 220 to
// 280.
glm::vec2 MonkeyPlayer::PointIn(const Rect& rect)
{
    glm::vec2 at{static_cast<float>(Uniform(0.2, 0.8)), static_cast<float>(Uniform(0.2, 0.8))};
    return rect.min + rect.Size() * at;
}

// Scatters around settings.tapPoint in shares of the screen. At 1080 by 1920 with the default
// (540, 1200), x runs from 270 to 810 and y from 1008 to 1584.
glm::vec2 MonkeyPlayer::FiringPoint()
{
    glm::vec2 screen = input->ScreenSize();
    for (int i = 0; i < kPointTries; ++i) {
        glm::vec2 point =
            settings.tapPoint + screen * glm::vec2(static_cast<float>(Uniform(-0.25, 0.25)),
                                                   static_cast<float>(Uniform(-0.1, 0.2)));
        if (Grown({{0.0f, 0.0f}, screen}, -kForbiddenMargin).Contains(point) && SafeToPress(point))
            return point;
    }
    // This point has not been checked here; SendPress still tests it before it goes out.
    return settings.tapPoint;
}

glm::vec2 MonkeyPlayer::StrayPoint()
{
    // Away from every button and ad: a stray press must not restart the level or leave.
    std::vector<Rect> avoid = ForbiddenRects();
    for (const Button* button : world->FindObjectsOfType<Button>())
        if (std::optional<Rect> rect = RectOf(button))
            avoid.push_back(Grown(*rect, kForbiddenMargin));
    if (const AdOverlayScreen* overlay = world->Service<AdOverlayScreen>();
        overlay != nullptr && overlay->Shown())
        avoid.push_back(Grown(ToRect(overlay->Shown()->closeButton), kForbiddenMargin));
    glm::vec2 screen = input->ScreenSize();
    for (int i = 0; i < kPointTries; ++i) {
        glm::vec2 point{static_cast<float>(Uniform(0.05, 0.95)) * screen.x,
                        static_cast<float>(Uniform(0.05, 0.95)) * screen.y};
        if (std::none_of(avoid.begin(), avoid.end(),
                         [point](const Rect& rect) { return rect.Contains(point); }))
            return point;
    }
    return settings.tapPoint;
}

// Built anew for each call, since buttons, rating and banners come and go. Holds only what leads
// out of the game or refuses the consent; ordinary buttons, an ad's close button among them, stay
// open to planned presses.
std::vector<Rect> MonkeyPlayer::ForbiddenRects()
{
    std::vector<const Button*> buttons;
    if (const UIController* ui = lookup.Find<UIController>()) {
        buttons.push_back(ui->firstLinkButton.Get());
        buttons.push_back(ui->secondLinkButton.Get());
    }
    if (const StartMenu* menu = lookup.Find<StartMenu>()) {
        buttons.push_back(menu->linkButton.Get());
        if (menu->popupPanel)
            buttons.push_back(Child(&menu->popupPanel->GetGameObject(), StartMenu::kOkName));
        const Transform* canvas =
            menu->playButton ? menu->playButton->GetTransform().Parent() : nullptr;
        const Transform* prompt =
            canvas != nullptr ? canvas->Find(MenuScene::kRatePromptName) : nullptr;
        const Rate* rate =
            prompt != nullptr ? prompt->GetGameObject().GetComponent<Rate>() : nullptr;
        // Mirrors the limit in PlanMenu: submit is forbidden only from the store rating up, so a
        // lower rating can still be sent.
        if (rate != nullptr && rate->rating >= Rate::kStoreRating)
            buttons.push_back(rate->submitButton.Get());
    }
    if (const SocialLink* social = lookup.Find<SocialLink>()) {
        buttons.push_back(social->firstPageButton.Get());
        buttons.push_back(social->secondPageButton.Get());
    }
    if (const PrivacyPolicyOnStart* consent = lookup.Find<PrivacyPolicyOnStart>()) {
        buttons.push_back(consent->policyButton.Get());
        buttons.push_back(consent->declineButton.Get());
    }
    std::vector<Rect> rects;
    // The list may hold null buttons: RectOf gives them no value, and the test for one comes
    // before the button is dereferenced.
    for (const Button* button : buttons)
        if (std::optional<Rect> rect = RectOf(button);
            rect && button->GetGameObject().ActiveInHierarchy())
            rects.push_back(Grown(*rect, kForbiddenMargin));
    if (const AdOverlayScreen* overlay = world->Service<AdOverlayScreen>()) {
        if (overlay->Shown())
            rects.push_back(Grown(ToRect(overlay->Shown()->advertiserButton), kForbiddenMargin));
        for (const ScreenRect& banner : overlay->ShownBanners())
            rects.push_back(Grown(ToRect(banner), kForbiddenMargin));
    }
    return rects;
}

// Asked when a firing point is picked and again at the frame's end for every press, because what
// lies under the point can change while the script waits.
bool MonkeyPlayer::SafeToPress(glm::vec2 point)
{
    // Under an ad the network takes the press; until the overlay shows where its buttons are,
    // nothing is pressed.
    const AdOverlayScreen* overlay = world->Service<AdOverlayScreen>();
    const MobileAds* ads = world->Service<MobileAds>();
    if (ads != nullptr && ads->CoversScreen() && (overlay == nullptr || !overlay->Shown()))
        return false;
    std::vector<Rect> forbidden = ForbiddenRects();
    return std::none_of(forbidden.begin(), forbidden.end(),
                        [point](const Rect& rect) { return rect.Contains(point); });
}

// Gives null when the parent is null, the child is not found or it has no Button, so that Visible
// can turn any of these into weight 0.
Button* MonkeyPlayer::Child(const GameObject* parent, const char* name) const
{
    const Transform* child = parent != nullptr ? parent->GetTransform().Find(name) : nullptr;
    return child != nullptr ? child->GetGameObject().GetComponent<Button>() : nullptr;
}

}  // namespace spinshot
