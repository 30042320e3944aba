#pragma once

namespace brask::skill {

void RegisterTypes();

}  // namespace brask::skill
