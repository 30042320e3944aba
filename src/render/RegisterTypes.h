#pragma once

namespace brask::render {

void RegisterTypes();

}  // namespace brask::render
