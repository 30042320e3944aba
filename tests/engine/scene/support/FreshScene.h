#pragma once

#include <gtest/gtest.h>

namespace test {

/// Destroys every object of every scene, the kept ones too, and ends every routine and timed call, as a client does
/// when it closes. The scenes stay loaded, empty, so that the next test can use them.
void ClearScenes();

/// While it lives, a test sees none of the objects, routines and timed calls that the tests before it in the process
/// left, and the clock's settings that the process started with, in a new empty scene that is the active one; when it
/// goes, it takes its test's own along. Make it a test's first local, or a fixture's first member. The frame count and
/// the clock itself go on: tests compare them with their values at the start.
class FreshScene {
public:
    FreshScene();
    ~FreshScene();
    FreshScene(const FreshScene&) = delete;
    FreshScene& operator=(const FreshScene&) = delete;
};

/// A fixture whose test, its members included, runs in a fresh scene.
class FreshSceneTest : public testing::Test {
private:
    FreshScene m_fresh;
};

}  // namespace test
