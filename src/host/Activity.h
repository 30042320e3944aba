#pragma once

#include <memory>

#include "host/Phone.h"

namespace brask::host {

/// The app's activity. Storage, memory, battery, packaged files and the clipboard are the machine's own; the
/// other facts are settings below "device". What needs a phone's screens is noted in the `Transcript`, and what needs a
/// service that is missing fails.
void DefineActivity(const std::shared_ptr<Phone>& phone);

}  // namespace brask::host
