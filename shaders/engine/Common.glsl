// What the engine sets for each camera and target, and helpers that most shaders need.

uniform mat4 _ViewMatrix;
uniform mat4 _InverseViewMatrix;
uniform mat4 _ProjectionMatrix;
uniform mat4 _ViewProjectionMatrix;
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _ProjectionParams;  // 1, near, far, 1 / far
uniform vec4 _ScreenParams;      // width, height, 1 + 1 / width, 1 + 1 / height
uniform vec4 _ZBufferParams;     // 1 - far / near, far / near, x / far, y / far
uniform float _Orthographic;     // 1 or 0
uniform vec4 _Time;              // t / 20, t, 2 t, 3 t
uniform float _WindowBound;      // 1 while drawing to the window, which does not encode to sRGB

const float PI = 3.14159265;

#define saturate(x) clamp(x, 0.0, 1.0)

vec3 LinearToGamma(vec3 color) {
    color = max(color, 0.0);
    return mix(color * 12.92, 1.055 * pow(color, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, color));
}

vec3 GammaToLinear(vec3 color) {
    color = max(color, 0.0);
    return mix(color / 12.92, pow((color + 0.055) / 1.055, vec3(2.4)), step(0.04045, color));
}

// A linear colour as the bound target wants it.
vec4 EncodeOutput(vec4 color) {
    return _WindowBound > 0.5 ? vec4(LinearToGamma(color.rgb), color.a) : color;
}

vec2 TransformUv(vec2 uv, vec4 scaleOffset) {
    return uv * scaleOffset.xy + scaleOffset.zw;
}

vec4 WorldToClip(vec3 position) {
    return _ViewProjectionMatrix * vec4(position, 1.0);
}

// A depth-buffer value as a distance along the camera's view direction.
float LinearEyeDepth(float depth) {
    if (_Orthographic > 0.5) {
        return mix(_ProjectionParams.y, _ProjectionParams.z, depth);
    }
    return 1.0 / (_ZBufferParams.z * depth + _ZBufferParams.w);
}

// The same, as a fraction of the far distance.
float Linear01Depth(float depth) {
    return LinearEyeDepth(depth) * _ProjectionParams.w;
}
