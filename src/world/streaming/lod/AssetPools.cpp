/*
 * Registers both pools without any fields; the pooling is in their shared template.
 */
#include "world/streaming/lod/AssetPools.h"

namespace Halvar::LOD {

void CombineMeshManager::Describe(engine::ClassBuilder<CombineMeshManager>&) {}

void TextureArrayManager::Describe(engine::ClassBuilder<TextureArrayManager>&) {}

}  // namespace Halvar::LOD
