#pragma once

namespace engine {

class Import;

/// Follows the texture importer: with the option "sprite", a picture also gives a sprite named after its file.
void ImportSprite(Import& import);

/// An ".atlas" file packs pictures into one texture, with a sprite for each (docs/ui.md).
void ImportAtlas(Import& import);

}  // namespace engine
