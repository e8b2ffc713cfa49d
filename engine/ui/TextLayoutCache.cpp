#include "engine/ui/TextLayoutCache.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/ImmediateLabels.h"

#include <cassert>
#include <functional>

namespace spinshot {

TextLayoutCache::TextLayoutCache(GlyphAtlas& atlas) : atlas(atlas) {}

std::size_t TextLayoutCache::KeyHash::operator()(const Key& key) const
{
    return std::hash<std::uintptr_t>{}(key.id * 4 + static_cast<std::uintptr_t>(key.kind));
}

bool TextLayoutCache::SameStyle(const TextStyle& a, const TextStyle& b)
{
    return a.pixelSize == b.pixelSize && a.horizontal == b.horizontal && a.vertical == b.vertical &&
           a.wordWrap == b.wordWrap && a.face == b.face;
}

std::span<const GlyphQuad> TextLayoutCache::QuadsFor(const UIDrawItem& item)
{
    if (item.kind == UIDrawKind::Text) {
        assert(item.text != nullptr && "TextLayoutCache::QuadsFor: a Text item without its Text");
        const Text& text = *item.text;
        TextStyle style{text.fontSize * item.pixelsPerUnit.y, text.horizontalAlignment,
                        text.verticalAlignment, text.wordWrap, text.font};
        return Lookup({UIDrawKind::Text, reinterpret_cast<std::uintptr_t>(&text)}, text.text,
                      item.screenRect, style);
    }
    assert(item.kind == UIDrawKind::Label && item.label != nullptr &&
           "TextLayoutCache::QuadsFor: only Text and Label items have text");
    const std::span<const ImmediateLabel> labels = ImmediateLabels::ThisFrame();
    assert(item.label >= labels.data() && item.label < labels.data() + labels.size() &&
           "TextLayoutCache::QuadsFor: the label is not one of this frame's immediate labels");
    const ImmediateLabel& label = *item.label;
    const TextStyle style{label.fontSize, HorizontalAlignment::Left, VerticalAlignment::Top, false};
    const auto slot = static_cast<std::uintptr_t>(item.label - labels.data());
    return Lookup({UIDrawKind::Label, slot}, label.text, {label.position, label.position}, style);
}

std::span<const GlyphQuad> TextLayoutCache::Lookup(const Key& key, std::string_view text,
                                                   const Rect& rect, const TextStyle& style)
{
    Entry& entry = entries[key];
    entry.used = true;
    if (entry.generation == atlas.Generation() && entry.text == text && entry.rect == rect &&
        SameStyle(entry.style, style))
        return entry.quads;
    entry.text.assign(text);
    entry.rect = rect;
    entry.style = style;
    // A layout that filled the page saw it cleared half-way: its first quads point at glyphs
    // that are gone. Once more on the fresh page gives a whole layout, unless one text alone
    // holds more glyphs than the page.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint64_t before = atlas.Generation();
        entry.quads.clear();
        TextLayout::Build(text, rect, style, atlas, entry.quads);
        ++layoutsThisFrame;
        entry.generation = atlas.Generation();
        if (entry.generation == before)
            break;
    }
    return entry.quads;
}

void TextLayoutCache::EndFrame()
{
    std::erase_if(entries, [](const auto& pair) { return !pair.second.used; });
    for (auto& [key, entry] : entries)
        entry.used = false;
    layoutsLastFrame = layoutsThisFrame;
    layoutsThisFrame = 0;
}

}  // namespace spinshot
