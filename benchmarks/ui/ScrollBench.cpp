/*
 * Times one frame of a scrolling, clipped list of 100,000 cells against the same list with 100, so
 * the result tells how far a frame's cost depends on the list's length. Each run builds its own
 * LabelList, then moves the scroll position and runs one frame per iteration. The time is worked
 * out from two clocks and handed over by SetIterationTime(), so the comparison has to use the
 * manual clock. After the loop the run reports the cells shown and the draws per frame.
 */
#include "benchmarks/support/Comparison.h"
#include "benchmarks/support/GlTimer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/canvas/masks/Mask.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "ui/widgets/lists/UIList.h"
#include "ui/widgets/lists/UIListItem.h"

using namespace engine;

namespace {

constexpr Vector2 kView(320, 400);
constexpr float kCellHeight = 20;
/// Each frame moves the list by this much, and the pattern repeats after `kSweep`.
constexpr float kStep = 37;
// With a step of 37 the offsets run 0, 37 and so on to 1443, which is 40 positions, as 1480 itself
// wraps to 0. A hundred cells of 20 make 2000, so under a view of 400 the short list can scroll by
// 1600 and the sweep stays inside it.
constexpr float kSweep = 1480;

/// A clipped list of labelled cells, as the screens have them.
class LabelList {
public:
    explicit LabelList(int count) : m_canvas(GameObject::Create()->AddComponent<Canvas>()) {
        const Handle<GameObject> object = GameObject::Create("List");
        // The list stays inactive until its prefab, scroller and renderer callback are set below,
        // so it is switched on with all of them in place.
        object->SetActive(false);
        RectTransform& frame = *object->AddComponent<RectTransform>();
        frame.SetParent(m_canvas->GetTransform(), false);
        frame.SetSizeDelta(kView);
        object->AddComponent<Image>()->SetColor(Color::Black());
        object->AddComponent<RectMask2D>();
        ScrollRect& view = *object->AddComponent<ScrollRect>();
        view.horizontal = false;

        const Handle<GameObject> content = GameObject::Create("Content");
        const Handle<RectTransform> contentRect = content->AddComponent<RectTransform>();
        contentRect->SetParent(&frame, false);
        VerticalLayoutGroup& group = *content->AddComponent<VerticalLayoutGroup>();
        group.SetChildControlHeight(true);
        group.SetChildForceExpandHeight(false);
        view.content = contentRect;

        const Handle<GameObject> cell = GameObject::Create("Cell");
        cell->SetActive(false);
        RectTransform& cellRect = *cell->AddComponent<RectTransform>();
        cellRect.SetParent(&frame, false);
        cellRect.SetSizeDelta({kView.x, kCellHeight});
        cell->AddComponent<Image>();
        const Handle<GameObject> label = GameObject::Create("Label");
        label->AddComponent<RectTransform>()->SetParent(&cellRect, false);
        label->AddComponent<TextGraphic>();

        m_scroller = object->AddComponent<Corvex::Tessaly::Tessaly>();
        UIList& list = *object->AddComponent<UIList>();
        list.ItemPrefab = cell->AddComponent<UIListItem>();
        list.Scroller = m_scroller;
        list.OnCItemRenderer = [](Handle<UIListItem> item, int index) {
            // Indices start at 0 and labels at 1, so index 0 reads 第1项. The text differs from
            // index to index, so a cell that takes a new index needs new text.
            item->GetComponentInChildren<TextGraphic>()->SetText("第" + std::to_string(index + 1) + "项");
        };
        object->SetActive(true);
        list.SetNumberOfCells(count);
        // Both lists sweep the same stretch, the long one in its middle.
        m_origin = count > 1000 ? count * kCellHeight / 2 : 0;
        // Run here so that the first frame of the new list falls outside the timed loop.
        FrameLoop::RunFrame(0.02);
    }

    ~LabelList() { DestroyImmediate(m_canvas->GetGameObject()); }

    void ScrollOneFrame() {
        m_offset = m_offset + kStep >= kSweep ? 0 : m_offset + kStep;
        m_scroller->SetScrollPosition(m_origin + m_offset);
        FrameLoop::RunFrame(0.02);
    }

    int ShownCells() const { return m_scroller->GetActiveCellView()->Count; }

private:
    Handle<Canvas> m_canvas;
    Handle<Corvex::Tessaly::Tessaly> m_scroller;
    float m_origin = 0;
    float m_offset = 0;
};

/// Both time the whole frame on this thread's clock, less the GL driver's share. The driver's draws are skipped, as
/// the software driver would shade them on this thread.
void Run(benchmark::State& state, int count) {
    // A static is initialised once, so the timer is installed by whichever run comes first, before
    // that run builds its list.
    [[maybe_unused]] static const bool isTimed = (bench::GlTimer::Install(bench::GlTimer::Draws::Skipped), true);
    LabelList list(count);
    // Taken after the list is built, so the constructor's frame is not counted.
    const int64_t drawsBefore = Graphics::DrawCallCount();
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        const double driverStart = bench::GlTimer::DriverSeconds();
        list.ScrollOneFrame();
        // The driver's share is taken off: 5 ms on the thread with 2 ms in the driver counts as 3
        // ms.
        state.SetIterationTime(bench::ThreadSeconds() - start - (bench::GlTimer::DriverSeconds() - driverStart));
    }
    state.counters["cells"] = list.ShownCells();
    state.counters["draws"] = static_cast<double>((Graphics::DrawCallCount() - drawsBefore) / state.iterations());
}

void HundredThousand(benchmark::State& state) {
    Run(state, 100000);
}

void Hundred(benchmark::State& state) {
    Run(state, 100);
}

const bench::Comparison kScroll("ui/scroll", 1.2, HundredThousand, Hundred, bench::Clock::Manual);

}  // namespace
