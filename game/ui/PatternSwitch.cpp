#include "game/ui/PatternSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"

namespace spinshot {

namespace {

void Lay(const MaterialRef& material, const SurfacePattern& pattern, bool on)
{
    if (material == nullptr)
        return;
    material->pattern = pattern;
    if (!on)
        material->pattern.kind = PatternKind::None;
}

}  // namespace

void PatternSwitch::Toggle()
{
    on = !on;
    SaveManager::SaveValue(kKey, on ? 1 : 0);
    Apply();
}

void PatternSwitch::Awake()
{
    on = SaveManager::LoadFlag(kKey, false);
    Apply();
}

void PatternSwitch::Start()
{
    Handle<PatternSwitch> self(this);
    if (button)
        button->onClick.AddListener([self] {
            if (self)
                self->Toggle();
        });
}

void PatternSwitch::Apply()
{
    Lay(paintMaterial, paintPattern, on);
    Lay(wallMaterial, wallPattern, on);
    if (offMark)
        offMark->SetActive(!on);
}

}  // namespace spinshot
