#pragma once

namespace brask::devtools {

void RegisterTypes();

}  // namespace brask::devtools
