// The SDL platform in the frame loop, on SDL's offscreen video driver (a real window and GL
// context without a display): a polled press or key reaches the frame it was polled in, a game
// controller plugged in during play is picked up, the quit and fullscreen keys act, the pointer
// queue's screen size follows the window, and every frame is drawn at the drawable's size and
// presented.
#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/core/World.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace spinshot {
namespace {

class RecordingRenderer final : public Renderer
{
public:
    void RenderFrame(World&, glm::ivec2 drawableSize) override { sizes.push_back(drawableSize); }
    Result<RgbaImage> Capture(World&, glm::ivec2, int) override
    {
        return Result<RgbaImage>::Failure("not recorded");
    }
    int DrawCallsLastFrame() const override { return 0; }

    std::vector<glm::ivec2> sizes;
};

class SdlPlatformTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        WindowSettings settings;
        settings.size = {300, 500};
        Result<std::unique_ptr<SdlWindow>> opened = SdlWindow::Open(settings);
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        window = std::move(opened.Value());
        world = std::make_unique<World>(clock);
        platform = std::make_unique<SdlPlatform>(*world, *window);
        pointers = std::make_unique<PointerInput>(*world);
        keys = std::make_unique<KeyboardInput>(*world);
        pads = std::make_unique<GamepadInput>(*world);
    }
    void TearDown() override
    {
        pads.reset();
        keys.reset();
        pointers.reset();
        platform.reset();
        world.reset();
        window.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    void Step()
    {
        clock.Advance(1.0 / 60.0);
        world->RunFrame();
    }

    static void Push(SDL_Event event)
    {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void PushKey(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        Push(event);
    }

    ManualClock clock;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<World> world;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<PointerInput> pointers;
    std::unique_ptr<KeyboardInput> keys;
    std::unique_ptr<GamepadInput> pads;
};

TEST_F(SdlPlatformTest, APressReachesTheFrameItWasPolledIn)
{
    Step();
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 120;
    press.button.y = 340;
    Push(press);
    Step();
    ASSERT_EQ(pointers->FrameEvents().size(), 1u);
    EXPECT_EQ(pointers->FrameEvents()[0].action, PointerAction::Press);
    EXPECT_EQ(pointers->FrameEvents()[0].position, glm::vec2(120.0f, 340.0f));
    Step();
    EXPECT_TRUE(pointers->FrameEvents().empty());
}

TEST_F(SdlPlatformTest, AKeyReachesTheFrameItWasPolledIn)
{
    Step();
    PushKey(SDLK_SPACE);
    Step();
    EXPECT_TRUE(keys->GetKeyDown(Key::Space));
    Step();
    EXPECT_FALSE(keys->GetKeyDown(Key::Space));
    EXPECT_TRUE(keys->GetKey(Key::Space)) << "held until its release";
}

// Esc is the game's pause key; only closing the window ends the run.
TEST_F(SdlPlatformTest, EscapeReachesTheGameAndTheCloseButtonEndsTheRun)
{
    Step();
    PushKey(SDLK_ESCAPE);
    Step();
    EXPECT_TRUE(keys->GetKeyDown(Key::Escape));
    EXPECT_FALSE(world->QuitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    Push(close);
    Step();
    EXPECT_TRUE(world->QuitRequested());
}

// SDL's virtual controller stands in for one plugged into the machine during play.
TEST_F(SdlPlatformTest, AControllerPluggedInDuringPlayIsPickedUpAndLetGoWhenPulledOut)
{
    // The offscreen window never has the focus, and SDL holds back a controller's buttons from
    // a game in the background.
    struct BackgroundEvents
    {
        BackgroundEvents() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
        ~BackgroundEvents() { SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS); }
    } allowed;
    Step();
    ASSERT_EQ(pads->ConnectedPads(), 0);
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    for (int frame = 0; frame < 5 && pads->ConnectedPads() == 0; ++frame)
        Step();
    ASSERT_EQ(pads->ConnectedPads(), 1);

    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
    for (int frame = 0; frame < 5 && !pads->GetButton(PadButton::A); ++frame)
        Step();
    EXPECT_TRUE(pads->GetButton(PadButton::A));

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    for (int frame = 0; frame < 5 && pads->ConnectedPads() != 0; ++frame)
        Step();
    EXPECT_EQ(pads->ConnectedPads(), 0);
    EXPECT_FALSE(pads->GetButton(PadButton::A)) << "a pulled-out controller holds nothing";
}

TEST_F(SdlPlatformTest, F11SwitchesFullscreenOnAndOff)
{
    ASSERT_FALSE(window->Fullscreen());
    PushKey(SDLK_F11);
    Step();
    EXPECT_TRUE(window->Fullscreen());
    PushKey(SDLK_F11);
    Step();
    EXPECT_FALSE(window->Fullscreen());
}

TEST_F(SdlPlatformTest, ThePointerScreenIsTheWindowInWindowCoordinates)
{
    Step();
    EXPECT_EQ(pointers->ScreenSize(), glm::vec2(300.0f, 500.0f));
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 420, 260);  // the window whose context is current
    Step();
    EXPECT_EQ(pointers->ScreenSize(), glm::vec2(window->Size()));
    EXPECT_EQ(window->Size(), glm::ivec2(420, 260));
}

TEST_F(SdlPlatformTest, EveryFrameIsDrawnAtTheDrawableSizeAndPresented)
{
    Step();
    EXPECT_EQ(platform->FramesPresented(), 1);
    RecordingRenderer renderer;
    platform->SetRenderer(&renderer);
    Step();
    Step();
    platform->SetRenderer(nullptr);
    Step();
    EXPECT_EQ(platform->FramesPresented(), 4);
    ASSERT_EQ(renderer.sizes.size(), 2u);
    EXPECT_EQ(renderer.sizes[0], window->DrawableSize());
    EXPECT_EQ(renderer.sizes[1], window->DrawableSize());
}

}  // namespace
}  // namespace spinshot
