// Smooth noise without textures, from 0 to 1, with one feature to a unit.

float ValueNoise(vec2 place) {
    vec2 cell = floor(place);
    vec2 blend = smoothstep(0.0, 1.0, place - cell);
    uvec2 low = uvec2(ivec2(cell));
    uvec4 corners = (low.x + uvec4(0u, 1u, 0u, 1u)) * 0x9e3779b1u ^ (low.y + uvec4(0u, 0u, 1u, 1u)) * 0x85ebca6bu;
    corners = (corners ^ corners >> 15) * 0x2c1b3c6du;
    vec4 values = vec4(ivec4(corners >> 8)) / 16777216.0;
    vec2 rows = mix(values.xz, values.yw, blend.x);
    return mix(rows.x, rows.y, blend.y);
}

float FractalNoise(vec2 place) {
    // Each octave is turned, so that their grids do not line up.
    const mat2 NEXT_OCTAVE = mat2(1.8, 1.35, -1.35, 1.8);
    float sum = 0.54 * ValueNoise(place);
    place = NEXT_OCTAVE * place;
    sum += 0.27 * ValueNoise(place);
    place = NEXT_OCTAVE * place;
    sum += 0.13 * ValueNoise(place);
    return sum + 0.06 * ValueNoise(NEXT_OCTAVE * place);
}
