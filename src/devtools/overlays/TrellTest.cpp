/*
 * Keeps a small panel of debug switches that F11 or a tap gesture opens. Update turns input into
 * either the open flag or calls of CountTap, which carries the gesture's progress in cheatCnt from
 * tap to tap; OnGUI draws the two buttons while the flag is set. The flags are static, so all
 * instances share them.
 */
#include "devtools/overlays/TrellTest.h"

#include "engine/base/Format.h"
#include "engine/base/Settings.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/scene/Destroy.h"

namespace BraskClient {

using namespace engine;

namespace {

enum class Corner { None, TopLeft, TopRight };

// The y axis runs upwards, so the top corners have the large y values. With a share of 0.15 on a
// 1000 by 800 screen, a tap needs y of at least 680, and x up to 150 or from 850.
Corner CornerOf(Vector2 position) {
    const float share = Settings::GetFloat("devtools.trellCorner", 0.15f);
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    if (position.y < height * (1 - share)) {
        return Corner::None;
    }
    if (position.x <= width * share) {
        return Corner::TopLeft;
    }
    return position.x >= width * (1 - share) ? Corner::TopRight : Corner::None;
}

}  // namespace

void TrellTest::Awake() {
    DontDestroyOnLoad(GetGameObject());
}

void TrellTest::Update() {
    if (Input::GetKeyDown(KeyCode::F11)) {
        EnabledCheat = true;
        cheatCnt = 0;
    }
    for (const Touch& touch : Input::Touches()) {
        // Only the start of a touch counts, so a finger held down for many frames is one tap.
        if (touch.phase == TouchPhase::Began) {
            CountTap(touch.position);
        }
    }
}

void TrellTest::CountTap(Vector2 position) {
    const int needed = Settings::GetInt("devtools.trellTaps", 5);
    switch (CornerOf(position)) {
        case Corner::TopLeft:
            ++cheatCnt;
            return;
        case Corner::TopRight:
            if (cheatCnt >= needed) {
                EnabledCheat = true;
            }
            break;
        case Corner::None:
            break;
    }
    // Reached by a tap anywhere but the top left, which returns earlier. A stray tap therefore
    // restarts the count.
    cheatCnt = 0;
}

void TrellTest::OnGUI() {
    if (!EnabledCheat) {
        return;
    }
    if (Gui::Button({static_cast<float>(Screen::Width()) / 2 - 50, 0, 100, 100}, "TrellTest Close")) {
        EnabledCheat = false;
    }
    if (Gui::Button({100, 0, 150, 100}, "深度回写关闭:" + Format("{0}", EnableDontCare))) {
        EnableDontCare = !EnableDontCare;
    }
}

void TrellTest::Describe(ClassBuilder<TrellTest>& type) {
    type.Field("EnabledCheat", &EnabledCheat, Scripted)
        .Field("EnableDontCare", &EnableDontCare, Scripted)
        .Field("cheatCnt", &TrellTest::cheatCnt, Saved | Scripted)
        .Method("CountTap", &TrellTest::CountTap, Scripted);
}

}  // namespace BraskClient
