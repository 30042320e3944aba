#pragma once

namespace brask::script {

void RegisterTypes();

}  // namespace brask::script
