#pragma once

namespace brask::assets {

void RegisterTypes();

}  // namespace brask::assets
