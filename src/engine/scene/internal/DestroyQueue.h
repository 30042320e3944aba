#pragma once

namespace engine {

/// Destroys what `Destroy` was given and is due, and whatever that destroys in turn.
void DestroyDueObjects();

}  // namespace engine
