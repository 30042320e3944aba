#pragma once

#include "engine/scene/Transform.h"

#include <string_view>

namespace Halvar::SRP {

struct TransformUtil {
    /// Searches the active objects of the active scene, breadth first. Null when none has the name.
    static engine::Handle<engine::Transform> RecvFindActiveTransform(std::string_view name);
};

}  // namespace Halvar::SRP
