#include "engine/ui/TextLayoutCache.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/ImmediateLabels.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/BoxFont.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

// Counts the allocations of this thread while a test has asked for it. Every form of plain
// new and delete is replaced, so that no block is freed by an allocator other than its own.
// Optimising builds inline these into their callers, and GCC then takes the free of a block
// from this operator new for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;

void* Allocate(std::size_t size) noexcept
{
    if (countingAllocations)
        ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}
void* AllocateOrThrow(std::size_t size)
{
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace spinshot::testing_ui {
namespace {

// Puts the frame-rate display's labels on the screen every frame.
class LabelMaker final : public Component
{
public:
    std::string first = "60 fps";
    std::string second;

    void Update() override
    {
        ImmediateLabels::Add(first, {8.4f, 8.0f}, 20.0f, Color(1));
        if (!second.empty())
            ImmediateLabels::Add(second, {8.4f, 40.0f}, 20.0f, Color(1));
    }
};

class TextLayoutCacheTest : public UIFixture
{
protected:
    TextLayoutCacheTest()
    {
        spans.reserve(8);
        world.BeginDeferAwake();
        GameObject& canvas = MakeCanvas();
        title = &Box(canvas, "Title", {100, 100}, {500, 200}).AddComponent<Text>();
        title->text = "Level 1";
        title->fontSize = 20.0f;
        hint = &Box(canvas, "Hint", {100, 300}, {300, 400}).AddComponent<Text>();
        hint->text = "tap to shoot the tower";
        hint->fontSize = 20.0f;
        labels = &world.CreateObject("Fps").AddComponent<LabelMaker>();
        world.EndDeferAwake();
    }

    // One frame as the UI renderer draws it: the draw list, the quads of every text in it in
    // drawing order, the end of the frame. Returns the allocations made by the cache.
    long Frame()
    {
        Step();
        list.Gather();
        spans.clear();
        allocationCount = 0;
        countingAllocations = true;
        for (const UIDrawItem& item : list.Items())
            if (item.kind == UIDrawKind::Text || item.kind == UIDrawKind::Label)
                spans.push_back(cache.QuadsFor(item));
        cache.EndFrame();
        countingAllocations = false;
        return allocationCount;
    }

    // Copies of this frame's quads, text by text in drawing order.
    std::vector<std::vector<GlyphQuad>> Copies() const
    {
        std::vector<std::vector<GlyphQuad>> copies;
        for (std::span<const GlyphQuad> quads : spans)
            copies.emplace_back(quads.begin(), quads.end());
        return copies;
    }

    // Every quad of the text shows its own glyph on the page as it now is.
    static void ExpectDrawnFromThePage(const GlyphAtlas& atlas, std::span<const GlyphQuad> quads,
                                       std::string_view text)
    {
        std::size_t index = 0;
        for (std::size_t at = 0; at < text.size();) {
            const char32_t codepoint = Utf8::Next(text, at);
            if (codepoint == U' ')
                continue;
            ASSERT_LT(index, quads.size());
            const glm::ivec2 texel(quads[index++].uv.min * static_cast<float>(atlas.PageSize()));
            EXPECT_EQ(atlas.Pixels()[texel.y * atlas.PageSize() + texel.x],
                      BoxFont::Fill(codepoint))
                << "glyph " << index - 1 << " of " << text;
        }
        EXPECT_EQ(index, quads.size());
    }

    BoxFont font;
    GlyphAtlas atlas{font, 256};
    TextLayoutCache cache{atlas};
    UIDrawList list;
    std::vector<std::span<const GlyphQuad>> spans;
    Text* title = nullptr;
    Text* hint = nullptr;
    LabelMaker* labels = nullptr;
};

TEST_F(TextLayoutCacheTest, SteadyFramesReuseTheirQuadsWithoutLayoutOrAllocation)
{
    EXPECT_GT(Frame(), 0) << "the first layouts store their quads (and prove the count works)";
    EXPECT_EQ(cache.LayoutsLastFrame(), 3);
    ASSERT_EQ(spans.size(), 3u);
    const std::vector<std::span<const GlyphQuad>> first = spans;
    const std::vector<std::vector<GlyphQuad>> quads = Copies();
    const int rasterised = font.Calls();
    for (const std::vector<GlyphQuad>& text : quads)
        EXPECT_FALSE(text.empty());

    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(Frame(), 0) << "frame " << frame;
        EXPECT_EQ(cache.LayoutsLastFrame(), 0);
        ASSERT_EQ(spans.size(), 3u);
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].data(), first[i].data());
            EXPECT_EQ(spans[i].size(), first[i].size());
        }
        EXPECT_EQ(Copies(), quads);
    }
    EXPECT_EQ(font.Calls(), rasterised);
}

struct ChangeCase
{
    const char* name;
    std::function<void(Text& title, LabelMaker& labels, GameObject& titleObject)> change;
    int layouts;       // in the frame after the change
    int changedTexts;  // texts whose quads differ afterwards
};

class TextLayoutCacheChangeTest : public TextLayoutCacheTest,
                                  public testing::WithParamInterface<ChangeCase>
{};

TEST_P(TextLayoutCacheChangeTest, OnlyTheChangedTextIsLaidOutAgain)
{
    labels->second = "debug";
    Frame();
    Frame();
    const std::vector<std::vector<GlyphQuad>> before = Copies();

    GetParam().change(*title, *labels, title->GetGameObject());
    Frame();
    EXPECT_EQ(cache.LayoutsLastFrame(), GetParam().layouts);
    const std::vector<std::vector<GlyphQuad>> after = Copies();
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        changed += after[i] != before[i] ? 1 : 0;
    EXPECT_EQ(changed, GetParam().changedTexts);

    Frame();
    EXPECT_EQ(cache.LayoutsLastFrame(), 0) << "the changed text settles";
    EXPECT_EQ(Copies(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TextLayoutCacheChangeTest,
    testing::Values(
        ChangeCase{"String", [](Text& t, LabelMaker&, GameObject&) { t.text = "Level 2"; }, 1, 1},
        ChangeCase{"FontSize", [](Text& t, LabelMaker&, GameObject&) { t.fontSize = 30; }, 1, 1},
        ChangeCase{"Horizontal",
                   [](Text& t, LabelMaker&, GameObject&) {
                       t.horizontalAlignment = HorizontalAlignment::Left;
                   },
                   1, 1},
        ChangeCase{
            "Vertical",
            [](Text& t, LabelMaker&, GameObject&) { t.verticalAlignment = VerticalAlignment::Top; },
            1, 1},
        // The title fits its line either way: laid out again, with the same result.
        ChangeCase{"Wrap", [](Text& t, LabelMaker&, GameObject&) { t.wordWrap = false; }, 1, 0},
        ChangeCase{"Moved",
                   [](Text&, LabelMaker&, GameObject& object) {
                       object.GetComponent<RectTransform>()->SetOffsetMin({100, 150});
                   },
                   1, 1},
        ChangeCase{"Colour", [](Text& t, LabelMaker&, GameObject&) { t.color = Color(1, 0, 0, 1); },
                   0, 0},
        ChangeCase{"LabelText", [](Text&, LabelMaker& l, GameObject&) { l.first = "59 fps"; }, 1,
                   1},
        // Labels are known by their slot: swapping two swaps the contents of both slots.
        ChangeCase{"LabelsSwapped",
                   [](Text&, LabelMaker& l, GameObject&) { std::swap(l.first, l.second); }, 2, 2}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(TextLayoutCacheTest, ATextNotDrawnForAFrameIsDroppedAndLaidOutAgainWhenBack)
{
    Frame();
    title->GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(cache.LayoutsLastFrame(), 0);
    EXPECT_EQ(spans.size(), 2u);

    title->GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(cache.LayoutsLastFrame(), 1);
    Frame();
    EXPECT_EQ(cache.LayoutsLastFrame(), 0);
}

TEST_F(TextLayoutCacheTest, AfterTheAtlasIsClearedEveryTextIsDrawnFromTheNewPage)
{
    // 21 glyph cells on a 64 page at this size (see the atlas tests).
    GlyphAtlas small(font, 64);
    TextLayoutCache smallCache(small);
    title->text = "abc";
    hint->text = "defg";
    labels->SetEnabled(false);
    Step();
    list.Gather();
    ASSERT_EQ(list.Items().size(), 2u);
    const UIDrawItem titleItem = list.Items()[0];
    const UIDrawItem hintItem = list.Items()[1];
    ASSERT_EQ(titleItem.text, title);
    (void)smallCache.QuadsFor(titleItem);
    (void)smallCache.QuadsFor(hintItem);
    smallCache.EndFrame();
    ASSERT_EQ(small.Generation(), 0u);

    // 15 new glyphs over the 7 on the page: the page fills during the hint's layout.
    hint->text = "hijklmnopqrstuv";
    EXPECT_EQ(smallCache.QuadsFor(titleItem).size(), 3u);
    ExpectDrawnFromThePage(small, smallCache.QuadsFor(hintItem), hint->text);
    EXPECT_EQ(small.Generation(), 1u);
    // The title, drawn earlier in the frame from the old page, is laid out again when asked.
    ExpectDrawnFromThePage(small, smallCache.QuadsFor(titleItem), title->text);
    smallCache.EndFrame();

    (void)smallCache.QuadsFor(titleItem);
    (void)smallCache.QuadsFor(hintItem);
    smallCache.EndFrame();
    EXPECT_EQ(smallCache.LayoutsLastFrame(), 0);
    EXPECT_EQ(small.Generation(), 1u);
    ExpectDrawnFromThePage(small, smallCache.QuadsFor(titleItem), title->text);
    ExpectDrawnFromThePage(small, smallCache.QuadsFor(hintItem), hint->text);
}

}  // namespace
}  // namespace spinshot::testing_ui
