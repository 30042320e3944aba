#pragma once

#include <string>
#include <string_view>

#include "engine/navigation/NavigationMap.h"

namespace test {

/// A scene with a navigation surface. Its floor spans x -10..20 and z -10..10 at height 0. A wall along z = 0 runs
/// from x -10 to 8, so the way round it is on the right. An island spans x 25..31, and a puddle of area "Water" lies
/// round (15, 0, 6).
extern const std::string_view kYardScene;

/// Packs and loads that scene.
void LoadYard();

/// The bytes of a map 100 across round the origin, with a grid of pillars 5 apart.
std::string BakePillarField();
/// The same points each time, inside that field.
engine::Vector3 PointInField(int index);

}  // namespace test
