/*
 * Creates each shared UI material on first use and returns the same one afterwards.
 */
#include "engine/canvas/drawing/UIMaterials.h"

#include "engine/graphics/Material.h"
#include "engine/object/ClassBuilder.h"

namespace engine::UIMaterials {
namespace {

// The handle is the caller's static, taken by reference so that a new material stays there; a
// handle to a destroyed one tests false and is filled again.
Material& Shared(Handle<Material>& material, std::string_view shader) {
    if (!material) {
        material = CreateObject<Material>(Shader::Find(shader));
    }
    return *material;
}

}  // namespace

Material& Default() {
    static Handle<Material> s_material;
    return Shared(s_material, "UI/Default");
}

Material& StencilMask() {
    static Handle<Material> s_material;
    return Shared(s_material, "UI/StencilMask");
}

Material& SoftMask() {
    static Handle<Material> s_material;
    return Shared(s_material, "UI/SoftMask");
}

}  // namespace engine::UIMaterials
