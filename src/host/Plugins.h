#pragma once

namespace brask::host {

/// The small classes beside the activity: the system's own, the memory helper, the message security plug-in, the
/// performance-monitoring SDK and the photo gallery. The small-package SDK is not among them, as this package is whole.
void DefinePlugins();

}  // namespace brask::host
