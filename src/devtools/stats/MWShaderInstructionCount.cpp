#include "devtools/stats/MWShaderInstructionCount.h"

namespace BraskClient {

using namespace engine;

void MWShaderInstructionCount::Describe(ClassBuilder<MWShaderInstructionCount>& type) {
    type.Field("m_shaderNames", &MWShaderInstructionCount::m_shaderNames, Saved | Scripted)
        .Field("m_instructionCount", &MWShaderInstructionCount::m_instructionCount, Saved | Scripted);
}

}  // namespace BraskClient
