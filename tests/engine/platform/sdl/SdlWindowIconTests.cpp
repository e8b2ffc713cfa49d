// Window tests of the window's icon, as the task bar reads it: the window opened on X11 (CTest
// runs this binary under Xvfb) and its _NET_WM_ICON property read back. The icon is the game's
// own, as the executable builds it in.
#include "engine/platform/sdl/SdlWindow.h"

#include "app/WindowIcon.h"
#include "engine/platform/PngFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

// Last: Xlib's macros (None among them) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef None

namespace spinshot {
namespace {

// The icon property of the window whose context is current: width, height, then one ARGB
// value per pixel, rows from the top. Empty when the window has none.
std::vector<unsigned long> CurrentWindowIconProperty()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, info.info.x11.window, property, 0, LONG_MAX / 4, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data) != Success ||
        data == nullptr)
        return {};
    // Format 32 comes back as one long per value, whatever a long's size.
    const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
    std::vector<unsigned long> result(values, values + count);
    XFree(data);
    return result;
}

// Xvfb refuses a connection now and then (EAGAIN) when many come in quick succession, as they
// do in this suite: a refused window is opened again.
Result<std::unique_ptr<SdlWindow>> OpenWindow(const WindowSettings& settings)
{
    for (int attempt = 1;; ++attempt) {
        Result<std::unique_ptr<SdlWindow>> window = SdlWindow::Open(settings);
        if (window.Ok() || attempt == 5)
            return window;
        SDL_Delay(100);
    }
}

std::optional<RgbaImage> ReadPng(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Result<RgbaImage> image = PngFile::Decode(std::as_bytes(std::span(bytes)), file);
    if (!image.Ok())
        return std::nullopt;
    return image.Value();
}

TEST(SdlWindowIcon, TheWindowShowsTheGameIconToTheTaskBar)
{
    Result<RgbaImage> icon = WindowIcon::Image();
    ASSERT_TRUE(icon.Ok()) << icon.Error();
    std::optional<RgbaImage> drawn = ReadPng(SPINSHOT_WINDOW_ICON_FILE);
    ASSERT_TRUE(drawn) << SPINSHOT_WINDOW_ICON_FILE;
    EXPECT_EQ(icon.Value().width, 128);
    EXPECT_EQ(icon.Value().height, 128);
    EXPECT_EQ(icon.Value().pixels, drawn->pixels) << "the built-in icon is not the drawn one";

    WindowSettings settings;
    settings.size = {200, 300};
    settings.icon = icon.Value();
    Result<std::unique_ptr<SdlWindow>> window = OpenWindow(settings);
    ASSERT_TRUE(window.Ok()) << window.Error();
    std::vector<unsigned long> property = CurrentWindowIconProperty();
    ASSERT_EQ(property.size(), 2u + 128u * 128u) << "no icon on the X11 window";
    EXPECT_EQ(property[0], 128u);
    EXPECT_EQ(property[1], 128u);
    std::size_t different = 0;
    for (std::size_t i = 0; i < 128u * 128u; ++i) {
        const std::uint8_t* p = &icon.Value().pixels[i * 4];
        unsigned long argb = (static_cast<unsigned long>(p[3]) << 24) |
                             (static_cast<unsigned long>(p[0]) << 16) |
                             (static_cast<unsigned long>(p[1]) << 8) | p[2];
        different += (property[2 + i] & 0xFFFFFFFFul) != argb;
    }
    EXPECT_EQ(different, 0u) << "pixels of the window's icon differ from the game's";
}

TEST(SdlWindowIcon, AWindowOpenedWithoutOneHasNone)
{
    WindowSettings settings;
    settings.size = {200, 300};
    Result<std::unique_ptr<SdlWindow>> window = OpenWindow(settings);
    ASSERT_TRUE(window.Ok()) << window.Error();
    ASSERT_NE(SDL_GL_GetCurrentWindow(), nullptr);
    EXPECT_TRUE(CurrentWindowIconProperty().empty());
}

}  // namespace
}  // namespace spinshot
