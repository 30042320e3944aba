/*
 * Offers functions shaped like the Windows window API on top of the engine's single window. That
 * window has one fixed handle, which EnumWindows and GetForegroundWindow give out and RequireOwn
 * demands back. To find it, a script passes EnumWindCallback to EnumWindows with a process id and
 * then reads `myWindowHandle`.
 */
#include "boot/startup/HostWindow.h"

#include <unistd.h>

#include "core/Define.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/device/Window.h"

using namespace engine;

namespace BraskClient::HostWindow {
namespace {

// The value 0 is left to mean no window, as GetForegroundWindow returns it and CheckWndExisting
// expects it.
constexpr WindowHandle kOwnWindow = 1;
constexpr int kHide = 0;
constexpr double kCheckSeconds = 2;

// Being noreturn lets GetParent and its like end without a return value.
[[noreturn]] void Lack(std::string_view function) {
    throw Error("The function {} cannot be found on this system.", function);
}

void RequireOwn(WindowHandle window, std::string_view function) {
    if (window != kOwnWindow) {
        Lack(function);
    }
}

}  // namespace

void EnumWindows(const Delegate<bool(WindowHandle, int)>& callback, int lParam) {
    if (Window::IsOpen()) {
        // With one window at most there is nothing left to stop, so the callback's answer is
        // ignored.
        callback(kOwnWindow, lParam);
    }
}

bool EnumWindCallback(WindowHandle window, int lParam) {
    int processId = 0;
    GetWindowThreadProcessId(window, processId);
    const bool isOfProcess = processId == lParam;
    if (isOfProcess) {
        myWindowHandle = window;
    }
    // False ends the enumeration once the window is found. For another process id the result is
    // true and `myWindowHandle` stays unchanged.
    return !isOfProcess;
}

int GetWindowThreadProcessId(WindowHandle window, int& lpdwProcessId) {
    RequireOwn(window, "GetWindowThreadProcessId");
    lpdwProcessId = getpid();
    // The window is made by the main thread, whose id is the process's.
    return getpid();
}

WindowHandle GetForegroundWindow() {
    return Window::IsOpen() && Application::IsFocused() ? kOwnWindow : 0;
}

bool IsWindow(WindowHandle window) {
    // A foreign handle throws, so false can only mean that our own window has closed.
    RequireOwn(window, "IsWindow");
    return Window::IsOpen();
}

void SetWindowTextW(WindowHandle window, std::string_view title) {
    RequireOwn(window, "SetWindowTextW");
    Window::SetTitle(title);
}

void ShowWindow(WindowHandle window, int nCmdShow) {
    RequireOwn(window, "ShowWindow");
    // 0 hides the window, 3 shows and maximises it, and any other value just shows it.
    Window::SetVisible(nCmdShow != kHide);
    if (nCmdShow == SW_SHOWMAXIMIZED) {
        Window::Maximize();
    }
}

WindowHandle GetParent(WindowHandle) {
    Lack("GetParent");
}

int GetWindowLong(WindowHandle, int) {
    Lack("GetWindowLong");
}

std::intptr_t GetWindowLongPtr(WindowHandle, int) {
    Lack("GetWindowLongPtr");
}

bool IsWindowEmbedded(WindowHandle) {
    const std::string path = Define::AppContentPath() + "VersionType.txt";
    // The whole text must be equal, so even a trailing newline makes the answer false.
    return Files::IsFile(path) && Files::ReadText(path) == "sn_one";
}

Routine CheckWndExisting(WindowHandle window) {
    // Without a window to watch, the routine ends and the application keeps running.
    if (window == 0) {
        co_return;
    }
    while (IsWindow(window)) {
        // The window is looked at every two seconds, so quitting can lag behind its closing by
        // about that long.
        co_await Seconds(kCheckSeconds);
    }
    Application::Quit();
}

}  // namespace BraskClient::HostWindow
