// A depth from 0 to 1 in the three colour channels of an 8-bit target, with 24 bits of precision.

vec3 PackDepth(float depth) {
    vec3 digits = fract(min(depth, 0.999999) * vec3(1.0, 255.0, 65025.0));
    return digits - digits.yzz * vec3(1.0 / 255.0, 1.0 / 255.0, 0.0);
}

// White, the clear colour, reads as a little beyond the far plane.
float UnpackDepth(vec3 digits) {
    return dot(digits, vec3(1.0, 1.0 / 255.0, 1.0 / 65025.0));
}
