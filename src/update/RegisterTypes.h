#pragma once

namespace brask::update {

void RegisterTypes();

}  // namespace brask::update
