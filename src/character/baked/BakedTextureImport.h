#pragma once

namespace engine {
class Import;
}

/// For NAME_bytes.bytes beside NAME_info.asset: adds the sub-asset "texture", the baked animation texture that those
/// raw half floats make, so that templates can name it. Any other file is left alone.
void ImportBakedAnimationTexture(engine::Import& import);
