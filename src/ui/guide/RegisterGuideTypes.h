#pragma once

namespace brask::ui {

void RegisterGuideTypes();

}  // namespace brask::ui
