// One frame's UI drawing work in drawing order: every visible graphic of the enabled canvases
// with its screen rectangle, final colour and clip area, then the frame's immediate labels.
// The UI renderer fills one per frame after the 3D scene and draws the items in order, each
// over the ones before; it holds no GPU state, so tests check what would be drawn.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <vector>

namespace spinshot {

class Image;
class RawImage;
class Text;
struct ImmediateLabel;

enum class UIDrawKind
{
    Image,
    RawImage,
    Text,
    Label
};

struct UIDrawItem
{
    UIDrawKind kind = UIDrawKind::Image;
    // Exactly one is set, the one the kind names.
    const Image* image = nullptr;
    const RawImage* rawImage = nullptr;
    const Text* text = nullptr;
    const ImmediateLabel* label = nullptr;
    Rect screenRect;             // pixels, y down; a label's is its position, with no size
    glm::vec2 pixelsPerUnit{1};  // screen pixels per canvas unit: font sizes, radii, widths
    Color color{1.0f};           // colour x button tint, alpha x panel groups' opacity
    Rect clip;                   // with clipped, draw only inside this screen area
    bool clipped = false;
};

class UIDrawList
{
public:
    // Replaces the list with what the canvases and the labels show now. Fully transparent
    // graphics are left out. Storage is reused from frame to frame.
    void Gather();

    const std::vector<UIDrawItem>& Items() const { return items; }

private:
    std::vector<UIDrawItem> items;
};

}  // namespace spinshot
