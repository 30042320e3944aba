#pragma once

#include "engine/content/DataAsset.h"

#include <string>
#include <vector>

namespace BraskClient {

/// Shader names with their instruction counts, for the developers' tools.
class MWShaderInstructionCount : public engine::DataAsset {
    BRASK_CLASS(MWShaderInstructionCount, engine::DataAsset)

public:
    std::vector<std::string> m_shaderNames;
    std::vector<int> m_instructionCount;
};

}  // namespace BraskClient
