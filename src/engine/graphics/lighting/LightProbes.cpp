#include "engine/graphics/lighting/LightProbes.h"

#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/lighting/LightProbeGroup.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

namespace engine {
namespace {

/// The corners of a tetrahedron and what turns a point into their weights.
struct Tetrahedron {
    std::array<int, 4> corners;
    std::array<double, 9> inverse;  ///< Of the columns corner 0, 1 and 2 less corner 3, by rows.
};

struct Face {
    std::array<int, 3> corners;
};

struct Weights {
    std::array<int, 4> probes = {0, 0, 0, 0};
    std::array<float, 4> weights = {1, 0, 0, 0};
};

/// The tetrahedra of one set of positions and the faces of their hull. Made from the positions alone, so that a
/// worker can make it; the probes' values are read apart, on the main thread.
struct Geometry {
    std::vector<Vector3> positions;
    std::vector<Tetrahedron> tetrahedra;
    std::vector<Face> hull;
    std::string failure;  ///< Why four or more positions make no tetrahedra.
};

using GeometryPointer = std::shared_ptr<const Geometry>;

/// Tetrahedra being made on a worker while the last set stays in use.
struct PendingGeometry {
    std::vector<Vector3> positions;
    std::future<GeometryPointer> result;
};

/// The probes' values as the groups hold them, before they are matched with tetrahedra.
struct Gathered {
    std::vector<Vector3> positions;
    std::vector<SphericalHarmonics> probes;
    std::vector<float> occlusion;
};

struct ProbeSet {
    std::vector<Handle<LightProbeGroup>> groups;
    GeometryPointer geometry = std::make_shared<const Geometry>();  ///< Of the probes in use.
    std::vector<SphericalHarmonics> probes;                         ///< One for each of the geometry's positions.
    std::vector<float> occlusion;                                   ///< One for each of the geometry's positions.
    /// The last tetrahedra made, kept while the probes are away, so that a group that is switched off and on again
    /// costs no new division.
    GeometryPointer built;
    std::optional<PendingGeometry> pending;
    std::uint64_t version = 1;
    std::uint64_t divisions = 0;
    bool isStale = true;
};

ProbeSet& Set() {
    static ProbeSet set;
    return set;
}

constexpr size_t kCorners = 4;             ///< The probes that a tetrahedron joins.
constexpr double kFlatVolume = 1e-9;       ///< Six times the volume of a tetrahedron too flat to divide by.
constexpr double kInsideTolerance = 1e-5;  ///< A weight this far below zero still counts as inside.

Gathered GatherProbes(const std::vector<Handle<LightProbeGroup>>& groups) {
    Gathered gathered;
    for (const Handle<LightProbeGroup> group : groups) {
        const size_t count = group->probePositions.size();
        if (group->bakedProbes.size() != count || (!group->occlusion.empty() && group->occlusion.size() != count)) {
            Log::Error(
                fmt::format("The light probe group \"{}\" has {} positions, {} baked probes and {} occlusion "
                            "values; bake it again. Its probes are left out.",
                            group->GetGameObject()->Name(), count, group->bakedProbes.size(), group->occlusion.size()));
            continue;
        }
        gathered.positions.insert(gathered.positions.end(), group->probePositions.begin(), group->probePositions.end());
        gathered.probes.insert(gathered.probes.end(), group->bakedProbes.begin(), group->bakedProbes.end());
        if (group->occlusion.empty()) {
            gathered.occlusion.insert(gathered.occlusion.end(), count, 1.0f);
        } else {
            gathered.occlusion.insert(gathered.occlusion.end(), group->occlusion.begin(), group->occlusion.end());
        }
    }
    return gathered;
}

std::array<double, 3> Difference(const Vector3& a, const Vector3& b) {
    return {double(a.x) - b.x, double(a.y) - b.y, double(a.z) - b.z};
}

bool Invert(const std::array<std::array<double, 3>, 3>& columns, std::array<double, 9>& inverse) {
    const auto& a = columns[0];
    const auto& b = columns[1];
    const auto& c = columns[2];
    // Rows of the inverse are the cross products of the other two columns over the determinant.
    const std::array<double, 3> bc = {b[1] * c[2] - b[2] * c[1], b[2] * c[0] - b[0] * c[2], b[0] * c[1] - b[1] * c[0]};
    const std::array<double, 3> ca = {c[1] * a[2] - c[2] * a[1], c[2] * a[0] - c[0] * a[2], c[0] * a[1] - c[1] * a[0]};
    const std::array<double, 3> ab = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double determinant = a[0] * bc[0] + a[1] * bc[1] + a[2] * bc[2];
    if (!(std::abs(determinant) > kFlatVolume)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        inverse[i] = bc[i] / determinant;
        inverse[3 + i] = ca[i] / determinant;
        inverse[6 + i] = ab[i] / determinant;
    }
    return true;
}

/// The Delaunay tetrahedra of the positions, as corner indices, or none where they span no volume, with qhull's
/// reason in `failure`. Any thread may call it.
std::vector<std::array<int, 4>> Delaunay(const std::vector<Vector3>& positions, std::string& failure) {
    std::vector<coordT> points;
    points.reserve(positions.size() * 3);
    for (const Vector3& position : positions) {
        points.insert(points.end(), {position.x, position.y, position.z});
    }
    std::vector<std::array<int, 4>> result;
    char* errors = nullptr;
    size_t errorsSize = 0;
    FILE* errorStream = open_memstream(&errors, &errorsSize);
    qhT state;
    qhT* qh = &state;
    qh_zero(qh, errorStream);
    // Triangulated output, and a point at infinity so that probes on one sphere (a box's corners) still divide.
    char options[] = "qhull d Qbb Qt Qz";
    const int failed =
        qh_new_qhull(qh, 3, static_cast<int>(positions.size()), points.data(), False, options, nullptr, errorStream);
    if (!failed) {
        facetT* facet;
        FORALLfacets {
            if (facet->upperdelaunay) {
                continue;
            }
            std::array<int, 4> corners{};
            int count = 0;
            vertexT* vertex;
            vertexT** vertexp;
            FOREACHvertex_(facet->vertices) {
                const int id = qh_pointid(qh, vertex->point);
                if (count < 4 && id >= 0 && id < static_cast<int>(positions.size())) {
                    corners[count] = id;
                }
                ++count;
            }
            if (count == 4 && std::ranges::all_of(corners, [&](int id) { return id >= 0; })) {
                result.push_back(corners);
            }
        }
    }
    qh_freeqhull(qh, !qh_ALL);
    int curlong = 0;
    int totlong = 0;
    qh_memfreeshort(qh, &curlong, &totlong);
    std::fclose(errorStream);
    if (failed) {
        failure = std::string(errors ? errors : "").substr(0, 200);
    }
    std::free(errors);
    return result;
}

/// The tetrahedra of the positions and the faces of their hull. Any thread may call it.
Geometry Divide(std::vector<Vector3> positions) {
    Geometry geometry;
    geometry.positions = std::move(positions);
    const std::vector<Vector3>& at = geometry.positions;
    if (at.size() < kCorners) {
        return geometry;
    }
    std::map<std::array<int, 3>, int> faceUses;
    for (const std::array<int, 4>& corners : Delaunay(at, geometry.failure)) {
        const Vector3& last = at[corners[3]];
        const std::array<std::array<double, 3>, 3> columns = {
            Difference(at[corners[0]], last), Difference(at[corners[1]], last), Difference(at[corners[2]], last)};
        Tetrahedron tetrahedron{corners, {}};
        if (!Invert(columns, tetrahedron.inverse)) {
            continue;
        }
        geometry.tetrahedra.push_back(tetrahedron);
        for (int skipped = 0; skipped < 4; ++skipped) {
            std::array<int, 3> face{};
            for (int i = 0, j = 0; i < 4; ++i) {
                if (i != skipped) {
                    face[j++] = corners[i];
                }
            }
            std::ranges::sort(face);
            ++faceUses[face];
        }
    }
    for (const auto& [face, uses] : faceUses) {
        if (uses == 1) {
            geometry.hull.push_back({face});
        }
    }
    return geometry;
}

/// Exactly equal, unlike `Vector3`'s approximate comparison: tetrahedra made for other positions would blend wrongly.
bool SamePositions(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
    return std::ranges::equal(
        a, b, [](const Vector3& p, const Vector3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; });
}

/// Divides the positions here, as a division that cannot wait for a worker must.
GeometryPointer DivideNow(ProbeSet& set, std::vector<Vector3> positions) {
    if (positions.size() >= kCorners) {
        ++set.divisions;
    }
    return std::make_shared<const Geometry>(Divide(std::move(positions)));
}

/// Starts dividing the positions on a worker, unless that is already under way.
void DivideOnWorker(ProbeSet& set, std::vector<Vector3> positions) {
    if (set.pending && SamePositions(set.pending->positions, positions)) {
        return;
    }
    ++set.divisions;
    std::promise<GeometryPointer> promise;
    set.pending = PendingGeometry{positions, promise.get_future()};
    WorkerPool::Shared().Run([positions = std::move(positions), promise = std::move(promise)]() mutable {
        try {
            promise.set_value(std::make_shared<const Geometry>(Divide(std::move(positions))));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
    });
}

bool IsReady(const PendingGeometry& pending) {
    return pending.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

/// Tetrahedra already made for exactly these positions: those in use, the last made, or a worker's finished ones.
GeometryPointer Reusable(ProbeSet& set, const std::vector<Vector3>& positions) {
    if (set.pending && IsReady(*set.pending)) {
        PendingGeometry pending = std::move(*set.pending);
        set.pending.reset();
        if (SamePositions(pending.positions, positions)) {
            return pending.result.get();
        }
    }
    for (const GeometryPointer& geometry : {set.geometry, set.built}) {
        if (geometry && SamePositions(geometry->positions, positions)) {
            return geometry;
        }
    }
    return nullptr;
}

void Use(ProbeSet& set, GeometryPointer geometry, Gathered gathered) {
    if (geometry != set.geometry) {
        if (!geometry->failure.empty() && geometry != set.built) {
            // Too few probes, or all in one plane: expected for small sets, which fall back to the nearest probe.
            Log::Info(fmt::format("Light probes make no tetrahedra; the nearest probe lights each point. {}",
                                  geometry->failure));
        }
        // Samples taken from the last set are out of date, also where no group has changed since.
        ++set.version;
    }
    if (geometry->positions.size() >= kCorners) {
        set.built = geometry;
    }
    set.geometry = std::move(geometry);
    set.probes = std::move(gathered.probes);
    set.occlusion = std::move(gathered.occlusion);
}

/// The probes in use. New values on probes that have not moved are read again alone. Probes that were added,
/// removed or moved are divided again on a worker while the last set stays in use, unless there is no last set to
/// light with.
ProbeSet& Current() {
    ProbeSet& set = Set();
    if (set.pending && IsReady(*set.pending)) {
        set.isStale = true;
    }
    if (!set.isStale) {
        return set;
    }
    set.isStale = false;
    std::erase_if(set.groups, [](Handle<LightProbeGroup> group) { return !group; });
    Gathered gathered = GatherProbes(set.groups);
    GeometryPointer geometry = Reusable(set, gathered.positions);
    if (!geometry) {
        if (gathered.positions.size() >= kCorners && !set.geometry->positions.empty()) {
            DivideOnWorker(set, std::move(gathered.positions));
            return set;
        }
        set.pending.reset();
        geometry = DivideNow(set, std::move(gathered.positions));
    }
    Use(set, std::move(geometry), std::move(gathered));
    return set;
}

/// As `Current`, and with a division under way finished first.
ProbeSet& Settled() {
    ProbeSet& set = Current();
    if (set.pending) {
        set.pending->result.wait();
        return Current();
    }
    return set;
}

bool WeightsInside(const ProbeSet& set, const Vector3& position, Weights& out) {
    for (const Tetrahedron& tetrahedron : set.geometry->tetrahedra) {
        const std::array<double, 3> d = Difference(position, set.geometry->positions[tetrahedron.corners[3]]);
        const auto& m = tetrahedron.inverse;
        const double b0 = m[0] * d[0] + m[1] * d[1] + m[2] * d[2];
        const double b1 = m[3] * d[0] + m[4] * d[1] + m[5] * d[2];
        const double b2 = m[6] * d[0] + m[7] * d[1] + m[8] * d[2];
        const double b3 = 1 - b0 - b1 - b2;
        if (b0 >= -kInsideTolerance && b1 >= -kInsideTolerance && b2 >= -kInsideTolerance && b3 >= -kInsideTolerance) {
            out.probes = tetrahedron.corners;
            out.weights = {static_cast<float>(std::max(b0, 0.0)), static_cast<float>(std::max(b1, 0.0)),
                           static_cast<float>(std::max(b2, 0.0)), static_cast<float>(std::max(b3, 0.0))};
            return true;
        }
    }
    return false;
}

/// The point of triangle abc nearest to p, as weights of its corners.
std::array<double, 3> NearestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const double d1 = Vector3::Dot(ab, ap);
    const double d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) {
        return {1, 0, 0};
    }
    const Vector3 bp = p - b;
    const double d3 = Vector3::Dot(ab, bp);
    const double d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) {
        return {0, 1, 0};
    }
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        const double v = d1 / (d1 - d3);
        return {1 - v, v, 0};
    }
    const Vector3 cp = p - c;
    const double d5 = Vector3::Dot(ab, cp);
    const double d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) {
        return {0, 0, 1};
    }
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        const double w = d2 / (d2 - d6);
        return {1 - w, 0, w};
    }
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return {0, 1 - w, w};
    }
    const double denominator = va + vb + vc;
    if (!(denominator > 0)) {
        return {1, 0, 0};
    }
    const double v = vb / denominator;
    const double w = vc / denominator;
    return {1 - v - w, v, w};
}

void WeightsOnHull(const ProbeSet& set, const Vector3& position, Weights& out) {
    double nearest = std::numeric_limits<double>::infinity();
    const std::vector<Vector3>& positions = set.geometry->positions;
    for (const Face& face : set.geometry->hull) {
        const Vector3& a = positions[face.corners[0]];
        const Vector3& b = positions[face.corners[1]];
        const Vector3& c = positions[face.corners[2]];
        const std::array<double, 3> w = NearestOnTriangle(position, a, b, c);
        const Vector3 point =
            a * static_cast<float>(w[0]) + b * static_cast<float>(w[1]) + c * static_cast<float>(w[2]);
        const double distance = (point - position).SqrMagnitude();
        if (distance < nearest) {
            nearest = distance;
            out.probes = {face.corners[0], face.corners[1], face.corners[2], face.corners[0]};
            out.weights = {static_cast<float>(w[0]), static_cast<float>(w[1]), static_cast<float>(w[2]), 0};
        }
    }
}

void WeightsOfNearest(const ProbeSet& set, const Vector3& position, Weights& out) {
    double nearest = std::numeric_limits<double>::infinity();
    const std::vector<Vector3>& positions = set.geometry->positions;
    for (size_t i = 0; i < positions.size(); ++i) {
        const double distance = (positions[i] - position).SqrMagnitude();
        if (distance < nearest) {
            nearest = distance;
            out.probes = {static_cast<int>(i), 0, 0, 0};
        }
    }
    out.weights = {1, 0, 0, 0};
}

}  // namespace

bool LightProbes::GetInterpolatedProbe(const Vector3& position, const Renderer*, SphericalHarmonics& probe,
                                       float* occlusion) {
    const ProbeSet& set = Current();
    if (set.geometry->positions.empty()) {
        return false;
    }
    Weights weights;
    if (set.geometry->tetrahedra.empty()) {
        WeightsOfNearest(set, position, weights);
    } else if (!WeightsInside(set, position, weights)) {
        WeightsOnHull(set, position, weights);
    }
    SphericalHarmonics sum{};
    float occluded = 0;
    for (int corner = 0; corner < 4; ++corner) {
        const float weight = weights.weights[corner];
        if (weight == 0) {
            continue;
        }
        const SphericalHarmonics& source = set.probes[weights.probes[corner]];
        for (size_t k = 0; k < sum.coefficients.size(); ++k) {
            sum.coefficients[k] = sum.coefficients[k] + source.coefficients[k] * weight;
        }
        occluded += set.occlusion[weights.probes[corner]] * weight;
    }
    probe = sum;
    if (occlusion) {
        *occlusion = occluded;
    }
    return true;
}

bool LightProbes::HasProbes() {
    return !Current().geometry->positions.empty();
}

std::uint64_t LightProbes::Version() {
    return Set().version;
}

int LightProbes::TetrahedronCount() {
    return static_cast<int>(Settled().geometry->tetrahedra.size());
}

std::uint64_t LightProbes::DivisionCount() {
    return Set().divisions;
}

void LightProbes::Tetrahedralize() {
    Settled();
}

void LightProbes::Add(Handle<LightProbeGroup> group) {
    Set().groups.push_back(group);
    MarkChanged();
}

void LightProbes::Remove(Handle<LightProbeGroup> group) {
    std::erase(Set().groups, group);
    MarkChanged();
}

void LightProbes::MarkChanged() {
    ProbeSet& set = Set();
    set.isStale = true;
    ++set.version;
}

ProbeConstants ProbeConstants::From(const SphericalHarmonics& probe, float occlusion) {
    const auto& s = probe.coefficients;
    ProbeConstants constants;
    constants.occlusion = occlusion;
    for (int c = 0; c < 3; ++c) {
        const auto channel = [&](int k) { return s[k].ToVector4()[c]; };
        constants.values[c] = {channel(3), channel(1), channel(2), channel(0) - channel(6)};
        constants.values[3 + c] = {channel(4), channel(5), 3 * channel(6), channel(7)};
    }
    constants.values[6] = {s[8].r, s[8].g, s[8].b, 1};
    return constants;
}

const std::array<ShaderName, 7>& ProbeConstants::Names() {
    static const std::array<ShaderName, 7> names = {"_SHAr", "_SHAg", "_SHAb", "_SHBr", "_SHBg", "_SHBb", "_SHC"};
    return names;
}

void ProbeConstants::WriteTo(MaterialPropertyBlock& block) const {
    for (size_t i = 0; i < values.size(); ++i) {
        block.SetVector(Names()[i], values[i]);
    }
    static const ShaderName kOcclusion = "_ProbeOcclusion";
    block.SetVector(kOcclusion, {occlusion, 0, 0, 0});
}

namespace {

const std::array<ShaderName, 7>& ArrayNames() {
    static const std::array<ShaderName, 7> names = {"_SHArArray", "_SHAgArray", "_SHAbArray", "_SHBrArray",
                                                    "_SHBgArray", "_SHBbArray", "_SHCArray"};
    return names;
}

const ShaderName& OcclusionArrayName() {
    static const ShaderName name = "_ProbeOcclusionArray";
    return name;
}

}  // namespace

void ProbeConstants::CopySHCoefficientArraysFrom(MaterialPropertyBlock& block,
                                                 std::span<const SphericalHarmonics> probes) {
    std::array<std::vector<Vector4>, 7> arrays;
    for (const SphericalHarmonics& probe : probes) {
        const ProbeConstants constants = From(probe);
        for (size_t i = 0; i < arrays.size(); ++i) {
            arrays[i].push_back(constants.values[i]);
        }
    }
    for (size_t i = 0; i < arrays.size(); ++i) {
        block.SetVectorArray(ArrayNames()[i], arrays[i]);
    }
}

void ProbeConstants::CopyProbeOcclusionArrayFrom(MaterialPropertyBlock& block, std::span<const Vector4> occlusion) {
    block.SetVectorArray(OcclusionArrayName(), occlusion);
}

bool ProbeConstants::ReadInstance(const MaterialPropertyBlock& arrays, int index, MaterialPropertyBlock& block) {
    if (index < 0) {
        return false;
    }
    const auto entry = static_cast<size_t>(index);
    std::array<Vector4, 7> values;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::span<const float> floats = arrays.GetFloatArray(ArrayNames()[i]);
        if (floats.size() < (entry + 1) * 4) {
            return false;
        }
        values[i] = {floats[entry * 4], floats[entry * 4 + 1], floats[entry * 4 + 2], floats[entry * 4 + 3]};
    }
    for (size_t i = 0; i < values.size(); ++i) {
        block.SetVector(Names()[i], values[i]);
    }
    const std::span<const float> occlusion = arrays.GetFloatArray(OcclusionArrayName());
    static const ShaderName kOcclusion = "_ProbeOcclusion";
    block.SetVector(kOcclusion, {occlusion.size() >= (entry + 1) * 4 ? occlusion[entry * 4] : 1, 0, 0, 0});
    return true;
}

}  // namespace engine
