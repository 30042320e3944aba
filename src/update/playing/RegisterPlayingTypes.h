#pragma once

namespace brask::update {

/// Download while playing, and its ties to the asset depot.
void RegisterPlayingTypes();

}  // namespace brask::update
