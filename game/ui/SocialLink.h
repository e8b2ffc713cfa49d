// Two buttons that open the publisher's two social pages (a Facebook and a Twitter page by
// default). The scene sets the fields; the buttons are wired when the scene starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace spinshot {

class Button;

class SocialLink final : public Component
{
public:
    std::string firstPageUrl;
    Handle<Button> firstPageButton;
    std::string secondPageUrl;
    Handle<Button> secondPageButton;

    void OpenFirstPage();
    void OpenSecondPage();

    void Start() override;
};

}  // namespace spinshot
