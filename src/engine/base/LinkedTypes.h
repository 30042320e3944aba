#pragma once

namespace brask {

/// Calls `RegisterTypes` of every folder that this program links, lowest first. Call it once, at the start of `main`.
/// The build writes its body for each program (cmake/Folders.cmake).
void RegisterLinkedTypes();

}  // namespace brask
