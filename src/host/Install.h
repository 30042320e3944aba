#pragma once

namespace brask::host {

/// Gives the game what a phone would: the activity, the SDKs and the plug-ins. Call it once the application is
/// configured and its settings are loaded. Only Android has them, so on other platforms it does nothing.
void Install();

}  // namespace brask::host
