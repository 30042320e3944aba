#pragma once

#include <string_view>

#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// Where the face editor reports a failed asset load. By design it shows nothing: the loads carry on without the asset.
class ErrorManager {
    BRASK_CLASS(ErrorManager)

public:
    static void ShowErrorDialog(std::string_view text);
};

}  // namespace CharacterCustomize
