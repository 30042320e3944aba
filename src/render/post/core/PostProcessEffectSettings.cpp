/*
 * Finds an effect's parameters by walking its class description, so that code can treat the
 * settings of any effect as one list of ParameterOverride pointers. OnEnable builds that list
 * once, and parameters() builds it on demand. A bundle joins such settings to a renderer, which it
 * makes from the declared attribute when first asked.
 */
#include "render/post/core/PostProcessEffectSettings.h"

#include "engine/base/Error.h"
#include "engine/object/Enum.h"

using namespace engine;

namespace PostProcessing {
namespace {

// Recurses into the base before adding its own fields, so `enabled` comes ahead of a derived
// effect's parameters, and two objects of one class list theirs in the same order.
void CollectParameters(const Class& type, void* self, std::vector<ParameterOverride*>& into) {
    if (type.Base()) {
        CollectParameters(*type.Base(), self, into);
    }
    const Class& parameter = ClassOf<ParameterOverride>();
    for (const std::unique_ptr<Member>& member : type.Members()) {
        const bool isParameter = member->kind == MemberKind::Field && !member->isStatic &&
                                 member->type->kind == TypeKind::Record && member->type->getClass().IsA(parameter);
        if (isParameter) {
            // A parameter's described base is its first, at the start of the record.
            into.push_back(static_cast<ParameterOverride*>(member->FieldAddress(self)));
        }
    }
}

}  // namespace

Handle<PostProcessEffectSettings> PostProcessEffectSettings::Create(const Class& type) {
    if (!type.IsA(ClassOf<PostProcessEffectSettings>())) {
        throw Error("{} is no kind of effect settings.", type.FullName());
    }
    const Handle<PostProcessEffectSettings> settings = CreateObject(type)->As<PostProcessEffectSettings>();
    settings->SetName(std::string(type.Name()));
    settings->OnEnable();
    return settings;
}

void PostProcessEffectSettings::OnEnable() {
    // The list is never empty once built, because every effect has `enabled`; later calls
    // therefore do nothing.
    if (!m_parameters.empty()) {
        return;
    }
    CollectParameters(GetClass(), this, m_parameters);
    for (ParameterOverride* parameter : m_parameters) {
        parameter->OnEnable();
    }
}

void PostProcessEffectSettings::OnCopied(const Object& source) {
    DataAsset::OnCopied(source);
    // The pointers must aim at this object's own fields, and OnEnable would return early if the
    // list still held anything.
    m_parameters.clear();
    OnEnable();
}

const std::vector<ParameterOverride*>& PostProcessEffectSettings::parameters() {
    OnEnable();
    return m_parameters;
}

bool PostProcessEffectSettings::IsEnabledAndSupported(PostProcessRenderContext&) {
    return enabled.value;
}

void PostProcessEffectSettings::SetAllOverridesTo(bool state, bool excludeEnabled) {
    for (ParameterOverride* parameter : parameters()) {
        if (!excludeEnabled || parameter != &enabled) {
            parameter->overrideState = state;
        }
    }
}

// PostProcessBundle keeps its attribute by reference, so finish declaring before making bundles
// from these entries: growth can move them.
std::vector<std::pair<const Class*, PostProcessAttribute>>& PostProcessAttribute::Declared() {
    static std::vector<std::pair<const Class*, PostProcessAttribute>> s_declared;
    return s_declared;
}

PostProcessEffectRenderer<>& PostProcessBundle::renderer() {
    if (!m_Renderer) {
        m_Renderer = attribute.renderer();
        // Settings go in before Init, so that Init can read them.
        m_Renderer->SetSettings(settings);
        m_Renderer->Init();
    }
    return *m_Renderer;
}

void PostProcessBundle::Release() {
    // The renderer goes first, while the settings it holds still exist.
    if (m_Renderer) {
        m_Renderer->Release();
        m_Renderer.reset();
    }
    DestroyImmediate(settings.Get());
    settings = nullptr;
}

void PostProcessBundle::ResetHistory() {
    // With no renderer there is nothing to reset: a new one starts with m_ResetHistory set.
    if (m_Renderer) {
        m_Renderer->ResetHistory();
    }
}

void PostProcessEffectSettings::Describe(ClassBuilder<PostProcessEffectSettings>& type) {
    type.Field("active", &PostProcessEffectSettings::active, Saved | Scripted)
        .Field("enabled", &PostProcessEffectSettings::enabled, Saved | Scripted)
        .Method("SetAllOverridesTo", &PostProcessEffectSettings::SetAllOverridesTo, Scripted);
}

void PhotoFilterSettings::Describe(ClassBuilder<PhotoFilterSettings>&) {}

}  // namespace PostProcessing
