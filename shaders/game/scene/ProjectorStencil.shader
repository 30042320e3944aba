// Marks with "PROJSRP_StencilRef" the pixels whose opaque surface lies inside a projector's frustum, drawn as its mesh:
// first where its back faces lie behind the surface, then clearing where its front faces do too.
#pragma shader "Hidden/Halvar/ProjectorStencil"
#pragma property float PROJSRP_StencilRef 1
#pragma property float PROJSRP_StencilMask 1

#include "engine/Object.glsl"

#pragma colormask 0
#pragma zwrite Off

#pragma pass Back
#pragma cull Front
#pragma ztest GreaterEqual
#pragma stencil ref [PROJSRP_StencilRef] comp Always pass Replace writemask [PROJSRP_StencilMask]

#ifdef VERTEX
void main() {
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
void main() {
}
#endif

#pragma pass Front
#pragma cull Back
#pragma ztest Greater
#pragma stencil comp Always pass Zero writemask [PROJSRP_StencilMask]

#ifdef VERTEX
void main() {
    gl_Position = WorldToClip(WorldPosition(ObjectToWorld()));
}
#else
void main() {
}
#endif
