/*
 * Bakes navigation maps out of the JSON of scenes and templates while assets are packed. Both
 * entry points lead to the local `Bake`, which visits the active objects, leaves out those that do
 * not count as ground, and hands the remaining colliders to a `NavigationBake`. `BakeSurfaces`
 * adds the bytes as a new asset and points the surface at it, while `ImportNavigationMap` makes
 * them the payload of the main asset.
 */
#include "engine/navigation/NavigationImport.h"

#include "engine/base/Error.h"
#include "engine/content/Importer.h"
#include "engine/graphics/mesh/MeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

/// Whether a key of an object's "components", such as "BoxCollider#2", names a `T`.
template <class T>
bool Names(std::string_view key) {
    // A key without '#' is taken whole, as `find` then gives `npos`. The class must match exactly;
    // a class derived from `T` does not count.
    const Class* description = Class::Find(key.substr(0, key.find('#')));
    return description == &ClassOf<T>();
}

/// Null when the object has none.
template <class T>
const Json* FieldsOf(const Json& object) {
    // The result points into `object` and lasts only as long as its components stay in place. Of
    // several components of the class, the first one visited is taken.
    for (const auto& [key, fields] : object.GetObject("components")) {
        if (Names<T>(key)) {
            return &fields;
        }
    }
    return nullptr;
}

// Accepts both [1, 2, 3] and {"x": 1, "y": 2, "z": 3}; a value of another kind gives the fallback.
Vector3 VectorOf(const Json& value, const Vector3& fallback) {
    if (value.IsArray()) {
        return {value[size_t{0}].AsFloat(), value[1].AsFloat(), value[2].AsFloat()};
    }
    return value.IsObject() ? Vector3(value.GetFloat("x"), value.GetFloat("y"), value.GetFloat("z")) : fallback;
}

// Starts from the defaults and changes just what the owner lists. An unknown name throws, so a
// misspelt setting is not silently ignored. Ranges are checked later, by `NavigationBake::Bake`.
NavigationSettings SettingsOf(const Json& owner) {
    NavigationSettings settings;
    for (const auto& [name, value] : owner.GetObject("settings")) {
        const Member* member = ClassOf<NavigationSettings>().FindMember(name);
        if (!member) {
            throw Error("there is no navigation setting '{}'", name);
        }
        member->Set(&settings, value.AsDouble());
    }
    return settings;
}

// Gives the matrix that fits the unit cylinder around a capsule, with flat ends in place of the
// round ones. The height is never less than the width: radius 1.5 and height 2 give a size of 3 by
// 3 by 3. Scaling comes before the turn, which lays the y axis along x for direction 0 and along z
// for 2.
Matrix4x4 CapsuleBounds(const Json& fields) {
    constexpr Vector3 kTurns[] = {{0, 0, 90}, {}, {90, 0, 0}};
    const float width = 2 * fields.GetFloat("radius", 0.5f);
    const Vector3 size(width, Mathf::Max(width, fields.GetFloat("height", 2)), width);
    return Matrix4x4::TRS({}, Quaternion::Euler(kTurns[Mathf::Clamp(fields.GetInt("direction", 1), 0, 2)]), size);
}

void AddCollider(Import& import, std::string_view key, const Json& fields, const Matrix4x4& toWorld, int area,
                 NavigationBake& bake) {
    // The offset is applied before `toWorld`, so the object's own rotation and scale act on it.
    // Meshes have no centre and skip this.
    const auto centered = [&] { return toWorld * Matrix4x4::Translate(VectorOf(fields["center"], {})); };
    if (Names<BoxCollider>(key)) {
        bake.AddBox(centered() * Matrix4x4::Scale(VectorOf(fields["size"], Vector3::One())), area);
    } else if (Names<SphereCollider>(key)) {
        // A sphere is baked as an upright cylinder as wide and as high as its diameter.
        bake.AddCylinder(centered() * Matrix4x4::Scale(Vector3::One() * (2 * fields.GetFloat("radius", 0.5f))), area);
    } else if (Names<CapsuleCollider>(key)) {
        bake.AddCylinder(centered() * CapsuleBounds(fields), area);
    } else if (Names<MeshCollider>(key) && !fields["sharedMesh"].IsNull()) {
        // The decoded mesh may go at the end of this block, since `AddMesh` stores transformed
        // copies of the corners.
        const MeshData mesh = MeshData::Decode(import.Require(fields["sharedMesh"], "Mesh").payload);
        bake.AddMesh(mesh.vertices, mesh.indices, toWorld, area);
    }
}

std::string Bake(Import& import, ImportedAsset& world, const NavigationSettings& settings, const Matrix4x4& toMap) {
    NavigationBake bake;
    VisitActiveObjects(world, [&](const Json& object, const Matrix4x4& toWorld) {
        const Json* modifier = FieldsOf<NavMeshModifier>(object);
        const bool isOnLayer = settings.layerMask & Layers::Bit(object.GetInt("layer"));
        // A `Rigidbody` keeps all of an object's colliders out of the map, as does a modifier set
        // to ignore.
        if (!isOnLayer || FieldsOf<Rigidbody>(object) || (modifier && modifier->GetBool("ignore"))) {
            return;
        }
        for (const auto& [key, fields] : object.GetObject("components")) {
            // A component without an "enabled" entry counts as enabled. Components that are no
            // colliders get through here too, and `AddCollider` passes over them.
            if (fields.GetBool("enabled", true) && !fields.GetBool("isTrigger")) {
                // `toMap` stands on the left, so a mirroring happens in world space, after the
                // object has been placed.
                AddCollider(import, key, fields, toMap * toWorld, modifier ? modifier->GetInt("area") : 0, bake);
            }
        }
    });
    return bake.Bake(settings);
}

}  // namespace

void BakeSurfaces(Import& import) {
    int count = 0;
    VisitActiveObjects(import.Main(), [&](Json& object, const Matrix4x4&) {
        // The object is ours to change; only the search is const.
        auto* surface = const_cast<Json*>(FieldsOf<NavMeshSurface>(object));
        // A surface that already has data keeps it and uses up no number, so the names run
        // NavMesh1, NavMesh2 in the order of the visit.
        if (surface && (*surface)["data"].IsNull()) {
            const std::string name = fmt::format("NavMesh{}", ++count);
            // Each such surface bakes the whole scene anew with its own settings. This visits the
            // scene a second time inside the outer visit, but only reads it.
            std::string bytes = Bake(import, import.Main(), SettingsOf(*surface), Matrix4x4::Identity());
            import.Add(name, "NavMeshData").payload = std::move(bytes);
            // The '#' form refers to the asset just added under that name.
            surface->Set("data", "#" + name);
        }
    });
}

void ImportNavigationMap(Import& import) {
    const Json source = import.SourceAsJson();
    const bool isScene = source.Contains("scene");
    ImportedAsset world = isScene ? import.Require(source["scene"], ImportedAsset::kScene)
                                  : import.Require(source.At("template"), ImportedAsset::kTemplate);
    // Mirroring takes a point at x = 3 to x = -3. It also reverses the winding of triangles, which
    // the bake accepts. A file that names both a scene and a template uses the scene.
    const Matrix4x4 toMap = Matrix4x4::Scale({source.GetBool("mirrorX") ? -1.0f : 1.0f, 1, 1});
    import.AddMain("TextAsset").payload = Bake(import, world, SettingsOf(source), toMap);
}

}  // namespace engine
