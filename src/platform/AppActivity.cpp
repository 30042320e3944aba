/*
 * Forwards calls by name to the current Android activity, and ends the process either through the
 * Java runtime or through the engine's own quit.
 */
#include "platform/AppActivity.h"

#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"

using namespace engine;

namespace BraskClient::AppActivity {

void SetReportValue(int reportUpValue, int reportDownValue, int reportMultiple) {
    Host::CurrentActivity()->Call("setReportValue", reportUpValue, reportDownValue, reportMultiple);
}

void OpenGameFloatWindow(int x, int y) {
    Host::CurrentActivity()->Call("openGameFloatWindow", x, y);
}

void CloseGameFloatWindow() {
    Host::CurrentActivity()->Call("closeGameFloatWindow");
}

void ForceQuit() {
    constexpr std::string_view kSystemClass = "java.lang.System";
    // The Java class is looked up first because it exists only where a Java runtime does;
    // elsewhere the engine's quit takes over.
    if (Host::HasClass(kSystemClass)) {
        Host::GetClass(kSystemClass)->Call("exit", 0);
    } else {
        Application::Quit();
    }
}

void ForceQuitAndroid() {
    Log::Info("ForceQuitAndroid");
    Log::Info("ForceQuitAndroid kill process");
    Application::Quit();
}

}  // namespace BraskClient::AppActivity
