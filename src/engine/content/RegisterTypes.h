#pragma once

namespace brask::content {

void RegisterTypes();

}  // namespace brask::content
