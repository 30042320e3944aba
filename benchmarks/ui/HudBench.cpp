/*
 * Compares 1,000 name plates drawn by the GpuHud classes with the same plates built from canvas
 * graphics. Both sides make their plates once, from the same Art, and then hand TimeFrames a step
 * that changes every bar and every position. NameOf, PlaceOf and FillOf give both sides equal
 * content for a given plate and frame. TimeFrames runs the remaining phases of the frame and
 * reports the thread's CPU time without the GL driver's part. Each side takes its objects down at
 * the end, because the library may call it several times in one process.
 */
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "benchmarks/support/GlTimer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/text/DistanceFieldFont.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/graphics/support/Stage.h"
#include "ui/hud/GpuHudAsset.h"
#include "ui/hud/GpuHudDataAccessor.h"
#include "ui/hud/GpuHudManagerPool.h"
#include "ui/hud/GpuHudSettings.h"
#include "ui/hud/GpuHudStyleDataAccessor.h"
#include "ui/hud/GpuHudStyles.h"
#include "ui/hud/GpuHudUtils.h"

using namespace engine;
using namespace GpuHud;

namespace {

constexpr int kPlates = 1000;
constexpr int kColumns = 40;
constexpr float kSpacing = 3;

std::string NameOf(int plate) {
    return "骑士" + std::to_string(plate);
}

// Sets the plates in rows of 40 and shifts them all a little further right in each frame, back to
// the start every tenth. Plate 83 in frame 12 stands in column 3 and row 2, at x = 9 + 0.2 and y =
// 6. The shift changes with every frame, so no plate ever rests.
Vector3 PlaceOf(int plate, int frame) {
    return {static_cast<float>(plate % kColumns) * kSpacing + static_cast<float>(frame % 10) * 0.1f,
            static_cast<float>(plate / kColumns) * kSpacing, 10};
}

// Gives 0 to 0.99 in steps of a hundredth: plate 30 in frame 80 has 110 % 100 = 10, so 0.1.
float FillOf(int plate, int frame) {
    return static_cast<float>((plate + frame) % 100) / 100;
}

/// What both sides draw with: an icon, a bar background and a bar fill on one texture.
struct Art {
    // Runs after all the members below are made, in the order they are declared.
    Art() { atlas->Apply(); }
    // Comes first, so the stage is there before the texture and the sprites, and goes after them.
    test::Stage stage{256, 256};
    // Wide enough for three cells of 4 by 4, which the sprites below take at x = 0, 4 and 8.
    Handle<Texture2D> atlas = CreateObject<Texture2D>(12, 4, TextureFormat::RGBA32, false);
    Handle<Sprite> icon = Sprite::Create(*atlas, {0, 0, 4, 4});
    Handle<Sprite> background = Sprite::Create(*atlas, {4, 0, 4, 4});
    Handle<Sprite> bar = Sprite::Create(*atlas, {8, 0, 4, 4});
};

/// Times each frame, the step that moves the plates and the frame's draws, on this thread's clock less the GL
/// driver's share. The driver's draws are skipped, as the software driver would shade them on this thread.
template <class Step>
void TimeFrames(benchmark::State& state, Step&& step) {
    // Installs the wrappers before the first clock reading. The static belongs to one
    // instantiation, and each side passes a lambda of its own type, so a process that runs both
    // sides installs them twice. The second time only sets the same wrappers again.
    [[maybe_unused]] static const bool isTimed = (bench::GlTimer::Install(bench::GlTimer::Draws::Skipped), true);
    const int64_t drawsBefore = Graphics::DrawCallCount();
    int frame = 0;
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        const double driverStart = bench::GlTimer::DriverSeconds();
        step(++frame);
        // The step has already run LateUpdate and Canvas, so these phases complete the frame.
        for (const Phase phase : {Phase::Render, Phase::Present, Phase::Destruction}) {
            FrameLoop::RunPhase(phase);
        }
        // Takes the driver's share out of the thread's time: 5 ms in all with 2 ms in the driver
        // is reported as 3 ms. The library uses this value because the comparison is registered
        // with the manual clock.
        state.SetIterationTime(bench::ThreadSeconds() - start - (bench::GlTimer::DriverSeconds() - driverStart));
    }
    // Draws per frame by integer division, so 1,005 draws in 100 frames show as 10. The count is
    // the engine's own and not the driver's.
    state.counters["draws"] = static_cast<double>((Graphics::DrawCallCount() - drawsBefore) / state.iterations());
}

void HudPlates(benchmark::State& state) {
    Art art;
    test::PackedContent fonts;
    DistanceFieldFont& font = fonts.Add("Hud.asset", R"({"class": "DistanceFieldFont", "pointSize": 32})", "hud_font")
                                  .Load<DistanceFieldFont>("Hud.asset");
    const Handle<GpuHudSettings> settings = CreateObject<GpuHudSettings>();
    settings->mesh = &Mesh::Primitive(PrimitiveType::Quad);
    settings->ImageStyleMaterial = &test::Stage::Solid(Color::White());
    settings->TextStyleMaterial = &test::Stage::Solid(Color::White());
    settings->HealthBarStyleMaterial = &test::Stage::Solid(Color::White());
    // Set before the first plate is made and cleared at the end, so each call of this function
    // works with its own settings.
    GpuHudSettings::m_Instance = settings;

    const Handle<GpuHudAsset> asset = CreateObject<GpuHudAsset>();
    auto image = std::make_shared<GpuHudImageStyleAsset>();
    image->m_Name = "icon";
    image->m_ShaderOriginData = {{.Position = {-0.8f, 0, 0}, .Size = {0.3f, 0.3f}}};
    image->m_Sprites = {art.icon};
    auto text = std::make_shared<GpuHudTextStyleAsset>();
    // The names "name" and "hp" are the keys by which the plates look up their styles below.
    text->m_Name = "name";
    text->m_ShaderOriginData = {{.Position = {0, 0.3f, 0, 0}, .Size = {0, 0.4f}, .FaceColor = Color::White()}};
    // Only a start value, as each plate is given its own name further down.
    text->m_Texts = {""};
    text->m_FontAssets = {&font};
    auto healthBar = std::make_shared<GpuHudHealthBarStyleAsset>();
    healthBar->m_Name = "hp";
    healthBar->m_ShaderOriginData = {
        {.UVRectBg = GpuHudUtils::GetUVRect(art.background), .UVRectBar = GpuHudUtils::GetUVRect(art.bar)}};
    healthBar->m_UVRect2Z = GpuHudUtils::GetUVRect(art.bar).z;
    asset->m_ImageAssetList = {image};
    asset->m_TextAssetList = {text};
    asset->m_HealthBarAssetList = {healthBar};

    std::vector<std::shared_ptr<GpuHudDataAccessor>> plates;
    std::vector<std::shared_ptr<GpuHudHealthBarAccessor>> bars;
    for (int plate = 0; plate < kPlates; ++plate) {
        plates.push_back(GpuHudDataAccessor::New(asset));
        plates.back()->GetStyle<GpuHudTextStyleAccessor>("name")->Text(NameOf(plate));
        // Kept so that the timed loop does not look the style up by its name.
        bars.push_back(plates.back()->GetStyle<GpuHudHealthBarAccessor>("hp"));
        plates.back()->SetOnScreen();
    }
    TimeFrames(state, [&](int frame) {
        for (int plate = 0; plate < kPlates; ++plate) {
            bars[plate]->Percent = FillOf(plate, frame);
            plates[plate]->Position(PlaceOf(plate, frame));
            plates[plate]->RefreshPosition();
        }
        FrameLoop::RunPhase(Phase::LateUpdate);
        FrameLoop::RunPhase(Phase::Canvas);
    });
    // The accessors let go of the plates before the manager's object is destroyed, and the
    // settings go last.
    plates.clear();
    bars.clear();
    DestroyImmediate(GpuHudManagerPool::m_Instance->GetGameObject());
    GpuHudSettings::m_Instance = {};
}

struct CanvasPlate {
    Handle<RectTransform> root;
    Handle<Image> fill;
};

// Adds a graphic that covers `area`, measured from the parent's centre. Both anchors sit at the
// middle, so the parent's size has no influence. The icon's area {-0.95, -0.15, 0.3, 0.3} reaches
// from (-0.95, -0.15) to (-0.65, 0.15). Its centre is (-0.8, 0), the position and size that
// HudPlates gives its icon.
template <class T>
T& AddGraphic(const Handle<Transform>& parent, const Rect& area) {
    T& graphic = *GameObject::Create()->AddComponent<T>();
    RectTransform& rect = *graphic.GetRectTransform();
    rect.SetParent(parent, false);
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetOffsets(area.Min(), area.Max());
    return graphic;
}

/// The same plates under one world canvas, as the plates' common root holds them.
void CanvasPlates(benchmark::State& state) {
    Art art;
    const Handle<Canvas> canvas = GameObject::Create()->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    std::vector<CanvasPlate> plates;
    for (int plate = 0; plate < kPlates; ++plate) {
        const Handle<RectTransform> root = GameObject::Create()->AddComponent<RectTransform>();
        root->SetParent(canvas->GetTransform(), false);
        AddGraphic<Image>(root, {-0.95f, -0.15f, 0.3f, 0.3f}).SetSprite(art.icon);
        AddGraphic<TextGraphic>(root, {-1, 0.3f, 2, 0.4f}).SetText(NameOf(plate));
        AddGraphic<Image>(root, {-0.5f, -0.06f, 1, 0.12f}).SetSprite(art.background);
        // Covers the same area as the background and is added after it.
        Image& fill = AddGraphic<Image>(root, {-0.5f, -0.06f, 1, 0.12f});
        fill.SetSprite(art.bar);
        fill.SetType(Image::Type::Filled);
        plates.push_back({root, &fill});
    }
    TimeFrames(state, [&](int frame) {
        for (int plate = 0; plate < kPlates; ++plate) {
            plates[plate].fill->SetFillAmount(FillOf(plate, frame));
            // Moving the root carries its four graphics along, so one call per plate is enough.
            plates[plate].root->SetPosition(PlaceOf(plate, frame));
        }
        FrameLoop::RunPhase(Phase::LateUpdate);
        FrameLoop::RunPhase(Phase::Canvas);
    });
    // All the plates hang below the canvas, so its object is the only one destroyed here.
    DestroyImmediate(canvas->GetGameObject());
}

// The manual clock is required, since TimeFrames reports its times through SetIterationTime. A
// ratio of 0.8 means that our side takes four fifths of the canvas's time.
const bench::Comparison kHud("ui/hud", 0.8, HudPlates, CanvasPlates, bench::Clock::Manual);

}  // namespace
