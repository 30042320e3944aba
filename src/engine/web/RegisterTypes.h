#pragma once

namespace brask::web {

void RegisterTypes();

}  // namespace brask::web
