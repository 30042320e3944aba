#include "engine/math/Lengths.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::Mathf {

float SquareReaching(float length) {
    if (!(length > 0)) {
        // Every root reaches a length of zero or less, and none reaches NaN.
        return length == length ? 0 : kNaN;
    }
    // The rounded square lies within a step or two of the answer; roots rise with their squares.
    float square = length * length;
    while (square > 0 && Sqrt(std::nextafter(square, 0.0f)) >= length) {
        square = std::nextafter(square, 0.0f);
    }
    while (Sqrt(square) < length) {
        square = std::nextafter(square, kInfinity);
    }
    return square;
}

}  // namespace engine::Mathf
