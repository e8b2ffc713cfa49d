// The text table of a scene, for code that builds texts at run time (the shop's "Buy" and
// "Select"). The scene puts one on an object; the last one made answers Translate.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/LocElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace spinshot {

class LocalizationBase final : public Component
{
public:
    std::vector<LocElement> entries;

    void Awake() override;

    // The Russian text of the first entry with this key when the device speaks Russian, else
    // its English text. With no such entry, or no table alive, it logs once per key and
    // gives an empty text, which a label shows as nothing.
    static std::string Translate(std::string_view key);

private:
    // A handle, not a pointer: a table whose scene was unloaded reads as gone.
    static inline Handle<LocalizationBase> activeTable;
};

}  // namespace spinshot
