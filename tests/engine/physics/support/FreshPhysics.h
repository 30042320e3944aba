#pragma once

#include "tests/engine/scene/support/FreshScene.h"

namespace test {

/// A fresh scene whose physics also has the settings that it had when the first such test began: gravity, which
/// layers meet, whether queries hit triggers and whether the frame loop simulates.
class FreshPhysics : public FreshScene {
public:
    FreshPhysics();
    ~FreshPhysics();
};

}  // namespace test
