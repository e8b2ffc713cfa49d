#include "engine/ui/UIDrawList.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateLabels.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace spinshot {

void UIDrawList::Gather()
{
    items.clear();
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        canvas->Refresh();
        for (const Canvas::Element& element : canvas->Elements()) {
            const Graphic* graphic = element.graphic;
            if (graphic == nullptr)
                continue;
            UIDrawItem item;
            item.color = graphic->DrawColor(element.state.alpha);
            if (item.color.a <= 0.0f)
                continue;
            switch (graphic->Kind()) {
            case GraphicKind::Image:
                item.kind = UIDrawKind::Image;
                item.image = static_cast<const Image*>(graphic);
                break;
            case GraphicKind::RawImage:
                item.kind = UIDrawKind::RawImage;
                item.rawImage = static_cast<const RawImage*>(graphic);
                break;
            case GraphicKind::Text:
                item.kind = UIDrawKind::Text;
                item.text = static_cast<const Text*>(graphic);
                break;
            }
            item.screenRect = element.screenRect;
            item.pixelsPerUnit = element.pixelsPerUnit;
            item.clip = element.clip;
            item.clipped = element.clipped;
            items.push_back(item);
        }
    }
    for (const ImmediateLabel& label : ImmediateLabels::ThisFrame()) {
        UIDrawItem item;
        item.kind = UIDrawKind::Label;
        item.label = &label;
        item.screenRect = {label.position, label.position};
        item.color = label.color;
        items.push_back(item);
    }
}

}  // namespace spinshot
