/*
 * Times a list of 10,000 rows scrolled from top to bottom, against the least arithmetic that such
 * scrolling needs. `MakeRows` gives both benchmarks equal rows and `FramesThrough` an equal number
 * of frames, so their times for an iteration can be divided. `ScrollingList` drives the real view
 * through steps of the world, and also counts its cells and the allocations of frames in which no
 * cell came or went. `BareWalks` just adds up heights. The marks at the end set the limits.
 */
#include <random>

#include "bench/support/Harness.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "uikit/scroll/UIScrollView.h"

namespace vokri::bench {
namespace {

using namespace engine;
using namespace DudoDod::UIWidgetKit;

constexpr int kRows = 10000;
constexpr float kView = 600;
constexpr float kShortestRow = 40;
/// Rows of three templates, 40, 80 and 120 high.
constexpr int kTemplates = 3;
/// A brisk fling, which changes the range in about two frames of three.
constexpr float kStep = 37;

UIScrollView::RecordList MakeRows() {
    const auto rows = std::make_shared<std::vector<UIScrollView::Record>>();
    // The default seed is the same at each call, so every list gets the same heights.
    std::minstd_rand random;
    for (int i = 0; i < kRows; ++i) {
        const int kind = random() % kTemplates;
        rows->push_back(std::make_shared<UIScrollViewItemInfo>(std::to_string(kind)));
        rows->back()->setPreferredHeight(kShortestRow * (kind + 1));
    }
    return rows;
}

/// An iteration is one run from the first row to the last, so both benchmarks do the same frames.
int FramesThrough(const UIScrollView::RecordList& rows) {
    float length = 0;
    for (const auto& row : *rows) length += row->preferredHeight();
    // Heights average about 80, so the length is near 800,000 and a run takes some 21,600 frames.
    return ToInt((length - kView) / kStep);
}

Ref<UIScrollView> MakeList(const Ref<RectTransform>& canvas, const UIScrollView::RecordList& rows) {
    const Ref<RectTransform> view = RectTransform::Create("List", canvas);
    view->SetSizeDelta({400, kView});
    view->SetPivot({0, 1});
    const Ref<RectTransform> content = RectTransform::Create("Content", view);
    const Ref<UIScrollView> list = view->AddComponent<UIScrollView>();
    list->setContent(content);
    list->setMovementAxis(UIScrollView::MovementAxis::Vertical);
    // Both callbacks hold the shared rows by value, so the records live as long as the list can
    // ask for them.
    list->setOnGetItemInfos([rows] { return rows; });
    list->setOnGetItem([rows, content](int row) {
        const Ref<RectTransform> rect = RectTransform::Create("Cell", content);
        rect->SetSizeDelta({400, rows->at(row)->preferredHeight()});
        rect->AddComponent<Image>();
        const Ref<UIScrollViewItem> cell = rect->AddComponent<UIScrollViewItem>();
        cell->setInstantiateId(rows->at(row)->instantiateId());
        return cell;
    });
    list->RefreshAllItemInfos();
    return list;
}

void ScrollingList(benchmark::State& state) {
    const UIScrollView::RecordList rows = MakeRows();
    const Ref<RectTransform> canvas = RectTransform::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const Ref<UIScrollView> list = MakeList(canvas, rows);
    bool cellsChanged = false;
    list->setOnItemActive([&](const UIScrollView::Cell&, int) { cellsChanged = true; });
    list->setOnItemRecycle([&](const UIScrollView::Cell&) { cellsChanged = true; });
    // Done before the timed loop, so that the list's first frames are not measured.
    for (int i = 0; i < 3; ++i) World::Get().Step(0.02f);

    const int frames = FramesThrough(rows);
    uint64_t quietAllocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame) {
            cellsChanged = false;
            const uint64_t before = Allocations();
            list->content()->SetAnchoredPosition({0, frame * kStep});
            World::Get().Step(0.02f);
            if (!cellsChanged) quietAllocations += Allocations() - before;
        }
    }
    // The last top is `(frames - 1) * kStep`, which leaves up to 74 below the view. That can hide
    // a last row of 40, but not the row before it, as two rows are at least 80 high.
    if (!rows->at(kRows - 2)->active()) state.SkipWithError("the list did not reach its end");
    state.counters["frames"] = frames;
    state.counters["cells"] = list->content()->ChildCount();
    state.counters["allocations"] = quietAllocations;
    // The callbacks refer to `cellsChanged` on this stack, so the list is destroyed while that
    // still lives. `SkipWithError` does not return from the function, so this runs after an error
    // too.
    DestroyImmediate(canvas->Object());
}
BENCHMARK(ScrollingList)->Unit(benchmark::kMillisecond);

/// What no list without a cache of positions can avoid: a walk to the last visible row in every frame, and another
/// for the positions whenever the range has changed.
void BareWalks(benchmark::State& state) {
    const UIScrollView::RecordList list = MakeRows();
    const std::vector<UIScrollView::Record>& rows = *list;
    const int frames = FramesThrough(list);
    std::pair<int, int> shown;
    for (auto _ : state) {
        for (int frame = 0; frame < frames; ++frame) {
            const float top = frame * kStep;
            int first = 0, end = 0;
            // `first` counts the rows wholly above the view. With heights 40 and 80 and a top of
            // 74, row 0 ends at 40 and counts, while row 1 ends at 120 and does not. `end` is one
            // past the last row that begins in the view.
            for (float edge = 0; end < kRows && edge <= top + kView; ++end) {
                edge += rows[end]->preferredHeight();
                if (edge < top) ++first;
            }
            // `exchange` returns the old range, and the right side is read after the new one is
            // stored, so this compares old with new.
            if (std::exchange(shown, {first, end}) == shown) continue;
            float position = 0;
            for (int row = 0; row < end; ++row) position += rows[row]->preferredHeight();
            benchmark::DoNotOptimize(float{position});
        }
    }
}
BENCHMARK(BareWalks)->Unit(benchmark::kMillisecond);

// Each template needs at most the rows that fill the view, and one more over its edges: 17, 9 and 7.
const CounterMark kCells("Cells for 10,000 rows", "ScrollingList", "cells", 33);
const CounterMark kHeap("Allocations in frames that change no cell", "ScrollingList", "allocations", 0);
const RatioMark kCost("Scrolling 10,000 rows against the bare walks", "ScrollingList", "BareWalks", 3);

}  // namespace
}  // namespace vokri::bench
