// Failure blinking of a segment or wall: the flash material at once, then normal and flash in
// turn every 0.2 s of game time until stopped. SigmentController and WallController start it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace spinshot {

// Half of the blink period, seconds of game time.
inline constexpr float kFlashHalfPeriodSeconds = 0.2f;

// Both materials are the owner's own fields, read at every step so that a later Paint shows
// up in the next blink; the routine must be kept by that owner so the fields outlive it.
// There is no way to rewind it: a new blinking is a new routine.
Routine FlashRoutine(const MaterialRef& flashMaterial, const MaterialRef& normalMaterial,
                     Handle<MeshRenderer> renderer);

}  // namespace spinshot
