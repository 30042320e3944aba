#pragma once

/// The order of the late step: each correction works on the pose that the one before has left.
namespace LateOrder {

constexpr int kBoneLock = 100;
constexpr int kAim = 110;
constexpr int kLookAt = 200;
constexpr int kSway = 300;

}  // namespace LateOrder
