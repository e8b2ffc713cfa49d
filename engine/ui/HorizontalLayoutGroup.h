// Lines up the active children of a UI element in a row, centred in its rect, each at its own
// width with a fixed gap: a row of icons whose count changes (the hit icons) stays centred.
// Scene code puts it on the row's object; children keep their sizes, the group sets where they
// sit.
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace spinshot {

class HorizontalLayoutGroup final : public Component
{
public:
    float spacing = 0.0f;  // canvas units between neighbours

    // Places the children again only when which of them are active changed, or when asked by
    // MarkDirty: a frame where nothing changed costs a scan of the active flags.
    void LateUpdate() override;
    void MarkDirty() { dirty = true; }

private:
    void Arrange();

    std::uint64_t activeMask = 0;  // the first 64 children's active flags at the last layout
    int activeCount = -1;
    bool dirty = true;
};

}  // namespace spinshot
