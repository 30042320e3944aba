/*
 * Builds a template from a glTF file: a tree of JSON objects with poses and renderers, plus the
 * meshes, materials and animations that belong to it. `Build` first gives each scene node a path,
 * which animations and bones use as their address, then adds the animations and meshes, and last
 * writes the object tree. That last step looks up the mesh references stored before, so the order
 * matters.
 */
#include "engine/graphics/import/ModelImporter.h"

#include "engine/base/Text.h"
#include "engine/content/Importer.h"
#include "engine/graphics/import/internal/GltfAnimations.h"
#include "engine/graphics/import/internal/GltfMaterials.h"
#include "engine/graphics/import/internal/GltfMeshes.h"

namespace engine {
namespace {

// Bounds the recursion of `AssignPaths` and `ObjectsOf`. Roots have depth 0, so 100 levels pass
// and the next one throws.
constexpr int kDeepestNode = 100;

Json ToJson(const Vector3& vector) {
    return Json::Array{vector.x, vector.y, vector.z};
}

template <class T>
T FromNumbersOr(const std::vector<double>& numbers, const T& absent) {
    return numbers.empty() ? absent : FromNumbers<T>(numbers);
}

// glTF gives a node either a matrix or separate parts. Parts that are missing come from the
// matrix, and with neither the identity yields a zero position and unit scale. Scale is not
// mirrored, as flipping an axis leaves it unchanged.
void SetPose(const tinygltf::Node& node, Json& object) {
    const Matrix4x4 matrix = FromNumbersOr(node.matrix, Matrix4x4::Identity());
    const Quaternion rotation = Mirrored(FromNumbersOr(node.rotation, matrix.Rotation())).Normalized();
    object.Set("position", ToJson(Mirrored(FromNumbersOr(node.translation, matrix.Position()))));
    object.Set("rotation", Json::Array{rotation.x, rotation.y, rotation.z, rotation.w});
    object.Set("scale", ToJson(FromNumbersOr(node.scale, matrix.LossyScale())));
}

/// A name that can be a step of a path.
std::string ObjectNameOf(const tinygltf::Node& node, int index) {
    // A slash would add a step to the path, and a name of dots alone could read as a relative
    // step: "a/b" becomes "a_b", and ".." of node 5 becomes "Node5".
    return Text::Trim(node.name, ".").empty() ? fmt::format("Node{}", index) : Text::Replace(node.name, "/", "_");
}

class ModelBuilder {
public:
    explicit ModelBuilder(Import& import)
        : m_import(import), m_file(import), m_materials(import, m_file), m_paths(m_model.nodes.size()) {}

    void Build() {
        ImportedAsset& root = m_import.AddMain(ImportedAsset::kTemplate);
        const std::vector<int> roots = SceneRoots();
        AssignPaths(roots, "", 0);
        // Clips are played by name, so they choose theirs first; then meshes, then what they are drawn with.
        m_import.Shared() = ImportedModel{ReadGltfAnimations(m_file, m_paths)};
        AddMeshes();
        root.fields.Set("children", ObjectsOf(roots));
    }

private:
    using MeshAndSkin = std::pair<int, int>;

    // A file without scenes is a library: no node gets an object, but its meshes and animations
    // are still imported. With scenes and no default, the first is taken.
    std::vector<int> SceneRoots() const {
        const bool isLibrary = m_model.scenes.empty() && m_model.defaultScene < 0;
        return isLibrary ? std::vector<int>()
                         : GltfItem(m_model.scenes, std::max(m_model.defaultScene, 0), "scene").nodes;
    }

    void AssignPaths(const std::vector<int>& siblings, const std::string& prefix, int depth) {
        OrderedSet<std::string> names;
        for (const int index : siblings) {
            const tinygltf::Node& node = GltfItem(m_model.nodes, index, "node");
            // The path doubles as a visited mark. It is set before descending, so a cycle meets
            // its own mark and ends here.
            if (!m_paths[index].empty()) {
                throw Error("Node {} has two parents, or lies below itself.", index);
            }
            if (depth == kDeepestNode) {
                throw Error("Nodes are nested more than {} deep.", kDeepestNode);
            }
            m_paths[index] = prefix + ClaimName(names, ObjectNameOf(node, index));
            AssignPaths(node.children, m_paths[index] + "/", depth + 1);
        }
    }

    /// Bind poses belong to a mesh here and to a skin there, so a mesh is made once for each of its skins.
    void AddMeshes() {
        for (const tinygltf::Node& node : m_model.nodes) {
            if (node.mesh >= 0 && !m_meshes.contains({node.mesh, node.skin})) {
                AddMesh(node.mesh, node.skin);
            }
        }
        // Meshes that no node uses are added too, without a skin.
        for (int mesh = 0; mesh < std::ssize(m_model.meshes); ++mesh) {
            if (std::ranges::count(m_model.nodes, mesh, &tinygltf::Node::mesh) == 0) {
                AddMesh(mesh, -1);
            }
        }
    }

    void AddMesh(int index, int skin) {
        const tinygltf::Mesh& mesh = GltfItem(m_model.meshes, index, "mesh");
        ImportedAsset& asset = m_import.Add(m_file.ClaimAssetName(mesh.name, "Mesh", index), "Mesh");
        try {
            asset.payload =
                ReadGltfMesh(m_file, mesh, skin < 0 ? nullptr : &GltfItem(m_model.skins, skin, "skin"), asset.name)
                    .Encode();
        } catch (const Error& error) {
            throw Error("Mesh \"{}\": {}", asset.name, error.what());
        }
        m_meshes[{index, skin}] = "#" + asset.name;
    }

    Json ObjectsOf(const std::vector<int>& nodes) {
        Json::Array objects;
        for (const int index : nodes) {
            // `AssignPaths` has already looked up these indices through `GltfItem`.
            const tinygltf::Node& node = m_model.nodes[index];
            Json& object = objects.emplace_back();
            object.Set("name", m_paths[index].substr(m_paths[index].rfind('/') + 1));
            SetPose(node, object);
            if (node.mesh >= 0) {
                object.Set("components", RendererOf(node));
            }
            object.Set("children", ObjectsOf(node.children));
        }
        return objects;
    }

    Json RendererOf(const tinygltf::Node& node) {
        const tinygltf::Mesh& mesh = m_model.meshes[node.mesh];
        const std::string& meshReference = m_meshes.at({node.mesh, node.skin});
        Json renderer;
        Json& materials = renderer.Set("sharedMaterials", Json::Array());
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            materials.Add(m_materials.Reference(primitive.material));
        }
        const size_t shapeCount = mesh.primitives[0].targets.size();
        // Only a mesh with neither skin nor blend shapes gets the plain pair of components; either
        // one needs the skinned renderer.
        if (node.skin < 0 && shapeCount == 0) {
            return Json::Object{{"MeshFilter", Json::Object{{"sharedMesh", meshReference}}},
                                {"MeshRenderer", renderer}};
        }
        renderer.Set("sharedMesh", meshReference);
        renderer.Set("blendShapeWeights",
                     BlendShapeWeights(node.weights.empty() ? mesh.weights : node.weights, shapeCount));
        if (node.skin >= 0) {
            SetBones(m_model.skins[node.skin], renderer);
        }
        return Json::Object{{"SkinnedMeshRenderer", renderer}};
    }

    // Missing weights become 0 and surplus ones are dropped, so the list matches the mesh's
    // shapes: {0.5} for two shapes gives 50 and 0.
    static Json BlendShapeWeights(std::vector<double> weights, size_t shapeCount) {
        weights.resize(shapeCount);
        Json::Array scaled;
        for (const double weight : weights) {
            scaled.emplace_back(weight * kFullBlendWeight);
        }
        return scaled;
    }

    void SetBones(const tinygltf::Skin& skin, Json& renderer) const {
        // Without a skeleton node the first joint serves as root.
        renderer.Set("rootBone", BoneReference(skin.skeleton >= 0 ? skin.skeleton : GltfItem(skin.joints, 0, "joint")));
        Json& bones = renderer.Set("bones", Json::Array());
        for (const int joint : skin.joints) {
            bones.Add(BoneReference(joint));
        }
    }

    // Joints are addressed by path, such as "@Hips/Spine". One outside the scene has no object to
    // point to, so the import stops.
    std::string BoneReference(int node) const {
        if (GltfItem(m_paths, node, "node").empty()) {
            throw Error("Node {} is a joint, but not part of the scene.", node);
        }
        return "@" + m_paths[node];
    }

    // Members are initialized in this order: `m_model` refers into `m_file`, and `m_paths` is
    // sized from `m_model`.
    Import& m_import;
    GltfFile m_file;
    const tinygltf::Model& m_model = m_file.Model();
    GltfMaterials m_materials;
    std::vector<std::string> m_paths;  ///< Of each node's object. Empty for one outside the scene.
    std::map<MeshAndSkin, std::string> m_meshes;
};

}  // namespace

void ImportModel(Import& import) {
    ModelBuilder(import).Build();
}

}  // namespace engine
