// Places a renderer's vertices in the world, whether it is plain, skinned or instanced.

#include "engine/Attributes.glsl"
#include "engine/Common.glsl"

#pragma keywords SKINNED INSTANCING MANY_BONES

// Prefer ObjectToWorld(): a pass that reads either of these two is never drawn instanced.
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform vec4 _LightmapST;
uniform vec4 _LightIndices;  // The object's point and spot lights, strongest first; -1 where there are no more
uniform vec4 _ObjectParams;  // 1 or 0 for each of: receives shadows, shows reflections, has a shadow mask

#ifdef VERTEX

#if defined(SKINNED)
// Each takes a vertex from the bind pose to the world. The driver reads a uniform block at an index that differs
// between vertices much faster than a storage buffer, so a storage buffer holds only a skeleton that outgrows the
// smallest block a device must give (16 KiB, as SkinnedMeshRenderer knows).
#if defined(MANY_BONES)
layout(std430, binding = 7) readonly buffer _Bones {
    mat4 boneMatrices[];
};
#define BONE_COUNT boneMatrices.length()
#else
layout(std140, binding = 0) uniform _Bones {
    mat4 boneMatrices[256];
};
#define BONE_COUNT int(_SkinInfluences.y)
#endif
// The frames of the mesh's blend shapes, shape by shape, and in each the deltas of every vertex: of its position, its
// normal and its tangent.
layout(std430, binding = 6) readonly buffer _BlendShapes {
    vec4 blendShapeDeltas[];
};
uniform vec4 _BlendShapeShares[8];  // How much of each frame is added, four frames to an element
uniform vec4 _BlendShapeLayout;     // x: the frames; y: the mesh's vertices
uniform vec4 _SkinInfluences;       // x: how many of a vertex's bones move it, the strongest first, 0 for all; y: bones
#elif defined(INSTANCING)
layout(std430, binding = 7) readonly buffer _Instances {
    mat4 instanceMatrices[];
};
#endif

// Call it once for a vertex: skinning is not cheap.
mat4 ObjectToWorld() {
#if defined(SKINNED)
    ivec4 bones = clamp(a_bones, 0, BONE_COUNT - 1);
    vec4 weights = a_boneWeights;
    int influences = int(_SkinInfluences.x);
    if (influences > 0 && influences < 4) {
        // The weakest bones drop out, ties going to the later slot, and the rest share the whole weight.
        vec4 kept = vec4(0.0);
        for (int slot = 0; slot < 4; ++slot) {
            int stronger = 0;
            for (int other = 0; other < 4; ++other) {
                if (weights[other] > weights[slot] || (weights[other] == weights[slot] && other < slot)) {
                    ++stronger;
                }
            }
            if (stronger < influences) {
                kept[slot] = weights[slot];
            }
        }
        float sum = kept.x + kept.y + kept.z + kept.w;
        weights = sum > 0.0 ? kept / sum : weights;
    }
    return boneMatrices[bones.x] * weights.x + boneMatrices[bones.y] * weights.y + boneMatrices[bones.z] * weights.z +
           boneMatrices[bones.w] * weights.w;
#elif defined(INSTANCING)
    return instanceMatrices[gl_InstanceID];
#else
    return _ObjectToWorld;
#endif
}

// What the blend shapes move this vertex's position (0), normal (1) or tangent (2) by.
vec3 BlendShapeDelta(int stream) {
    vec3 sum = vec3(0.0);
#if defined(SKINNED)
    int frames = int(_BlendShapeLayout.x);
    int vertices = int(_BlendShapeLayout.y);
    for (int frame = 0; frame < frames; ++frame) {
        float share = _BlendShapeShares[frame / 4][frame % 4];
        if (share != 0.0) {
            sum += share * blendShapeDeltas[(frame * vertices + gl_VertexID) * 3 + stream].xyz;
        }
    }
#endif
    return sum;
}

vec3 WorldPosition(mat4 toWorld) {
    return (toWorld * vec4(a_position + BlendShapeDelta(0), 1.0)).xyz;
}

// By the cofactor matrix, which stays right under uneven scale and needs no inverse.
vec3 WorldNormal(mat4 toWorld) {
    vec3 x = toWorld[0].xyz;
    vec3 y = toWorld[1].xyz;
    vec3 z = toWorld[2].xyz;
    mat3 cofactors = mat3(cross(y, z), cross(z, x), cross(x, y));
    return normalize(cofactors * (a_normal + BlendShapeDelta(1))) * sign(dot(x, cofactors[0]));
}

// The bitangent is cross(normal, tangent.xyz) * tangent.w.
vec4 WorldTangent(mat4 toWorld) {
    return vec4(normalize(mat3(toWorld) * (a_tangent.xyz + BlendShapeDelta(2))),
                a_tangent.w * sign(determinant(mat3(toWorld))));
}

#endif
