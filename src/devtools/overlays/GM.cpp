/*
 * Draws a target's name and health in red while the panel is switched on. Nothing is looked up
 * here: the fields hold whatever was last set, so a script has to refresh the health itself.
 */
#include "devtools/overlays/GM.h"

#include "engine/base/Format.h"
#include "engine/device/Screen.h"
#include "engine/gui/GuiLayout.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr int kFontSize = 40;

}  // namespace

void GM::OnGUI() {
    if (!_isShowTargetInfo) {
        return;
    }
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    GuiStyle style;
    style.fontSize = kFontSize;
    style.textColor = Color::Red();
    // The area starts two thirds across and halfway down, and is a sixth of the width: on 1920 x
    // 1080 it is at (1280, 540), 320 wide and 540 high.
    GuiLayout::BeginArea({width * 2 / 3, height * 0.5f, width / 6, height * 0.5f});
    GuiLayout::Label(TargetName, style);
    GuiLayout::Label("血量：" + Format("{0}", TargetHp), style);
    GuiLayout::EndArea();
}

void GM::Describe(ClassBuilder<GM>& type) {
    type.Field("_isShowTargetInfo", &GM::_isShowTargetInfo, Saved | Scripted)
        .Field("TargetName", &GM::TargetName, Saved | Scripted)
        .Field("TargetHp", &GM::TargetHp, Saved | Scripted)
        .Method("ShowTargetInfo", &GM::ShowTargetInfo, Scripted)
        .Property("Instance", &GM::Instance, Scripted);
}

void GMTest::Describe(ClassBuilder<GMTest>& /*type*/) {}

}  // namespace BraskClient
