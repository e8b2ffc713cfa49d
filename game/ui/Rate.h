// The rate-the-game prompt, shown at most once on a device: one star per child of its star
// row, and a submit button that sends a rating of 4 or 5 to the store page. It sits on the
// prompt panel's root; the scene activates the panel, and the prompt wires itself then.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace spinshot {

class Button;
class GameObject;

class Rate final : public Component
{
public:
    // Stored directly under the save prefix at the first activation, before any button.
    static constexpr const char* kIsViewKey = "IsView";
    // Children of the panel by position: the row of stars, then the submit button's object.
    static constexpr int kStarsRowChild = 1;
    static constexpr int kSubmitChild = 2;
    static constexpr int kStoreRating = 4;  // the least rating sent to the store page

    // Remembers one star and calls SelectStars with its index when that star is pressed.
    struct StarCallback
    {
        int index = 0;
        Handle<Rate> rate;

        void operator()() const;
    };

    Handle<GameObject> starsRow;              // set by the prompt: its second child
    Handle<Button> submitButton;              // set by the prompt: the button of its third child
    std::vector<Handle<Button>> starButtons;  // the stars' buttons in child order
    std::string storeUrl;                     // opened for a rating of kStoreRating or more
    int rating = 0;                           // stars chosen; 0 until one is

    // Whether the prompt has been shown on this device, so that a scene can leave out the
    // button that opens it.
    static bool WasShown();

    // Star `index` (0-based) and those before it light up: white images, the rest black; the
    // submit button becomes interactable.
    void SelectStars(int index);
    // Opens storeUrl for a rating of kStoreRating or more; in every case the prompt closes.
    void Submit();

    // Each activation: a prompt shown before switches itself off at once; otherwise it marks
    // itself shown and wires its stars and its submit button.
    void OnEnable() override;

private:
    void ClearStars();
};

}  // namespace spinshot
