#pragma once

namespace brask::customise {

void RegisterTypes();

}  // namespace brask::customise
