/*
 * Builds one `MeshData` from the primitives of a glTF mesh. `ReadGltfMesh` creates the blend
 * shapes first, then reads each primitive into a part of its own, appends it and adds its morph
 * deltas behind those of the earlier primitives. Positions, normals, tangents, deltas and bind
 * poses are mirrored in x, and `Triangulate` reverses the winding to match, so these have to
 * change together. Data that cannot be used throws, while a missing UV set is filled from the
 * other one with a warning.
 */
#include "engine/graphics/import/internal/GltfMeshes.h"

#include "engine/base/Log.h"
#include "engine/graphics/import/internal/GltfMaterials.h"

#include <numeric>

namespace engine {
namespace {

using Attributes = std::map<std::string, int>;

/// Empty when the attribute is absent.
template <class T>
std::vector<T> ReadAttribute(const GltfFile& file, const Attributes& attributes, const std::string& name) {
    const auto found = attributes.find(name);
    return found == attributes.end() ? std::vector<T>() : file.Read<T>(found->second);
}

std::vector<Vector3> ReadMirrored(const GltfFile& file, const Attributes& attributes, const std::string& name) {
    std::vector<Vector3> vectors = ReadAttribute<Vector3>(file, attributes, name);
    for (Vector3& vector : vectors) {
        vector = Mirrored(vector);
    }
    return vectors;
}

std::vector<Vector3> ReadNormals(const GltfFile& file, const Attributes& attributes) {
    constexpr float kLengthTolerance = 0.05f;
    const std::vector<Vector3> normals = ReadMirrored(file, attributes, "NORMAL");
    for (const Vector3& normal : normals) {
        // Lengths from about 0.95 to 1.05 pass and are kept as they are. Morph deltas are read
        // without this test, since they are differences and need no unit length.
        if (Mathf::Abs(normal.Magnitude() - 1) > kLengthTolerance) {
            throw Error("A normal has the length {}, not 1.", normal.Magnitude());
        }
    }
    return normals;
}

std::vector<Color> ReadColors(const GltfFile& file, const Attributes& attributes) {
    const auto found = attributes.find("COLOR_0");
    // Three-component colours need a read of their own, as `Read` demands the exact number of
    // components.
    if (found == attributes.end() || file.ComponentsOf(found->second) == 4) {
        return ReadAttribute<Color>(file, attributes, "COLOR_0");
    }
    std::vector<Color> colors;
    for (const Vector3& color : file.Read<Vector3>(found->second)) {
        colors.emplace_back(color.x, color.y, color.z);
    }
    return colors;
}

BoneWeight MakeBoneWeight(const Vector4& joints, const Vector4& weights, size_t boneCount) {
    std::array order = {0, 1, 2, 3};
    // Slots are sorted by weight, heaviest first, and equal ones keep the file's order. Joints (4,
    // 0, 7, 0) with weights (0.2, 0, 0.6, 0) total 0.8 and give bones 7 and 4 with weights 0.75
    // and 0.25.
    std::ranges::stable_sort(order, std::greater(), [&](int slot) { return weights[slot]; });
    const float total = Vector4::Dot(weights, Vector4::One());
    BoneWeight result = {{1}};
    // Stops at the first weight that is not positive, so the joint of an unused slot is not
    // checked and may be anything. Without a positive total, the starting value of `result`
    // stands.
    for (int i = 0; i < 4 && total > 0 && weights[order[i]] > 0; ++i) {
        result.weights[i] = weights[order[i]] / total;
        result.bones[i] = Mathf::ToInt(joints[order[i]]);
        if (static_cast<size_t>(result.bones[i]) >= boneCount) {
            throw Error("A vertex follows joint {}, and its skin has {}.", result.bones[i], boneCount);
        }
    }
    return result;
}

std::vector<BoneWeight> ReadBoneWeights(const GltfFile& file, const Attributes& attributes, size_t boneCount) {
    const std::vector<Vector4> joints = ReadAttribute<Vector4>(file, attributes, "JOINTS_0");
    const std::vector<Vector4> weights = ReadAttribute<Vector4>(file, attributes, "WEIGHTS_0");
    if (joints.empty() || joints.size() != weights.size()) {
        throw Error("A skinned mesh needs JOINTS_0 and WEIGHTS_0 for every vertex.");
    }
    std::vector<BoneWeight> result;
    for (size_t i = 0; i < joints.size(); ++i) {
        result.push_back(MakeBoneWeight(joints[i], weights[i], boneCount));
    }
    return result;
}

std::vector<int> ReadCorners(const GltfFile& file, const tinygltf::Primitive& primitive, size_t vertexCount) {
    std::vector<int> corners;
    if (primitive.indices < 0) {
        corners.resize(vertexCount);
        std::iota(corners.begin(), corners.end(), 0);
    } else {
        std::ranges::transform(file.ReadNumbers(primitive.indices, 1), std::back_inserter(corners), Mathf::ToInt);
    }
    return corners;
}

/// Mirroring turned every triangle over, so each is wound the other way.
std::vector<int> Triangulate(const std::vector<int>& corners, int mode) {
    if (mode < TINYGLTF_MODE_TRIANGLES || mode > TINYGLTF_MODE_TRIANGLE_FAN) {
        throw Error("It is made of points or lines (mode {}). Only triangles can be drawn.", mode);
    }
    const bool isList = mode == TINYGLTF_MODE_TRIANGLES;
    // Strips and fans gain a triangle with each further corner, so only a list can end in a
    // partial one.
    if (isList && corners.size() % 3 != 0) {
        throw Error("{} corners do not make whole triangles.", corners.size());
    }
    std::vector<int> indices;
    for (size_t i = 0; i + 2 < corners.size(); i += isList ? 3 : 1) {
        // In a strip every second triangle is wound the other way, and `odd` undoes that. Corners
        // 0, 1, 2, 3 give (0, 2, 1) and (1, 2, 3) as a strip, and (0, 2, 1) and (0, 3, 2) as a
        // fan.
        const size_t odd = mode == TINYGLTF_MODE_TRIANGLE_STRIP ? i % 2 : 0;
        const int first = corners[mode == TINYGLTF_MODE_TRIANGLE_FAN ? 0 : i];
        indices.insert(indices.end(), {first, corners[i + 2 - odd], corners[i + 1 + odd]});
    }
    return indices;
}

void ReadSurface(const GltfFile& file, const Attributes& attributes, MeshData& part) {
    part.normals = ReadNormals(file, attributes);
    part.colors = ReadColors(file, attributes);
    for (const Vector4& tangent : ReadAttribute<Vector4>(file, attributes, "TANGENT")) {
        // The bitangent is the cross product of normal and tangent, times w. Mirroring both
        // vectors turns that product against the mirrored bitangent, so w changes its sign.
        part.tangents.emplace_back(Mirrored(tangent.XYZ()), -tangent.w);
    }
    for (int channel = 0; channel < MeshData::kUvChannels; ++channel) {
        for (const Vector2 uv : ReadAttribute<Vector2>(file, attributes, fmt::format("TEXCOORD_{}", channel))) {
            // glTF counts v from the top of the picture, and here it runs the other way: 0.25
            // becomes 0.75.
            part.uvs[channel].emplace_back(uv.x, 1 - uv.y, 0, 0);
        }
    }
}

/// A map on a UV set that the primitive lacks reads the other set, which a sloppy exporter may have written in its
/// place. Returns the set of the normal map, which its tangents follow.
int FillMissingUvSets(const GltfFile& file, std::string_view mesh, const tinygltf::Primitive& primitive,
                      MeshData& part) {
    if (primitive.material < 0) {
        return 0;
    }
    const tinygltf::Material& material = GltfItem(file.Model().materials, primitive.material, "material");
    int normalSet = 0;
    const std::string materialName = GltfMaterialName(material, primitive.material);
    for (const GltfMap& map : GltfMapsOf(material, primitive.material)) {
        if (map.property == "_BumpMap") {
            normalSet = map.uvSet;
        }
        if (!part.uvs[map.uvSet].empty()) {
            continue;
        }
        const int other = 1 - map.uvSet;
        if (part.uvs[other].empty()) {
            throw Error("A primitive has no UV set, and its material \"{}\" reads {} from set {}.", materialName,
                        map.property, map.uvSet);
        }
        Log::Warning(
            fmt::format("{}: a primitive of mesh \"{}\" lacks UV set {}, from which its material \"{}\" reads "
                        "{}. It reads set {} instead.",
                        file.Path(), mesh, map.uvSet, materialName, map.property, other));
        // Copying the set leaves the material alone, which other primitives may share. It also
        // fills the set for the material's next map, so the warning comes once for both.
        part.uvs[map.uvSet] = part.uvs[other];
    }
    return normalSet;
}

MeshData ReadPrimitive(const GltfFile& file, std::string_view mesh, const tinygltf::Primitive& primitive,
                       const tinygltf::Skin* skin) {
    MeshData part;
    part.vertices = ReadMirrored(file, primitive.attributes, "POSITION");
    if (part.vertices.empty()) {
        throw Error("A primitive has no positions.");
    }
    part.indices = Triangulate(ReadCorners(file, primitive, part.vertices.size()), primitive.mode);
    part.subMeshes[0].indexCount = static_cast<int>(part.indices.size());
    ReadSurface(file, primitive.attributes, part);
    if (skin) {
        part.boneWeights = ReadBoneWeights(file, primitive.attributes, skin->joints.size());
    }
    // Has to come before the tangents are computed, which need the normal map's UV set filled.
    const int normalSet = FillMissingUvSets(file, mesh, primitive, part);
    part.Validate();
    if (part.normals.empty()) {
        part.RecalculateNormals();
    }
    // A primitive without UVs on that set stays without tangents.
    if (part.tangents.empty() && !part.uvs[normalSet].empty()) {
        part.RecalculateTangents(normalSet);
    }
    return part;
}

/// For the primitive whose vertices were appended last, from `firstVertex` on.
void ReadTargets(const GltfFile& file, const tinygltf::Primitive& primitive, size_t firstVertex, MeshData& mesh) {
    // The shapes were counted from the first primitive, and targets are matched to them by
    // position.
    if (primitive.targets.size() != mesh.blendShapes.size()) {
        throw Error("Its primitives differ in their number of morph targets.");
    }
    for (size_t target = 0; target < primitive.targets.size(); ++target) {
        BlendShapeFrame& frame = mesh.blendShapes[target].frames[0];
        for (const auto& [name, deltas] : {std::pair{"POSITION", &frame.deltaVertices},
                                           {"NORMAL", &frame.deltaNormals},
                                           {"TANGENT", &frame.deltaTangents}}) {
            if (const std::vector<Vector3> read = ReadMirrored(file, primitive.targets[target], name); !read.empty()) {
                // Pads for earlier primitives without such deltas: if the first has 100 vertices
                // and no normal deltas, those of the second still start at index 100.
                deltas->resize(firstVertex);
                deltas->insert(deltas->end(), read.begin(), read.end());
            }
        }
        mesh.blendShapes[target].Validate(mesh.vertices.size());
    }
}

std::vector<Matrix4x4> ReadBindPoses(const GltfFile& file, const tinygltf::Skin& skin) {
    std::vector<Matrix4x4> poses(skin.joints.size());
    if (skin.inverseBindMatrices >= 0) {
        const std::vector<Matrix4x4> read = file.Read<Matrix4x4>(skin.inverseBindMatrices);
        for (int joint = 0; joint < std::ssize(poses); ++joint) {
            // Throws when the accessor has fewer matrices than the skin has joints; surplus ones
            // are ignored.
            poses[joint] = Mirrored(GltfItem(read, joint, "inverse bind matrix"));
        }
    }
    return poses;
}

}  // namespace

MeshData ReadGltfMesh(const GltfFile& file, const tinygltf::Mesh& mesh, const tinygltf::Skin* skin,
                      std::string_view name) {
    if (mesh.primitives.empty()) {
        throw Error("It has no primitive with attributes.");
    }
    MeshData result;
    // A new `MeshData` already has a sub-mesh, the one that `ReadPrimitive` fills. Here it would
    // be an extra one ahead of the primitives' own.
    result.subMeshes.clear();
    for (const std::string& name : BlendShapeNames(mesh)) {
        // One frame at full weight, so glTF's weight 1 is 100 here. `ReadTargets` fills this
        // frame.
        result.blendShapes.push_back({name, {{kFullBlendWeight}}});
    }
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
        // Taken before `Append`, which moves the end of the vertices.
        const size_t firstVertex = result.vertices.size();
        result.Append(ReadPrimitive(file, name, primitive, skin));
        ReadTargets(file, primitive, firstVertex, result);
    }
    if (skin) {
        result.bindPoses = ReadBindPoses(file, *skin);
    }
    return result;
}

std::vector<std::string> BlendShapeNames(const tinygltf::Mesh& mesh) {
    const tinygltf::Value given = mesh.extras.Has("targetNames") ? mesh.extras.Get("targetNames") : tinygltf::Value();
    OrderedSet<std::string> names;
    for (int target = 0; !mesh.primitives.empty() && target < std::ssize(mesh.primitives[0].targets); ++target) {
        // A list that is short, absent or holds something other than text leaves names such as
        // "Shape2".
        const bool isNamed = static_cast<size_t>(target) < given.ArrayLen() && given.Get(target).IsString();
        // Names must differ, as the set would drop a repeated one and the shapes would no longer
        // match the targets by position. Two called "Smile" become "Smile" and "Smile_1".
        ClaimName(names, isNamed ? given.Get(target).Get<std::string>() : fmt::format("Shape{}", target));
    }
    return {names.begin(), names.end()};
}

}  // namespace engine
