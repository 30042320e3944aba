#pragma once

#include "engine/device/HostObject.h"

namespace brask::host {

/// Native plug-ins as a phone's app carries them: "lib" + name + ".so" in the setting "host.pluginFolder", by default
/// the program's own folder, each opened on first use and kept for the life of the process. The activity's
/// "getNativeLibraryDir" names the folder of the app's native libraries: on a phone, where the installer put them; here
/// the setting "device.nativeLibraryDir", by default the folder of the loaded Lua VM library.
void DefineNativeLibraries(engine::HostObject& activity);

}  // namespace brask::host
