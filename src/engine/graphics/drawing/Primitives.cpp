/*
 * Builds a scene object by pairing a shape's mesh with one unlit material that calls share,
 * created on first use and again if its handle turns empty.
 */
#include "engine/graphics/drawing/Primitives.h"

#include "engine/graphics/MeshRenderer.h"

namespace engine {

Handle<GameObject> CreatePrimitive(PrimitiveType type) {
    static Handle<Material> white;
    if (!white) {
        white = CreateObject<Material>(Shader::Find("Engine/Unlit"));
    }
    Mesh& mesh = Mesh::Primitive(type);
    const Handle<GameObject> object = GameObject::Create(mesh.Name());
    object->AddComponent<MeshFilter>()->SetSharedMesh(&mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(white);
    return object;
}

}  // namespace engine
