#pragma once

#include "engine/object/Object.h"

namespace engine {

/// Destroys the object at the end of the frame, or of the one in which `delay` scaled seconds have passed.
/// Null and dead objects are ignored.
void Destroy(Object* object, float delay = 0);

/// Keeps a scene object, or a component's, across scene loads. For one that is not a root it only warns.
void DontDestroyOnLoad(Object* object);

}  // namespace engine
