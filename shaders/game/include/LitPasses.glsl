// All the passes that the pipeline asks of a solid material, besides its forward one. It ends a shader.

#pragma pass ShadowCaster
#pragma tag LightMode ShadowCaster
// A slope needs more bias than a constant gives, as soft shadows compare with the texels around.
#pragma offset 1.5 1
#define SHADOW_CASTER
#include "Silhouette.glsl"

#pragma pass DepthOnly
#pragma tag LightMode DepthOnly
#include "Silhouette.glsl"

#pragma pass DepthOnlySimple
#pragma tag LightMode DepthOnlySimple
#include "Silhouette.glsl"

#pragma pass DepthOnlyPost
#pragma tag LightMode DepthOnlyPost
#include "Silhouette.glsl"

#pragma pass PPExclude
#pragma tag LightMode PPExclude
#pragma zwrite Off
// It must not lose against the depth that its own forward pass wrote.
#pragma offset 0 -2
#pragma stencil ref [_PPExclude] pass Replace writemask 128
#include "Silhouette.glsl"
