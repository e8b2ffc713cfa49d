#include "game/ui/SocialLink.h"

#include "engine/ui/Button.h"
#include "game/ui/ExternalPage.h"

namespace spinshot {

void SocialLink::Start()
{
    Handle<SocialLink> self(this);
    if (firstPageButton)
        firstPageButton->onClick.AddListener([self] {
            if (self)
                self->OpenFirstPage();
        });
    if (secondPageButton)
        secondPageButton->onClick.AddListener([self] {
            if (self)
                self->OpenSecondPage();
        });
}

void SocialLink::OpenFirstPage()
{
    ExternalPage::Open(firstPageUrl, "SocialLink.firstPageUrl");
}

void SocialLink::OpenSecondPage()
{
    ExternalPage::Open(secondPageUrl, "SocialLink.secondPageUrl");
}

}  // namespace spinshot
