#pragma once

namespace brask::net {

void RegisterTypes();

}  // namespace brask::net
