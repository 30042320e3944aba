// The skinning of a crowd member from its baked animation: "_AnimationTex" holds a column for each frame of every
// animation, and four rows for each bone, the rows of the matrix that takes the bone's vertices from the bind pose to
// the model. "_FrameIndex", which each renderer sets for itself, picks the column, from 0 to 1 across the width. The
// including file makes it the vertex stage's way to the world with `VERTEX_TO_WORLD`.

#include "engine/Object.glsl"

#ifdef VERTEX

uniform highp sampler2D _AnimationTex;
uniform vec4 _AnimationTexSize;  // Width and height in texels
uniform float _FrameIndex;

mat4 BakedBone(int column, int bone) {
    int row = clamp(bone, 0, int(_AnimationTexSize.y) / 4 - 1) * 4;
    return transpose(mat4(texelFetch(_AnimationTex, ivec2(column, row), 0),
                          texelFetch(_AnimationTex, ivec2(column, row + 1), 0),
                          texelFetch(_AnimationTex, ivec2(column, row + 2), 0),
                          texelFetch(_AnimationTex, ivec2(column, row + 3), 0)));
}

mat4 BakedToWorld() {
    int width = int(_AnimationTexSize.x);
    int column = clamp(int(floor(_FrameIndex * _AnimationTexSize.x)), 0, max(width - 1, 0));
    mat4 skin = BakedBone(column, a_bones.x) * a_boneWeights.x + BakedBone(column, a_bones.y) * a_boneWeights.y +
                BakedBone(column, a_bones.z) * a_boneWeights.z + BakedBone(column, a_bones.w) * a_boneWeights.w;
    return ObjectToWorld() * skin;
}

#endif

#define VERTEX_TO_WORLD BakedToWorld
