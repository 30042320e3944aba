#pragma once

namespace brask::object {

void RegisterTypes();

}  // namespace brask::object
