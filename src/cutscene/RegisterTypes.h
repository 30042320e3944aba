#pragma once

namespace brask::cutscene {

void RegisterTypes();

}  // namespace brask::cutscene
