// Keeps the glyph quads of every text and immediate label the UI renderer draws, so that an
// unchanged text is neither laid out again nor allocates. The renderer calls QuadsFor for each
// Text or Label item of a frame's draw list, then EndFrame once the frame is drawn.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIDrawList.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace spinshot {

class GlyphAtlas;

class TextLayoutCache
{
public:
    explicit TextLayoutCache(GlyphAtlas& atlas);

    // item.kind must be Text or Label. The pixel size is fontSize x item.pixelsPerUnit.y for a
    // Text, fontSize for a Label (already pixels). A Text is known by its component, a label
    // by its slot in ImmediateLabels::ThisFrame(). The span stays valid until the next call
    // for the same item or EndFrame. If the atlas page was cleared since an earlier item of
    // the frame, asking for that item again gives quads valid on the new page.
    std::span<const GlyphQuad> QuadsFor(const UIDrawItem& item);
    // Drops the entries of texts not asked for since the last EndFrame.
    void EndFrame();
    // Layouts actually run in the frame that EndFrame closed.
    int LayoutsLastFrame() const { return layoutsLastFrame; }

private:
    struct Key
    {
        UIDrawKind kind = UIDrawKind::Text;
        std::uintptr_t id = 0;  // the Text's address, or the label's slot index

        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry
    {
        std::string text;
        Rect rect;
        TextStyle style;
        std::uint64_t generation = ~std::uint64_t{0};  // the atlas's when laid out; none yet
        bool used = false;
        std::vector<GlyphQuad> quads;
    };

    static bool SameStyle(const TextStyle& a, const TextStyle& b);
    std::span<const GlyphQuad> Lookup(const Key& key, std::string_view text, const Rect& rect,
                                      const TextStyle& style);

    GlyphAtlas& atlas;
    std::unordered_map<Key, Entry, KeyHash> entries;
    int layoutsThisFrame = 0;
    int layoutsLastFrame = 0;
};

}  // namespace spinshot
