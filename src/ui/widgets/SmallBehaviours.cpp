/*
 * Implements small components that switch objects or renderers on and off. The public methods are
 * registered by name, so that timers and other callers can reach them through a string, while the
 * values they work on are saved fields.
 */
#include "ui/widgets/SmallBehaviours.h"

#include <map>

#include "engine/graphics/MeshRenderer.h"

using namespace engine;
using Assets::Scripts::Util::ChildrenController;

void ReActiveByTime::ReActive() {
    if (mTarget) {
        mTarget->SetActive(false);
        mTarget->SetActive(true);
    }
}

// The enum is written with `::` because the field of the same name hides it in this class. A new
// kind needs an entry in this map, as `at` throws without one, and another in `Describe`.
void ComponentsController::SetAllEnabled(bool enabled) const {
    static const std::map<::ComponentType, const Class*> ComponentDictionary = {
        {::ComponentType::MeshRenderer, &ClassOf<MeshRenderer>()}};
    const Class& kind = *ComponentDictionary.at(ComponentType);
    for (const Handle<Component> component : GetGameObject()->FindComponents(kind, GameObject::Reach::Children)) {
        component->SetEnabled(enabled);
    }
}

void ChildrenController::SetAllActive(bool active) const {
    for (const Handle<GameObject> child : Children) {
        // Entries that are unset or whose object is gone are skipped.
        if (child) {
            child->SetActive(active);
        }
    }
}

void ReActiveByTime::Describe(ClassBuilder<ReActiveByTime>& type) {
    type.Field("mTarget", &ReActiveByTime::mTarget, Saved)
        .Field("time", &ReActiveByTime::time, Saved)
        .Method("ReActive", &ReActiveByTime::ReActive, ByName);
}

void DestroyDelay::Describe(ClassBuilder<DestroyDelay>& type) {
    type.Field("m_delay", &DestroyDelay::m_delay, Saved);
}

void ComponentsController::Describe(ClassBuilder<ComponentsController>& type) {
    BRASK_ENUM(::ComponentType, MeshRenderer);
    type.Field("ComponentType", &ComponentsController::ComponentType, Saved)
        .Method("Enable", &ComponentsController::Enable, ByName)
        .Method("Disable", &ComponentsController::Disable, ByName);
}

void ChildrenController::Describe(ClassBuilder<ChildrenController>& type) {
    type.Field("Children", &ChildrenController::Children, Saved)
        .Method("Show", &ChildrenController::Show, ByName)
        .Method("Hide", &ChildrenController::Hide, ByName);
}
