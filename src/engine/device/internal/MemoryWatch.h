#pragma once

namespace engine {

/// Raises `Application::LowMemory` when the memory that the system has left falls below a twentieth of the whole, as a
/// phone's system warns its apps. A desktop's window never sends that warning. The frame loop calls it; it looks at
/// most once a second, and raises the event once each time the memory runs low.
void WatchMemory();

}  // namespace engine
