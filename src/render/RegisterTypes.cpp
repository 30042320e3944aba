#include "render/RegisterTypes.h"

#include "render/pipeline/RegisterPipelineTypes.h"

void brask::render::RegisterTypes() {
    RegisterPipelineTypes();
}
