/*
 * Times a frame of a canvas with 250 cells after one text changes, against a frame in which all
 * the cells are marked dirty as well. Inventory builds the cells; TimeFrames makes the change,
 * runs the frame and reports the thread's time without the driver's share.
 */
#include "benchmarks/support/Comparison.h"
#include "benchmarks/support/GlTimer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/drawing/CanvasBatcher.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/graphics/Graphics.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;

namespace {

constexpr int kCells = 250;
constexpr int kColumns = 10;
constexpr Vector2 kCellSize(128, 28);

/// 250 cells, each an image with a text on it.
class Inventory {
public:
    Inventory() : m_canvas(GameObject::Create()->AddComponent<Canvas>()) {
        for (int cell = 0; cell < kCells; ++cell) {
            // Cell 37 is in column 7, row 3, so its corner is at (896, 84).
            const Vector2 corner(static_cast<float>(cell % kColumns), static_cast<float>(cell / kColumns));
            Image& image = Add<Image>(*m_canvas, Vector2::Scale(corner, kCellSize));
            Add<TextGraphic>(image, Vector2::Zero()).SetText("生命药水 x" + std::to_string(cell));
        }
        // Images and texts alternate in the list, so odd entries are texts; 251 is the text of
        // cell 125. An even kCells is needed for this.
        m_counter = m_graphics[kCells + 1].As<TextGraphic>();
        // The first build of the canvas happens here, outside the timing.
        FrameLoop::RunFrame(0.02);
    }

    ~Inventory() { DestroyImmediate(m_canvas->GetGameObject()); }

    // The number differs from the one before, even at the wrap from 999 to 0, so one call after
    // another really changes the text.
    void ChangeOneText() { m_counter->SetText("生命药水 x" + std::to_string(++m_count % 1000)); }

    void InvalidateAll() {
        m_canvas->Batcher().InvalidateContent();
        for (Graphic* graphic : m_graphics) {
            graphic->SetAllDirty();
        }
    }

    int BatchCount() const { return m_canvas->Batcher().BatchCount(); }

private:
    template <class T>
    T& Add(const Component& parent, Vector2 corner) {
        T& graphic = *GameObject::Create()->AddComponent<T>();
        RectTransform& rect = *graphic.GetRectTransform();
        rect.SetParent(parent.GetTransform(), false);
        // With both anchors at zero the offsets are plain distances from one corner of the parent,
        // whatever its size.
        rect.SetAnchorMin(Vector2::Zero());
        rect.SetAnchorMax(Vector2::Zero());
        rect.SetOffsets(corner, corner + kCellSize);
        m_graphics.push_back(&graphic);
        return graphic;
    }

    Handle<Canvas> m_canvas;
    std::vector<Handle<Graphic>> m_graphics;
    Handle<TextGraphic> m_counter;
    int m_count = 0;
};

/// Runs `change` and a whole frame after it, timed on this thread's clock less the GL driver's share. The driver's
/// draws are skipped: they are the same on both sides, and without a GPU they would mostly time the software
/// rasteriser.
template <class Change>
void TimeFrames(benchmark::State& state, Inventory& inventory, Change change) {
    // A static, so the timer is installed once, however many runs follow.
    [[maybe_unused]] static const bool isTimed = (bench::GlTimer::Install(bench::GlTimer::Draws::Skipped), true);
    const int64_t drawsBefore = Graphics::DrawCallCount();
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        const double driverStart = bench::GlTimer::DriverSeconds();
        change();
        FrameLoop::RunFrame(0.02);
        state.SetIterationTime(bench::ThreadSeconds() - start - (bench::GlTimer::DriverSeconds() - driverStart));
    }
    state.counters["batches"] = inventory.BatchCount();
    // Whole-number division: 25 draws over 10 frames show as 2.
    state.counters["draws"] = static_cast<double>((Graphics::DrawCallCount() - drawsBefore) / state.iterations());
}

void OneChange(benchmark::State& state) {
    Inventory inventory;
    TimeFrames(state, inventory, [&] { inventory.ChangeOneText(); });
}

void RebuiltWhole(benchmark::State& state) {
    Inventory inventory;
    TimeFrames(state, inventory, [&] {
        // The same change as in OneChange, so the two sides differ only by InvalidateAll.
        inventory.ChangeOneText();
        inventory.InvalidateAll();
    });
}

const bench::Comparison kOneChange("canvas/one-change", 0.15, OneChange, RebuiltWhole, bench::Clock::Manual);

}  // namespace
