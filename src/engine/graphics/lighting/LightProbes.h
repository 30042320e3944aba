#pragma once

#include "engine/graphics/ShaderName.h"
#include "engine/graphics/lighting/SphericalHarmonics.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/object/Handle.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class LightProbeGroup;
class MaterialPropertyBlock;
class Renderer;

/// The light probes of all enabled `LightProbeGroup`s, joined into tetrahedra, and the light they give at a point.
/// A point inside the tetrahedra blends the four corners of the one that holds it; a point outside them blends the
/// three corners of the nearest face of their hull. With fewer than four probes, or all in one plane, the nearest
/// probe alone gives the light. After a group changes, the next query reads the probes again: new values on probes
/// that have not moved take effect at once, while probes added, removed or moved are joined into new tetrahedra on a
/// worker, the last set lighting until they are ready (or at once, where there is no last set). Main thread only.
class LightProbes {
public:
    /// The probes' light at `position`, or false with `probe` and `occlusion` untouched where there are no probes.
    /// `renderer` may be null; it is there so that a renderer's own setting can later choose its probes.
    static bool GetInterpolatedProbe(const Vector3& position, const Renderer* renderer, SphericalHarmonics& probe,
                                     float* occlusion = nullptr);
    static bool HasProbes();
    /// Grows whenever the set of probes changes, so that a cached sample can tell that it is out of date.
    static std::uint64_t Version();
    /// How many tetrahedra the probes make; builds them if needed, and waits for those being built.
    static int TetrahedronCount();
    /// Builds the tetrahedra now, in place of at the next query, and waits for those being built.
    static void Tetrahedralize();
    /// How many times sets of four or more probes have been joined into tetrahedra, here or on a worker.
    static std::uint64_t DivisionCount();

    /// For `LightProbeGroup`.
    static void Add(Handle<LightProbeGroup> group);
    static void Remove(Handle<LightProbeGroup> group);
    static void MarkChanged();
};

/// The constants that a renderer's shaders read in place of the scene's ambient probe, in the form that the
/// lit shaders evaluate: channel c at unit normal n is A_c · (n, 1) + B_c · (xy, yz, zz, zx) + C_c · (xx - yy).
/// C's fourth component is 1, which tells the shaders that the constants are set.
struct ProbeConstants {
    std::array<Vector4, 7> values;  ///< A red, A green, A blue, B red, B green, B blue, C.
    /// The probes' occlusion, as "_ProbeOcclusion".x, by which the lit shaders dim the main light.
    float occlusion = 1;

    static ProbeConstants From(const SphericalHarmonics& probe, float occlusion = 1);
    /// The constants of many renderers, in per-instance arrays: renderer i with `Renderer::SetProbeInstance(i)` and
    /// custom-provided probes reads entry i of each. The arrays are named as `Names` with "Array" added, and
    /// "_ProbeOcclusionArray", whose x is the occlusion.
    static void CopySHCoefficientArraysFrom(MaterialPropertyBlock& block, std::span<const SphericalHarmonics> probes);
    static void CopyProbeOcclusionArrayFrom(MaterialPropertyBlock& block, std::span<const Vector4> occlusion);
    /// Entry `index` of the arrays into `block`, as one renderer's constants; false where the arrays lack it.
    static bool ReadInstance(const MaterialPropertyBlock& arrays, int index, MaterialPropertyBlock& block);
    /// "_SHAr", "_SHAg", "_SHAb", "_SHBr", "_SHBg", "_SHBb" and "_SHC", in the order of `values`.
    static const std::array<ShaderName, 7>& Names();
    void WriteTo(MaterialPropertyBlock& block) const;
};

}  // namespace engine
