#pragma once

namespace brask::physics {

/// Registers the folder's classes, and attaches the simulation to the frame's fixed steps.
void RegisterTypes();

}  // namespace brask::physics
