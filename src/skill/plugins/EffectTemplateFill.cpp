/*
 * Walks the JSON of each template in an import and writes component references into arrays left
 * empty on effect components. FillBelow visits every object, parent first; FillComponent goes
 * through a table of fields and has Collect search the subtree of the object that holds the
 * component. Changes are made in place in the asset's own JSON.
 */
#include "skill/plugins/EffectTemplateFill.h"

#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/content/Importer.h"

using namespace engine;

namespace GameFramework::Battle::Core {

namespace {

/// One array of a component and the class of what it lists.
struct Filled {
    const char* field;
    // An object that holds several of these yields one reference for each, in this order.
    std::vector<const char*> classes;
};

const std::vector<Filled> kEffectControlArrays = {
    {"particleSystemArr", {"ParticleSystem"}},
    {"particleSystemRendererArr", {"ParticleSystemRenderer"}},
    {"rendererArr", {"MeshRenderer"}},
    {"graphicArr", {"Image", "RawImage", "Text"}},
    {"animationArr", {"Animation"}},
    {"animatorArr", {"Animator"}},
    {"billBoardArr", {"CamerFacingBillBoard"}},
    {"fxDelayArr", {"Fx_Delay", "SkillsEditor.Fx_Delay"}},
};

const std::vector<Filled> kFxDelayArrays = {
    {"animationArr", {"Animation"}},
    {"animatorArr", {"Animator"}},
};

Json::Object* ComponentsOf(Json& object) {
    if (!object.IsObject()) {
        return nullptr;
    }
    Json* components = object.AsObject().TryGet("components");
    return components && components->IsObject() ? &components->AsObject() : nullptr;
}

/// The references "@./path:Class" to every component of the classes at or below `object`, depth first, self first.
void Collect(Json& object, const std::string& path, const std::vector<const char*>& classes,
             std::vector<std::string>& found) {
    if (const Json::Object* components = ComponentsOf(object)) {
        for (const char* type : classes) {
            if (components->contains(type)) {
                // The searched object itself is `.`, so its own Animator becomes `@.:Animator` and
                // that of its child Glow `@./Glow:Animator`.
                found.push_back("@" + path + ":" + type);
            }
        }
    }
    Json* children = object.IsObject() ? object.AsObject().TryGet("children") : nullptr;
    if (!children || !children->IsArray()) {
        return;
    }
    for (Json& child : children->AsArray()) {
        if (!child.IsObject() || !child.AsObject().contains("name")) {
            // Paths are built from names, so a child without one is passed over together with
            // everything below it.
            continue;
        }
        Collect(child, path + "/" + child.At("name").AsString(), classes, found);
    }
}

void FillComponent(Json& object, const char* component, const std::vector<Filled>& arrays) {
    Json::Object* components = ComponentsOf(object);
    Json* fields = components ? components->TryGet(component) : nullptr;
    if (!fields || !fields->IsObject()) {
        return;
    }
    for (const Filled& array : arrays) {
        const Json* given = fields->Find(array.field);
        // Only a non-empty array is kept; an absent field, an empty array or a value of another
        // kind is replaced.
        if (given && given->IsArray() && given->Size() > 0) {
            continue;
        }
        std::vector<std::string> found;
        // The search starts at the component's own object, not at the template's root, and does
        // not stop at nested effects: an outer control also lists what lies below an inner one.
        Collect(object, ".", array.classes, found);
        Json::Array references;
        for (const std::string& reference : found) {
            references.emplace_back(reference);
        }
        fields->Set(array.field, Json(std::move(references)));
    }
}

void FillBelow(Json& object) {
    FillComponent(object, "EffectControl", kEffectControlArrays);
    FillComponent(object, "Fx_Delay", kFxDelayArrays);
    Json* children = object.IsObject() ? object.AsObject().TryGet("children") : nullptr;
    if (children && children->IsArray()) {
        for (Json& child : children->AsArray()) {
            FillBelow(child);
        }
    }
}

}  // namespace

void FillEffectArrays(Import& import) {
    for (ImportedAsset& asset : import.Assets()) {
        if (asset.className == ImportedAsset::kTemplate) {
            FillBelow(asset.fields);
        }
    }
}

}  // namespace GameFramework::Battle::Core
