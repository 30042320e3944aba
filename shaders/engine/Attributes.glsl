// A mesh's vertex streams. One that the mesh lacks reads as the value beside it. Texture coordinates that a mesh
// was given as pairs read z and w as 0 and 1.

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;       // 0, 0, 1
layout(location = 2) in vec4 a_tangent;      // 1, 0, 0, 1
layout(location = 3) in vec4 a_color;        // 1, 1, 1, 1
layout(location = 4) in vec4 a_uv0;          // 0, 0, 0, 0
layout(location = 5) in vec4 a_uv1;
layout(location = 6) in vec4 a_uv2;
layout(location = 7) in vec4 a_uv3;
layout(location = 8) in vec4 a_boneWeights;  // 1, 0, 0, 0
layout(location = 9) in ivec4 a_bones;       // 0, 0, 0, 0
#endif
