// A counter of changes to the set of live UI components: every enable and disable of a rect,
// graphic, panel group, mask or canvas moves it on. Canvases rebuild their element lists and
// rects look up their parents again only when it moved. Header-only, so that other layers
// may use the UI's plain data types without linking the UI library.
#pragma once

#include <cstdint>

namespace spinshot {

class UIHierarchy
{
public:
    static std::uint64_t Version() { return version; }
    static void Changed() { ++version; }
    // A fresh stamp for a computed layout: distinct from every stamp given before.
    static std::uint64_t NextStamp() { return ++lastStamp; }

private:
    static inline std::uint64_t version = 1;
    static inline std::uint64_t lastStamp = 0;
};

}  // namespace spinshot
