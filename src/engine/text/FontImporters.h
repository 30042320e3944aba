#pragma once

namespace engine {

class Import;

/// A ".ttf", ".ttc" or ".otf" file gives an `OutlineFont`. Option: "fontSize".
void ImportOutlineFont(Import& import);

/// A ".fnt" file, the text form of a bitmap font's description with one page, gives a `BitmapFont`.
void ImportBitmapFont(Import& import);

}  // namespace engine
