#pragma once

#include "engine/object/Handle.h"
#include "engine/object/Object.h"

#include <string>
#include <vector>

namespace engine {

class Shader;

struct ShaderVariant {
    BRASK_RECORD(ShaderVariant)

    Handle<Shader> shader;
    std::string pass;  ///< A pass's "LightMode" or its name. Empty for all passes.
    std::vector<std::string> keywords;
};

/// Variants to compile ahead of time, so that their first draw does not stall a frame.
class ShaderVariantCollection : public Object {
    BRASK_CLASS(ShaderVariantCollection, Object)

public:
    void Add(ShaderVariant variant);
    int VariantCount() const { return static_cast<int>(m_variants.size()); }
    bool IsWarmedUp() const { return m_isWarmedUp; }
    void WarmUp();

private:
    std::vector<ShaderVariant> m_variants;
    bool m_isWarmedUp = false;
};

}  // namespace engine
