/*
 * Packs an animator controller by rebuilding an outline of its graph from the JSON and linking
 * that. The outline runs from parameters and layers down to states, transitions and conditions,
 * and is thrown away afterwards. The asset stores the JSON itself, so a value left out of the
 * outline is still saved.
 */
#include "engine/animation/import/ControllerImporter.h"

#include "engine/animation/AnimatorGraph.h"
#include "engine/content/Importer.h"

namespace engine {
namespace {

// These read just enough of a controller to link it. Its clips and behaviours do not exist while it is packed.

/// Of a record that is written as an object or as a list of its fields.
std::string FirstField(const Json& record, std::string_view name) {
    // The name has to be the first item of the list form: ["Speed"] and {"name": "Speed"} both
    // give "Speed" when asked for "name".
    return record.IsArray() ? record[size_t{0}].AsString() : record.GetString(name);
}

std::vector<AnimatorStateTransition> OutlineTransitions(const Json::Array& sources) {
    std::vector<AnimatorStateTransition> transitions;
    for (const Json& source : sources) {
        AnimatorStateTransition& transition = transitions.emplace_back();
        transition.to = source.GetString("to");
        // Passing the field's own value as the fallback keeps the default of
        // `AnimatorStateTransition` when the source says nothing.
        transition.exitTime = source.GetFloat("exitTime", transition.exitTime);
        for (const Json& condition : source.GetArray("conditions")) {
            // Only the parameter's name is filled in; the rest of the condition keeps its
            // defaults.
            transition.conditions.push_back({FirstField(condition, "parameter")});
        }
    }
    return transitions;
}

AnimatorLayer OutlineLayer(const Json& source) {
    AnimatorLayer layer;
    layer.name = source.GetString("name", layer.name);
    layer.anyStateTransitions = OutlineTransitions(source.GetArray("anyStateTransitions"));
    for (const Json& state : source.GetArray("states")) {
        // The blend tree gets as many motions as the source lists, but each is left at its
        // defaults. Three entries in the JSON make three blank motions, so the outline knows their
        // number and not their clips.
        layer.states.push_back({.name = state.GetString("name"),
                                .blendParameter = state.GetString("blendParameter"),
                                .blendTree = std::vector<BlendTreeMotion>(state.GetArray("blendTree").size()),
                                .speedParameter = state.GetString("speedParameter"),
                                .transitions = OutlineTransitions(state.GetArray("transitions"))});
    }
    return layer;
}

}  // namespace

void ImportController(Import& import) {
    Json source = import.SourceAsJson();
    AnimatorGraph outline;
    for (const Json& parameter : source.GetArray("parameters")) {
        outline.parameters.push_back({FirstField(parameter, "name")});
    }
    for (const Json& layer : source.GetArray("layers")) {
        outline.layers.push_back(OutlineLayer(layer));
    }
    // Runs once all parameters and layers are in, so that names can be matched across the whole
    // graph. It also comes before the asset is added, so an error thrown here leaves no controller
    // behind.
    outline.Link();
    import.AddMain("AnimatorController").fields = std::move(source);
}

}  // namespace engine
