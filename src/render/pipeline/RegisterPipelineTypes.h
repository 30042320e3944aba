#pragma once

namespace brask::render {

void RegisterPipelineTypes();

}  // namespace brask::render
