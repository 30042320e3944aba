#pragma once

#include <string>

namespace engine {

class RectTransform;

/// Makes an object that fills `parent`, on its layer and over its other children.
RectTransform& CreateOverlay(std::string name, RectTransform& parent);

}  // namespace engine
