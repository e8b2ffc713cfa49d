/*
 * Keeps one static list of labels that is rewound, not freed, when the frame number or the world
 * changes. Both adding and reading make that check first, so whichever comes first in a frame
 * drops the old labels.
 */
#include "engine/ui/ImmediateLabels.h"

#include "engine/core/ObjectId.h"
#include "engine/time/Time.h"

namespace spinshot {

void ImmediateLabels::BeginFrameIfNew()
{
    // The world's serial tells frame 5 of one run from frame 5 of the next.
    std::uint32_t currentWorld = ObjectRegistry::CurrentWorldSerial();
    if (Time::FrameCount() == frame && currentWorld == world)
        return;
    frame = Time::FrameCount();
    world = currentWorld;
    count = 0;
}

void ImmediateLabels::Add(std::string_view text, glm::vec2 position, float fontSize,
                          const Color& color)
{
    BeginFrameIfNew();
    // Slots past count are leftovers of longer frames and are overwritten before the list grows.
    if (count == slots.size())
        slots.emplace_back();
    ImmediateLabel& label = slots[count++];
    label.text.assign(text);
    label.position = position;
    label.fontSize = fontSize;
    label.color = color;
}

std::span<const ImmediateLabel> ImmediateLabels::ThisFrame()
{
    BeginFrameIfNew();
    // A later Add may reallocate the slots, so the span holds only until then.
    return {slots.data(), count};
}

}  // namespace spinshot
