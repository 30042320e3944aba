#pragma once

namespace engine::Mathf {

/// The least square whose `Sqrt` reaches `length`: for any float `square`, `square >= SquareReaching(length)` says
/// what `Sqrt(square) >= length` says, so that a length can be tested against a limit without the root.
float SquareReaching(float length);

}  // namespace engine::Mathf
