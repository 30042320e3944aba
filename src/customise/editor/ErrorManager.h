#pragma once

#include <string_view>

#include "engine/object/ClassBuilder.h"

namespace CharacterCustomize {

/// Where the face editor reports a failed asset load to the user. It shows nothing for now.
class ErrorManager {
    BRASK_CLASS(ErrorManager)

public:
    static void ShowErrorDialog(std::string_view text);
};

}  // namespace CharacterCustomize
