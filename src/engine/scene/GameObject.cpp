/*
 * Creates and finds game objects, changes their state, and adds, searches and messages their
 * components. Structural work goes to Hierarchy, so the methods here mainly check, store a value
 * and then call it. Finding objects by path or tag walks the active trees scene by scene, while
 * component lookups and messages go through Search, whose visitor returns true to stop. Callbacks
 * can run inside AddComponent and Deliver, so both rely on handles from then on.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <set>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/internal/Hierarchy.h"
#include "engine/scene/internal/ScriptedSearches.h"

namespace engine {
namespace {

constexpr size_t kUsualComponentCount = 4;

// Each distinct tag is stored once and kept for good. Set nodes do not move, so the returned
// pointer stays valid while more tags are added.
const std::string* InternTag(std::string_view tag) {
    static auto& tags = *new std::set<std::string, std::less<>>;
    const auto found = tags.find(tag);
    return found != tags.end() ? &*found : &*tags.emplace(tag).first;
}

const std::string* Untagged() {
    static const std::string* const untagged = InternTag("Untagged");
    return untagged;
}

/// Walks active objects depth first, until `visit` returns true.
template <class Visitor>
bool VisitActive(GameObject& object, Visitor& visit) {
    const auto visitChild = [&visit](Transform* child) { return VisitActive(*child->GetGameObject(), visit); };
    // An inactive object ends the descent, so nothing below it is looked at. The object comes
    // before its children, and the visitor must not change the child lists being walked.
    return object.ActiveInHierarchy() &&
           (visit(object) || std::ranges::any_of(object.GetTransform()->Children(), visitChild));
}

template <class Visitor>
void VisitAllActive(Visitor visit) {
    // These shared pointers hold the scenes for the length of the walk. The kept scene comes last,
    // so a match in a loaded scene wins over one in it.
    std::vector<std::shared_ptr<Scene>> scenes = SceneManager::LoadedScenes();
    scenes.push_back(SceneManager::KeptScene().shared_from_this());
    for (const std::shared_ptr<Scene>& scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (VisitActive(*root, visit)) {
                return;
            }
        }
    }
}

/// Whether the object and its ancestors spell the path, read from its end.
bool EndsPath(const Transform* transform, std::string_view path) {
    // For "Hud/Map" on a Map under Hud, the first turn strips "Map" and the slash, and the second
    // strips "Hud" and finds nothing left, which is a match. Running out of ancestors first means
    // no match.
    for (; transform && path.ends_with(transform->Name()); transform = transform->Parent()) {
        path.remove_suffix(transform->Name().size());
        if (!path.ends_with('/')) {
            // Without a slash before the name, either the path is used up or the name matched only
            // the tail of a longer one, as Map does in "MiniMap".
            return path.empty();
        }
        path.remove_suffix(1);
        if (path.empty()) {
            // The slash just removed was the leading one, so the match holds only for a root.
            return !transform->Parent();
        }
    }
    return false;
}

Handle<Component> AddByClass(GameObject& object, const Class* description) {
    return object.AddComponent(RequireClass(description));
}

}  // namespace

GameObject::GameObject() : m_tag(Untagged()) {
    m_components.reserve(kUsualComponentCount);
}

Handle<GameObject> GameObject::Create(std::string name) {
    const Handle<GameObject> object = CreateDetached(std::move(name));
    SceneManager::MoveToScene(*object, *SceneManager::GetActiveScene());
    return object;
}

Handle<GameObject> GameObject::CreateDetached(std::string name) {
    auto& object = static_cast<GameObject&>(*detail::Adopt(new GameObject(), ClassOf<GameObject>()));
    object.SetName(std::move(name));
    Hierarchy::AttachTransform(object);
    return &object;
}

void GameObject::Dismantle() {
    Hierarchy::Dismantle(*this);
}

Handle<GameObject> GameObject::Find(std::string_view path) {
    Handle<GameObject> found;
    VisitAllActive([&](GameObject& object) {
        found = EndsPath(object.m_transform, path) ? &object : nullptr;
        return found.IsSet();
    });
    return found;
}

Handle<GameObject> GameObject::FindWithTag(std::string_view tag) {
    Handle<GameObject> found;
    VisitAllActive([&](GameObject& object) {
        found = object.CompareTag(tag) ? &object : nullptr;
        return found.IsSet();
    });
    return found;
}

std::vector<Handle<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Handle<GameObject>> found;
    VisitAllActive([&](GameObject& object) {
        if (object.CompareTag(tag)) {
            found.emplace_back(&object);
        }
        return false;
    });
    return found;
}

std::vector<Handle<Component>> FindObjectsOfType(const Class& description) {
    std::vector<Handle<Component>> found;
    for (const Handle<Object> object : FindAllObjects(description)) {
        const Handle<Component> component = object.As<Component>();
        if (component && component->GetGameObject()->ActiveInHierarchy()) {
            found.push_back(component);
        }
    }
    return found;
}

std::shared_ptr<Scene> GameObject::GetScene() const {
    return m_scene ? m_scene->shared_from_this() : nullptr;
}

void GameObject::SetActive(bool active) {
    // Setting the present value again stops here and leaves the hierarchy alone.
    if (std::exchange(m_activeSelf, active) != active) {
        Hierarchy::UpdateActivity(*this);
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error(fmt::format("\"{}\" cannot go to layer {}: layers run from 0 to 31.", Name(), layer));
    } else if (std::exchange(m_layer, layer) != layer) {
        Hierarchy::NotifyLayerChanged(*this);
    }
}

void GameObject::SetTag(std::string_view tag) {
    m_tag = tag == *m_tag ? m_tag : InternTag(tag);
}

Handle<Component> GameObject::AddComponent(const Class& description) {
    if (!description.IsA(ClassOf<Component>())) {
        throw Error("{} is not a component, and cannot be added to \"{}\".", description.FullName(), Name());
    }
    // Asking for a kind of transform that the present one already is gives that one back. A more
    // derived kind goes on to be attached in its place.
    if (m_transform->GetClass().IsA(description) && description.IsA(ClassOf<Transform>())) {
        return m_transform;
    }
    for (const auto required : description.Requirements()) {
        // A requirement met by the new class itself or by a component already here is skipped. The
        // others are added first, with their own requirements, so they are in place before the new
        // component wakes.
        if (!description.IsA(required()) && !FindComponent(required())) {
            AddComponent(required());
        }
    }
    // Checked after the loop because a requirement added there can wake and run code that destroys
    // this object.
    if (IsBeingDestroyed()) {
        throw Error("{} cannot be added to \"{}\", which is being destroyed.", description.FullName(), Name());
    }
    Component& component = Hierarchy::Attach(*this, description);
    // Taken before Reconcile, whose callbacks may destroy the component; the reference is not
    // touched after that call.
    const Handle<Component> handle = &component;
    component.Reconcile();
    return handle;
}

bool GameObject::Search(Reach reach, bool includeInactive, void* context, Visitor visitor) const {
    const auto searchSelf = [=](const GameObject& object) {
        return std::ranges::any_of(object.m_components, [=](Component* each) { return visitor(context, *each); });
    };
    const auto counts = [=](const GameObject& object) {
        return includeInactive || (object.m_scene ? object.m_activeInHierarchy : object.m_activeSelf);
    };
    // Only a search of the object alone reaches an inactive one.
    if ((reach == Reach::Self || counts(*this)) && searchSelf(*this)) {
        return true;
    }
    // An inactive start does not end the search. In a scene its children are inactive too and are
    // passed over, but on a template a child whose own flag is on is still searched. Below the
    // start, an inactive child cuts off its branch unless inactive objects are wanted.
    if (reach == Reach::Children) {
        return std::ranges::any_of(m_transform->m_children, [=](const Transform* child) {
            return counts(*child->m_gameObject) &&
                   child->m_gameObject->Search(reach, includeInactive, context, visitor);
        });
    }
    const Transform* ancestor = reach == Reach::Parents ? m_transform->m_parent : nullptr;
    // An inactive ancestor is passed over without ending the climb, so one above it can still
    // match on a template.
    for (; ancestor; ancestor = ancestor->m_parent) {
        if (counts(*ancestor->m_gameObject) && searchSelf(*ancestor->m_gameObject)) {
            return true;
        }
    }
    return false;
}

Handle<Component> GameObject::FindComponent(const Class& description, Reach reach, bool includeInactive) const {
    std::pair<const Class&, Component*> query(description, nullptr);
    // The visitor is a plain function pointer and cannot capture, so the wanted class and the
    // result both travel in the query.
    Search(reach, includeInactive, &query, [](void* context, Object& component) {
        auto& [wanted, found] = detail::At<decltype(query)>(context);
        found = component.GetClass().IsA(wanted) ? static_cast<Component*>(&component) : nullptr;
        return found != nullptr;
    });
    return query.second;
}

std::vector<Handle<Component>> GameObject::FindComponents(const Class& description, Reach reach,
                                                          bool includeInactive) const {
    std::vector<Handle<Component>> found = All<Component>(reach, includeInactive);
    std::erase_if(found, [&](Handle<Component> component) { return !component->GetClass().IsA(description); });
    return found;
}

void GameObject::SendMessage(std::string_view method, const Value& argument, MessageOptions options) {
    Deliver(Reach::Self, method, argument, options);
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& argument, MessageOptions options) {
    Deliver(Reach::Parents, method, argument, options);
}

void GameObject::BroadcastMessage(std::string_view method, const Value& argument, MessageOptions options) {
    Deliver(Reach::Children, method, argument, options);
}

void GameObject::Deliver(Reach reach, std::string_view method, const Value& argument, MessageOptions options) {
    bool wasReceived = false;
    // The components are gathered before anything is called, since a receiver may add or destroy
    // some and upset a walk in progress.
    for (Component* component : All<Component>(reach, false)) {
        // Each handle is resolved on its turn, so a component that an earlier receiver destroyed
        // or whose object it switched off gets no call. An inactive target is also stopped here,
        // because a search of the object alone does not check activity.
        if (!component || !component->m_gameObject->m_activeInHierarchy) {
            continue;
        }
        const Class& description = component->GetClass();
        // Given an argument of 5, a method with one parameter receives it; failing that, one
        // without parameters is called bare. Without an argument only the latter is looked for.
        const Member* withArgument = argument.IsEmpty() ? nullptr : description.FindMethod(method, 1);
        const Member* receiver = withArgument ? withArgument : description.FindMethod(method, 0);
        if (receiver) {
            // Set before the call, so a receiver that throws still counts.
            wasReceived = true;
            Guarded(method, [&] { receiver->Invoke(component, std::span(&argument, withArgument ? 1 : 0)); });
        }
    }
    if (!wasReceived && options == MessageOptions::RequireReceiver) {
        Log::Error(fmt::format("The message {} has no receiver on \"{}\".", method, Name()));
    }
}

void GameObject::Describe(ClassBuilder<GameObject>& type) {
    BRASK_ENUM(MessageOptions, RequireReceiver, DontRequireReceiver);
    const std::initializer_list<Value> messageDefaults = {nullptr, MessageOptions::RequireReceiver};
    // The active flag is described twice: "active" is saved, while scripts read "activeSelf" and
    // change it through "SetActive".
    type.Method("New", &Create, Scripted)
        .Defaults({"New Game Object"})
        .Method("Find", &Find, Scripted)
        .Method("FindWithTag", &FindWithTag, Scripted)
        .Method("FindGameObjectsWithTag", &FindGameObjectsWithTag, Scripted)
        .Property("active", &GameObject::ActiveSelf, &GameObject::SetActive, Saved)
        .Property("layer", &GameObject::Layer, &GameObject::SetLayer, Saved | Scripted)
        .Property("tag", &GameObject::Tag, &GameObject::SetTag, Saved | Scripted)
        .Property("activeSelf", &GameObject::ActiveSelf, Scripted)
        .Property("activeInHierarchy", &GameObject::ActiveInHierarchy, Scripted)
        .Property("transform", &GameObject::GetTransform, Scripted)
        .Property("scene", &GameObject::GetScene, Scripted)
        .ExtensionProperty(
            "gameObject", +[](GameObject& self) { return &self; }, nullptr, Scripted)
        .Method("SetActive", &GameObject::SetActive, Scripted)
        .Method("CompareTag", &GameObject::CompareTag, Scripted)
        .Extension("AddComponent", &AddByClass, Scripted)
        .Method("SendMessage", &GameObject::SendMessage, Scripted)
        .Defaults(messageDefaults)
        .Method("SendMessageUpwards", &GameObject::SendMessageUpwards, Scripted)
        .Defaults(messageDefaults)
        .Method("BroadcastMessage", &GameObject::BroadcastMessage, Scripted)
        .Defaults(messageDefaults);
    ScriptedSearches<GameObject>::Describe(type);
}

}  // namespace engine
