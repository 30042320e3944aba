#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object/Delegate.h"
#include "engine/scene/Routine.h"

/// The window helpers of the PC client, which a launcher may embed in a window of its own. Only our own window can be
/// reached here: a call about any other, and one that the window layer lacks, throws an error that names the function.
namespace BraskClient::HostWindow {

using WindowHandle = std::intptr_t;

constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int GWL_STYLE = -16;
constexpr int WS_CHILD = 0x40000000;

/// Set by `EnumWindCallback`.
inline WindowHandle myWindowHandle = 0;

/// `callback` returns false to stop.
void EnumWindows(const engine::Delegate<bool(WindowHandle, int)>& callback, int lParam);
/// Finds the window of the process `lParam`.
bool EnumWindCallback(WindowHandle window, int lParam);
/// The thread that made the window, and in `lpdwProcessId` its process.
int GetWindowThreadProcessId(WindowHandle window, int& lpdwProcessId);
WindowHandle GetForegroundWindow();
bool IsWindow(WindowHandle window);
void SetWindowTextW(WindowHandle window, std::string_view title);
void ShowWindow(WindowHandle window, int nCmdShow);
WindowHandle GetParent(WindowHandle window);
int GetWindowLong(WindowHandle window, int nIndex);
std::intptr_t GetWindowLongPtr(WindowHandle window, int nIndex);

/// Whether this is the embedded PC edition. The launcher passes its window, which the answer does not depend on.
bool IsWindowEmbedded(WindowHandle handle);
/// Quits the application once the window has gone.
engine::Routine CheckWndExisting(WindowHandle window);

}  // namespace BraskClient::HostWindow
