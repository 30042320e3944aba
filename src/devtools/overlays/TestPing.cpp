/*
 * Shows the network manager's current ping as large text on each GUI pass, with the text colour
 * picked from the same value that is printed.
 */
#include "devtools/overlays/TestPing.h"

#include "engine/base/Format.h"
#include "engine/device/Screen.h"
#include "engine/gui/Gui.h"
#include "net/NetworkManager.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr int kGoodBelow = 100;
constexpr int kFairBelow = 200;
constexpr int kFontSize = 36;

}  // namespace

// Both limits are exclusive: 99 is green, 100 and 199 are yellow, 200 is red.
Color TestPing::ColorOf(int milliseconds) {
    if (milliseconds < kGoodBelow) {
        return Color::Green();
    }
    return milliseconds < kFairBelow ? Color::Yellow() : Color::Red();
}

void TestPing::OnGUI() {
    const int ping = Net::NetworkManager::Ping;
    GuiStyle style;
    style.fontSize = kFontSize;
    style.textColor = ColorOf(ping);
    const auto width = static_cast<float>(Screen::Width());
    Gui::Label({width * 0.5f, 10, width, 110}, Format("{0}ms", ping), style);
}

void TestPing::Describe(ClassBuilder<TestPing>& type) {
    type.Method("ColorOf", &TestPing::ColorOf, Scripted);
}

}  // namespace BraskClient
