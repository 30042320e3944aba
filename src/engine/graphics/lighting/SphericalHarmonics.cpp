#include "engine/graphics/lighting/SphericalHarmonics.h"

namespace engine {

SphericalHarmonics SphericalHarmonics::FromGradient(const Color& sky, const Color& equator, const Color& ground) {
    // The parabola in y through the three colours; on the unit sphere yy = 1/3 - (3zz - 1)/6 - (xx - yy)/2.
    const Color curvature = (sky + ground) / 2 - equator;
    SphericalHarmonics light;
    light.coefficients[0] = equator + curvature / 3;
    light.coefficients[1] = (sky - ground) / 2;
    light.coefficients[6] = curvature / -6;
    light.coefficients[8] = curvature / -2;
    return light;
}

void SphericalHarmonics::Describe(ClassBuilder<SphericalHarmonics>& type) {
    type.Constructor<>().Field("coefficients", &SphericalHarmonics::coefficients, Saved | Scripted);
}

}  // namespace engine
