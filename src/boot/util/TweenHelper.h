#pragma once

#include "engine/object/ClassBuilder.h"

namespace BraskClient {

/// Lets scripts start and control tweens with one call each. A starter gives nil for a missing object; it ties its
/// function and table to that object's life, and calls the function with the object when the tween completes.
/// Only scripts call it, so all of it is in its description.
class TweenHelper {
    BRASK_CLASS(TweenHelper)
};

}  // namespace BraskClient
