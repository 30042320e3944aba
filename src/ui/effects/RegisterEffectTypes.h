#pragma once

namespace brask::ui {

void RegisterEffectTypes();

}  // namespace brask::ui
