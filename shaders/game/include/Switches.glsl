// The pipeline's switches are floats: 0 for on and 10 for off.

uniform float _Disable_Shadow;
uniform float _Disable_Uniq_Shadow;
uniform float _Disable_Depth;

bool IsOn(float disable) {
    return disable < 5.0;
}
