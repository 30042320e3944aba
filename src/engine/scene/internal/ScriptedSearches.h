/*
 * Gives a class that scripts see its component searches, a single and a plural one for each of
 * three reaches. `Describe` registers them; each wrapper then checks the class it is given, turns
 * `Self` into a scene object and leaves the search to that object.
 */
#pragma once

#include "engine/base/Error.h"
#include "engine/scene/Component.h"

namespace engine {

// Gives a script that passes no class a readable error, before the pointer is dereferenced.
inline const Class& RequireClass(const Class* description) {
    if (!description) {
        throw Error("A class is needed here, such as Engine.Transform.");
    }
    return *description;
}

/// The component searches that scripts have on scene objects and on components alike.
template <class Self>
class ScriptedSearches {
public:
    static void Describe(ClassBuilder<Self>& type) {
        Add<Reach::Self>(type, "GetComponent", "GetComponents");
        Add<Reach::Children>(type, "GetComponentInChildren", "GetComponentsInChildren");
        Add<Reach::Parents>(type, "GetComponentInParent", "GetComponentsInParent");
    }

private:
    using Reach = GameObject::Reach;

    // With the reach as a template argument, each registered name gets a plain function of its
    // own. The default fills the trailing `includeInactive`, so scripts may pass just the class.
    template <Reach reach>
    static void Add(ClassBuilder<Self>& type, const char* firstName, const char* allName) {
        type.Extension(firstName, &First<reach>, Scripted).Defaults({false});
        type.Extension(allName, &All<reach>, Scripted).Defaults({false});
    }

    template <Reach reach>
    static Handle<Component> First(Self& self, const Class* description, bool includeInactive) {
        return ObjectOf(self).FindComponent(RequireClass(description), reach, includeInactive);
    }

    template <Reach reach>
    static std::vector<Handle<Component>> All(Self& self, const Class* description, bool includeInactive) {
        return ObjectOf(self).FindComponents(RequireClass(description), reach, includeInactive);
    }

    // The overloads let the same wrappers serve both kinds of `Self`: a component is searched
    // through its object.
    static GameObject& ObjectOf(GameObject& object) { return object; }
    static GameObject& ObjectOf(Component& component) { return *component.GetGameObject(); }
};

}  // namespace engine
