#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/RecordingDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/Localizations.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace spinshot {

namespace {

class LocalizationTest : public WorldFixture
{
protected:
    void SpeakLanguage(const char* code) { device.emplace(world, code); }

    LocalizationBase& MakeTable(std::vector<LocElement> entries)
    {
        LocalizationBase& table = world.CreateObject("Texts").AddComponent<LocalizationBase>();
        table.entries = std::move(entries);
        return table;
    }

    std::optional<RecordingDevice> device;
};

struct TranslateCase
{
    const char* language;
    const char* expected;
};

class TranslateByLanguage : public LocalizationTest,
                            public testing::WithParamInterface<TranslateCase>
{};

// Only Russian gets the Russian text; its neighbours and every other language get English.
TEST_P(TranslateByLanguage, RussianOnlyForRussian)
{
    SpeakLanguage(GetParam().language);
    MakeTable({{"Buy", "Купить", "Buy"}});
    EXPECT_EQ(LocalizationBase::Translate("Buy"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslateByLanguage,
                         testing::Values(TranslateCase{"ru", "Купить"}, TranslateCase{"uk", "Buy"},
                                         TranslateCase{"be", "Buy"}, TranslateCase{"en", "Buy"},
                                         TranslateCase{"xx", "Buy"}, TranslateCase{"", "Buy"}));

TEST_F(LocalizationTest, FirstOfRepeatedKeysWinsAndKeysMatchExactly)
{
    SpeakLanguage("en");
    MakeTable({{"Select", "Выбрать", "Select"}, {"Select", "Второй", "Second"}});
    EXPECT_EQ(LocalizationBase::Translate("Select"), "Select");
    EXPECT_EQ(LocalizationBase::Translate("select"), "");
    EXPECT_EQ(LocalizationBase::Translate("Missing"), "");
}

TEST_F(LocalizationTest, TheLastTableMadeAnswersAndLanguageIsReadAtEveryCall)
{
    SpeakLanguage("en");
    MakeTable({{"Buy", "Купить (1)", "Buy (1)"}});
    MakeTable({{"Buy", "Купить (2)", "Buy (2)"}});
    EXPECT_EQ(LocalizationBase::Translate("Buy"), "Buy (2)");
    SpeakLanguage("ru");
    EXPECT_EQ(LocalizationBase::Translate("Buy"), "Купить (2)");
}

// A table whose object is gone leaves no dangling reference: texts come back empty.
TEST_F(LocalizationTest, ATableThatWasDestroyedAnswersEmptyAndSaysWhy)
{
    SpeakLanguage("en");
    LocalizationBase& table = MakeTable({{"Buy", "Купить", "Buy"}});
    world.Destroy(table.GetGameObject());
    Step();
    Log::StartCapture();
    EXPECT_EQ(LocalizationBase::Translate("Buy"), "");
    EXPECT_TRUE(Log::CapturedContains("no text table"));
    Log::StopCapture();
}

struct LocalizedObject
{
    Text* text = nullptr;
    Image* image = nullptr;
};

class LocalizationsTest : public LocalizationTest
{
protected:
    LocalizedObject Make(LocalizedKind kind)
    {
        GameObject& object = world.CreateObject("Localized");
        LocalizedObject made{&object.AddComponent<Text>(), &object.AddComponent<Image>()};
        made.text->text = "before";
        made.image->sprite = "before";
        Localizations& localized = object.AddComponent<Localizations>();
        localized.kind = kind;
        localized.rusLabel = "Играть";
        localized.engLabel = "Play";
        localized.rusSprite = "glyph:Я";
        localized.engSprite = "glyph:A";
        return made;
    }
};

TEST_F(LocalizationsTest, ALabelTakesItsLanguagesTextAndLeavesThePicture)
{
    SpeakLanguage("ru");
    LocalizedObject russian = Make(LocalizedKind::Label);
    Step();
    EXPECT_EQ(russian.text->text, "Играть");
    EXPECT_EQ(russian.image->sprite, "before");

    SpeakLanguage("de");
    LocalizedObject other = Make(LocalizedKind::Label);
    Step();
    EXPECT_EQ(other.text->text, "Play");
}

TEST_F(LocalizationsTest, APictureTakesItsLanguagesSpriteAndLeavesTheText)
{
    SpeakLanguage("ru");
    LocalizedObject russian = Make(LocalizedKind::Picture);
    Step();
    EXPECT_EQ(russian.image->sprite, "glyph:Я");
    EXPECT_EQ(russian.text->text, "before");
}

// The choice is made once: a language change shows only after the scene is loaded again.
TEST_F(LocalizationsTest, TheChoiceIsMadeOnceWhenTheSceneStarts)
{
    SpeakLanguage("en");
    LocalizedObject made = Make(LocalizedKind::Label);
    Step();
    SpeakLanguage("ru");
    Step(3);
    EXPECT_EQ(made.text->text, "Play");
}

}  // namespace

}  // namespace spinshot
