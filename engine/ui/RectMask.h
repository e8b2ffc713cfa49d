// Clips the UI below it to its own rect: elements inside draw and take pointer events only
// within it (a scroll view's viewport). Scene code adds it; canvases read it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIHierarchy.h"

namespace spinshot {

class RectMask final : public Component
{
public:
    void OnEnable() override { UIHierarchy::Changed(); }
    void OnDisable() override { UIHierarchy::Changed(); }
};

}  // namespace spinshot
