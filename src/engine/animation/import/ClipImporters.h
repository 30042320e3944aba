#pragma once

namespace engine {

class Import;

/// For ".anim": a clip in JSON (docs/animation.md).
void ImportClip(Import& import);

/// Follows the importer of a model. Adds its animations as clips, and an animator to its root if there are any.
void ImportModelClips(Import& import);

}  // namespace engine
