// Window tests of the translated screens: the consent, the menu, the shop and the second-chance
// offer of the real scenes, drawn in Russian and in English by the GL renderer in the game's
// font. Every translated label on screen must hold its language's text and draw glyphs.
#include "engine/device/RecordingDevice.h"
#include "engine/platform/FontLocator.h"
#include "engine/platform/sdl/TtfFontRasterizer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MenuScene.h"
#include "game/settings/GameSettings.h"
#include "game/settings/TextTable.h"
#include "game/ui/Localizations.h"
#include "game/ui/PrivacyPolicyOnStart.h"
#include "game/ui/UIController.h"
#include "tests/common/GlTestWindow.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr glm::ivec2 kDrawable{270, 480};
constexpr int kCaptureScale = 2;
// A label draws glyphs when at least this many of its pixels change with it on and off.
constexpr int kMinGlyphPixels = 12;

enum class Screen
{
    Consent,
    Menu,
    Shop,
    Offer
};

struct ScreenCase
{
    Screen screen;
    const char* language;
};

std::string NameOf(const ScreenCase& c)
{
    constexpr const char* kNames[] = {"Consent", "Menu", "Shop", "Offer"};
    return std::string(kNames[static_cast<int>(c.screen)]) + "_" + c.language;
}

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << NameOf(c);
}

// Whether a UTF-8 text holds a Cyrillic letter (U+0400 to U+04FF: lead bytes 0xD0 to 0xD3).
bool HasCyrillic(const std::string& text)
{
    for (unsigned char byte : text)
        if (byte >= 0xD0 && byte <= 0xD3)
            return true;
    return false;
}

class LocalizedScreensTest : public WorldFixture, public testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.error.empty()) << window.error;
        Result<std::filesystem::path> file = FontLocator::Find("DejaVu Sans", "ru");
        ASSERT_TRUE(file.Ok()) << file.Error();
        Result<std::unique_ptr<TtfFontRasterizer>> opened = TtfFontRasterizer::Open(file.Value());
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        font = std::move(opened.Value());
        Result<std::unique_ptr<GlRenderer>> created = GlRenderer::Create(font.get());
        ASSERT_TRUE(created.Ok()) << created.Error();
        renderer = std::move(created.Value());
    }
    void TearDown() override { renderer.reset(); }

    void Show(Screen screen)
    {
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        Result<TextTable> texts = TextTable::Load(test::ShippedContent(TextTable::kFileName));
        ASSERT_TRUE(texts.Ok()) << texts.Error();
        settings.Value().texts = std::move(texts.Value());
        if (screen == Screen::Menu)
            store.SetInt(
                std::string(GameScene::kSaveKeyPrefix) + PrivacyPolicyOnStart::kAcceptedKey, 1);
        MenuScene::Register(world, settings.Value());
        GameScene::Register(world, settings.Value());
        bool menu = screen == Screen::Consent || screen == Screen::Menu;
        world.LoadSceneNow(menu ? MenuScene::kSceneName : GameScene::kSceneName);
        Step(10);
        if (screen == Screen::Shop)
            UIController::Instance().OpenShop();
        if (screen == Screen::Offer)
            SecondChance::Instance().Offer();
        // Fades last about 0.2 s.
        Step(40);
    }

    RgbaImage Capture()
    {
        renderer->RenderFrame(world, kDrawable);
        Result<RgbaImage> image = renderer->Capture(world, kDrawable, kCaptureScale);
        EXPECT_TRUE(image.Ok()) << image.Error();
        return image.Ok() ? std::move(image.Value()) : RgbaImage{};
    }

    // The translated labels drawn now, fully opaque and on the screen, with their rects.
    std::vector<UIDrawItem> TranslatedLabels()
    {
        UIDrawList list;
        list.Gather();
        glm::vec2 screen = world.FindObjectOfType<Canvas>()->ScreenSize();
        std::vector<UIDrawItem> labels;
        for (const UIDrawItem& item : list.Items()) {
            if (item.kind != UIDrawKind::Text || item.color.a < 0.99f || item.text->text.empty())
                continue;
            const Localizations* localized =
                item.text->GetGameObject().GetComponent<Localizations>();
            bool inside = item.screenRect.min.x >= 0 && item.screenRect.min.y >= 0 &&
                          item.screenRect.max.x <= screen.x && item.screenRect.max.y <= screen.y;
            if (localized != nullptr && localized->kind == LocalizedKind::Label && inside)
                labels.push_back(item);
        }
        return labels;
    }

    test::GlTestWindow window{kDrawable};
    std::unique_ptr<FontRasterizer> font;
    std::unique_ptr<GlRenderer> renderer;
    std::optional<RecordingDevice> device;
};

TEST_P(LocalizedScreensTest, EveryTranslatedLabelShowsItsLanguageInGlyphs)
{
    device.emplace(world, GetParam().language);
    Show(GetParam().screen);
    std::vector<UIDrawItem> labels = TranslatedLabels();
    ASSERT_FALSE(labels.empty()) << "the screen shows translated labels";
    bool russian = std::string(GetParam().language) == "ru";
    for (const UIDrawItem& label : labels) {
        const Localizations& localized = *label.text->GetGameObject().GetComponent<Localizations>();
        EXPECT_EQ(label.text->text, russian ? localized.rusLabel : localized.engLabel);
        if (russian && HasCyrillic(localized.rusLabel)) {
            EXPECT_TRUE(HasCyrillic(label.text->text)) << label.text->text;
        }
    }

    RgbaImage shown = Capture();
    for (const UIDrawItem& label : labels)
        const_cast<Text*>(label.text)->SetEnabled(false);
    RgbaImage hidden = Capture();
    ASSERT_EQ(shown.pixels.size(), hidden.pixels.size());
    float toPixels =
        static_cast<float>(shown.width) / world.FindObjectOfType<Canvas>()->ScreenSize().x;
    for (const UIDrawItem& label : labels) {
        glm::ivec2 min = glm::ivec2(label.screenRect.min * toPixels);
        glm::ivec2 max = glm::ivec2(label.screenRect.max * toPixels);
        int changed = 0;
        for (int y = std::max(min.y, 0); y < std::min(max.y, shown.height); ++y)
            for (int x = std::max(min.x, 0); x < std::min(max.x, shown.width); ++x) {
                std::size_t at = (static_cast<std::size_t>(y) * shown.width + x) * 4u;
                for (int c = 0; c < 3; ++c)
                    if (std::abs(shown.pixels[at + c] - hidden.pixels[at + c]) > 24) {
                        ++changed;
                        break;
                    }
            }
        EXPECT_GE(changed, kMinGlyphPixels) << "\"" << label.text->text << "\" draws no glyphs";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LocalizedScreensTest,
    testing::Values(ScreenCase{Screen::Consent, "ru"}, ScreenCase{Screen::Consent, "en"},
                    ScreenCase{Screen::Menu, "ru"}, ScreenCase{Screen::Menu, "en"},
                    ScreenCase{Screen::Shop, "ru"}, ScreenCase{Screen::Shop, "en"},
                    ScreenCase{Screen::Offer, "ru"}, ScreenCase{Screen::Offer, "en"}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace spinshot
