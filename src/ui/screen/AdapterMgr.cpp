/*
 * Fits the canvas to the screen in `Awake`, and again from `Update` whenever `TrackScreenSize`
 * sees another size. `ScreenChange` picks the axis to follow, then leaves the canvas's other
 * dimension and the background growth in public fields for other components to read.
 */
#include "ui/screen/AdapterMgr.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/device/Screen.h"

using namespace engine;

namespace {

constexpr float kReferenceRatio = 16.0f / 9;
/// What full-screen backgrounds are drawn for, in canvas units.
constexpr Vector2 kBackgroundSize{2340, 1440};

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

bool AdapterMgr::FollowsWidth() {
    return ScreenSize().x / ScreenSize().y <= kReferenceRatio;
}

void AdapterMgr::ScreenChange() {
    const Vector2 screen = ScreenSize();
    const Vector2 reference = m_CanvasScaler->ReferenceResolution();
    Log::Info(Concat("width = ", Screen::Width(), "; height = ", Screen::Height()));
    Log::Info(Concat("ratio = ", kReferenceRatio, "; deviceRatio = ", screen.x / screen.y));

    float growth = 0;
    if (FollowsWidth()) {
        m_CanvasScaler->SetMatchWidthOrHeight(0);
        m_Height = reference.x / screen.x * screen.y;
        growth = m_Height / kBackgroundSize.y;
    } else {
        // For a reference of 1920x1080, a 2400x1080 screen gives a canvas width of 2400 and a
        // growth of 2400 / 2340, about 1.03. `m_Height` is left as it was, so readers must choose
        // the field by `FollowsWidth`.
        m_CanvasScaler->SetMatchWidthOrHeight(1);
        m_Width = reference.y / screen.y * screen.x;
        growth = m_Width / kBackgroundSize.x;
    }
    if (growth > 1) {
        m_Scale = growth;
    }
}

void AdapterMgr::Awake() {
    m_Instance = this;
    if (!m_CanvasScaler) {
        m_CanvasScaler = GetComponent<CanvasScaler>();
    }
    if (m_CanvasScaler && TrackScreenSize()) {
        ScreenChange();
    }
}

void AdapterMgr::Update() {
    // The scaler is tested first: without one the size goes unrecorded, so a scaler assigned later
    // still gets its first pass.
    if (m_CanvasScaler && TrackScreenSize()) {
        ScreenChange();
        Log::Info("-------screen change");
    }
}

bool AdapterMgr::TrackScreenSize() {
    const Vector2 screen = ScreenSize();
    const bool hasChanged = screen.x != m_LastWidth || screen.y != m_LastHeight;
    m_LastWidth = screen.x;
    m_LastHeight = screen.y;
    return hasChanged;
}

void AdapterMgr::Describe(ClassBuilder<AdapterMgr>& type) {
    type.Field("m_CanvasScaler", &AdapterMgr::m_CanvasScaler, Saved).Field("needSec", &AdapterMgr::needSec, Saved);
}
