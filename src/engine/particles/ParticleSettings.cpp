/*
 * Draws the starting places and directions of particles, picks the texture tile for a moment of a
 * particle's life, and registers the fields of the settings records. `Draw` takes a sample from
 * the chosen shape and then stretches its position. The `Describe` functions pair a name with each
 * member and mark all of them with the same flags. A nested record is a single field of
 * `ParticleSettings`; its own `Describe` lists what is inside.
 */
#include "engine/particles/ParticleSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Component.h"

namespace engine {
namespace {

constexpr MemberFlags kOpen = Saved | Scripted;
// With both sides at this limit there are 1,048,576 tiles, which fits an `int` and is exact in a
// `float`.
constexpr int kMostTilesAcross = 1024;

}  // namespace

ParticleShape::Sample ParticleShape::Draw(RandomGenerator& random) const {
    Sample sample = DrawUnscaled(random);
    sample.position = Vector3::Scale(sample.position, scale);
    return sample;
}

ParticleShape::Sample ParticleShape::DrawUnscaled(RandomGenerator& random) const {
    switch (kind) {
        case Kind::Sphere:
        case Kind::Hemisphere: {
            Vector3 direction = random.OnUnitSphere();
            // Folding the lower half up keeps the directions evenly spread, with no need to draw
            // again.
            direction.z = kind == Kind::Hemisphere ? std::abs(direction.z) : direction.z;
            // The cube root spreads places evenly through the volume. Half the radius encloses an
            // eighth of it, and a draw of 0.125 lands exactly at half the radius; without the
            // root, particles would crowd the centre.
            return {direction * (radius * std::cbrt(random.Value())), direction};
        }
        case Kind::Circle: {
            const Vector3 direction(random.OnUnitCircle());
            // The square root does the same for an area: a draw of 0.25 lands at half the radius,
            // which encloses a quarter of the disc.
            return {direction * (radius * std::sqrt(random.Value())), direction};
        }
        case Kind::Box: {
            // The places are centred on the origin, so a side of 4 reaches from -2 to 2. Braces
            // fix the order of the three draws from left to right, which keeps x, y and z the same
            // for the same random sequence.
            const Vector3 place{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
            return {Vector3::Scale(place, boxSize), Vector3::Forward()};
        }
        default: {
            const Vector2 place = random.InsideUnitCircle();
            const float radians = angle * Mathf::kDeg2Rad;
            // The tilt grows with the distance from the axis: the centre flies straight along z
            // and the rim leans by the full `angle`. With 25 degrees, a place halfway out leans by
            // about 13. Inside the rim the vector is shorter than 1, hence the normalizing.
            return {Vector3(place * radius), Vector3(place * std::sin(radians), std::cos(radians)).Normalized()};
        }
    }
}

Vector4 ParticleSheet::UvAt(float lifeFraction) const {
    // At least one tile each way keeps the divisions below from dividing by zero.
    const int across = std::clamp(columns, 1, kMostTilesAcross);
    const int down = std::clamp(rows, 1, kMostTilesAcross);
    const float played = Mathf::Repeat(lifeFraction * cycles, 1);
    // For 4 columns, 2 rows and one cycle, a life fraction of 0.7 gives 5.6 and so tile 5. The
    // clamp keeps the index on the last tile should rounding carry the product up to the tile
    // count.
    const int tile = std::clamp(Mathf::FloorToInt(played * static_cast<float>(across * down)), 0, across * down - 1);
    const Vector2 size(1.0f / static_cast<float>(across), 1.0f / static_cast<float>(down));
    // Tiles count from the top while v grows upwards, so the row is flipped. Tile 5 of 4 by 2 is
    // column 1 of the bottom row, and the result is (0.25, 0, 0.5, 0.5).
    const Vector2 corner(static_cast<float>(tile % across) * size.x,
                         static_cast<float>(down - 1 - tile / across) * size.y);
    return {corner.x, corner.y, corner.x + size.x, corner.y + size.y};
}

void ParticleShape::Describe(ClassBuilder<ParticleShape>& type) {
    // Lists the enumerators by name, so one added to `Kind` has to be added here too.
    BRASK_ENUM(Kind, Cone, Sphere, Hemisphere, Circle, Box);
    type.Field("kind", &ParticleShape::kind, kOpen)
        .Field("radius", &ParticleShape::radius, kOpen)
        .Field("angle", &ParticleShape::angle, kOpen)
        .Field("boxSize", &ParticleShape::boxSize, kOpen)
        .Field("scale", &ParticleShape::scale, kOpen);
}

void ParticleBurst::Describe(ClassBuilder<ParticleBurst>& type) {
    type.Constructor<>().Field("time", &ParticleBurst::time, kOpen).Field("count", &ParticleBurst::count, kOpen);
}

void ParticleSheet::Describe(ClassBuilder<ParticleSheet>& type) {
    type.Field("columns", &ParticleSheet::columns, kOpen)
        .Field("rows", &ParticleSheet::rows, kOpen)
        .Field("cycles", &ParticleSheet::cycles, kOpen);
}

void ParticleCustomData::Describe(ClassBuilder<ParticleCustomData>& type) {
    using C = ParticleCustomData;
    type.Field("enabled", &C::enabled, kOpen)
        .Field("vectorComponentCount1", &C::vectorComponentCount1, kOpen)
        .Field("vectorComponentCount2", &C::vectorComponentCount2, kOpen)
        .Field("constant1", &C::constant1, kOpen)
        .Field("constant2", &C::constant2, kOpen);
}

void ParticleTrigger::Describe(ClassBuilder<ParticleTrigger>& type) {
    type.Field("enabled", &ParticleTrigger::enabled, kOpen).Field("colliders", &ParticleTrigger::colliders, kOpen);
}

void ParticleSettings::Describe(ClassBuilder<ParticleSettings>& type) {
    using S = ParticleSettings;
    // The names are strings of their own, so renaming a member leaves the described name as it
    // was. A new setting needs its own line here to be described.
    type.Field("duration", &S::duration, kOpen)
        .Field("loop", &S::loop, kOpen)
        .Field("startDelay", &S::startDelay, kOpen)
        .Field("playOnAwake", &S::playOnAwake, kOpen)
        .Field("useUnscaledTime", &S::useUnscaledTime, kOpen)
        .Field("worldSpace", &S::worldSpace, kOpen)
        .Field("simulationSpeed", &S::simulationSpeed, kOpen)
        .Field("maxParticles", &S::maxParticles, kOpen)
        .Field("seed", &S::seed, kOpen)
        .Field("emissionEnabled", &S::emissionEnabled, kOpen)
        .Field("rateOverTime", &S::rateOverTime, kOpen)
        .Field("bursts", &S::bursts, kOpen)
        .Field("shape", &S::shape, kOpen)
        .Field("startLifetime", &S::startLifetime, kOpen)
        .Field("startSpeed", &S::startSpeed, kOpen)
        .Field("startSize", &S::startSize, kOpen)
        .Field("startRotation", &S::startRotation, kOpen)
        .Field("startColor", &S::startColor, kOpen)
        .Field("gravityModifier", &S::gravityModifier, kOpen)
        .Field("speedOverLifetime", &S::speedOverLifetime, kOpen)
        .Field("sizeOverLifetime", &S::sizeOverLifetime, kOpen)
        .Field("colorOverLifetime", &S::colorOverLifetime, kOpen)
        .Field("sheet", &S::sheet, kOpen)
        .Field("trigger", &S::trigger, kOpen)
        .Field("customData", &S::customData, kOpen);
}

}  // namespace engine
