#include "game/ui/Rate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SaveManager.h"
#include "game/ui/ExternalPage.h"

namespace spinshot {

namespace {

constexpr Color kLit{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kUnlit{0.0f, 0.0f, 0.0f, 1.0f};

std::string StoredKey()
{
    return SaveManager::KeyPrefix() + Rate::kIsViewKey;
}

void SetStarColor(const Handle<Button>& star, const Color& color)
{
    if (!star)
        return;
    if (Image* image = star->GetGameObject().GetComponent<Image>())
        image->color = color;
}

}  // namespace

void Rate::StarCallback::operator()() const
{
    if (Rate* target = rate.Get())
        target->SelectStars(index);
}

bool Rate::WasShown()
{
    return PlayerPrefs::HasStore() && PlayerPrefs::Store().GetInt(StoredKey(), 0) != 0;
}

void Rate::OnEnable()
{
    // Written in the store itself, not through SaveValue: the prompt stays shown-once even
    // while saving is switched off.
    if (WasShown()) {
        GetGameObject().SetActive(false);
        return;
    }
    if (PlayerPrefs::HasStore())
        PlayerPrefs::Store().SetInt(StoredKey(), 1);

    Transform& panel = GetTransform();
    if (panel.ChildCount() <= kSubmitChild) {
        Log::Error("Rate on '{}' needs a star row as its second child and a submit button as its "
                   "third",
                   GetGameObject().name);
        return;
    }
    submitButton = Handle<Button>(panel.Child(kSubmitChild).GetGameObject().GetComponent<Button>());
    starsRow = Handle<GameObject>(panel.Child(kStarsRowChild).GetGameObject());

    starButtons.clear();
    Transform& row = starsRow->GetTransform();
    for (int i = 0; i < row.ChildCount(); ++i)
        starButtons.emplace_back(row.Child(i).GetGameObject().GetComponent<Button>());
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        if (!starButtons[i])
            continue;
        starButtons[i]->onClick.RemoveAllListeners();
        starButtons[i]->onClick.AddListener(StarCallback{static_cast<int>(i), Handle<Rate>(this)});
    }
    if (submitButton)
        submitButton->onClick.AddListener([self = Handle<Rate>(this)] {
            if (self)
                self->Submit();
        });
}

void Rate::SelectStars(int index)
{
    rating = index + 1;
    ClearStars();
    if (submitButton)
        submitButton->interactable = true;
    for (int i = 0; i <= index && i < static_cast<int>(starButtons.size()); ++i)
        SetStarColor(starButtons[static_cast<std::size_t>(i)], kLit);
}

void Rate::Submit()
{
    if (rating >= kStoreRating)
        ExternalPage::Open(storeUrl, "Rate.storeUrl");
    GetGameObject().SetActive(false);
}

void Rate::ClearStars()
{
    for (const Handle<Button>& star : starButtons)
        SetStarColor(star, kUnlit);
}

}  // namespace spinshot
