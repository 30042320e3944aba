#include "engine/scene/Instantiate.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/internal/Hierarchy.h"

namespace engine {

/// Makes one deep copy: first all the objects, so that references can be redirected, then their saved members.
class Copier {
public:
    Object& CopyAsset(Object& original) {
        Object& copy = *CreateObject(original.GetClass());
        copy.SetName(original.Name());
        Pair(original, copy);
        return copy;
    }

    /// The copy is detached.
    GameObject& CopyTree(GameObject& original) {
        GameObject& copy = *GameObject::CreateDetached(original.Name());
        copy.m_activeSelf = original.m_activeSelf;
        copy.m_layer = original.m_layer;
        copy.m_tag = original.m_tag;
        NoteCopy(original, copy);
        for (Component* component : original.Components()) {
            CopyComponent(*component, copy);
            if (GameObject* companion = component->Companion()) {
                GameObject& companionCopy = CopyTree(*companion);
                companionCopy.SetHideFlags(companion->GetHideFlags());
                m_companions.push_back(&companionCopy);
            }
        }
        for (Transform* child : original.GetTransform()->Children()) {
            Hierarchy::Append(*copy.GetTransform(), *CopyTree(*child->GetGameObject()).GetTransform());
        }
        return copy;
    }

    void CopyMembers() {
        Copier* const outer = std::exchange(s_current, this);
        try {
            for (const auto& [original, copy] : m_pairs) {
                CopySaved(original->GetClass(), copy, original);
                copy->OnCopied(*original);
            }
        } catch (...) {
            s_current = outer;
            throw;
        }
        s_current = outer;
    }

    /// The copies of companions, still detached.
    const std::vector<GameObject*>& Companions() const { return m_companions; }

    /// The copier whose `OnCopied` calls run now, if any.
    static const Copier* Current() { return s_current; }

    void NotifyLoaded() const {
        for (const auto& [original, copy] : m_pairs) {
            copy->NotifyLoaded();
        }
    }

    /// The copy of an object that was copied; any other is its own.
    ObjectId Redirect(ObjectId id) const {
        const bool wasCopied = id.slot < s_copies.size() && s_copies[id.slot].stamp == m_stamp && Resolve(id);
        return wasCopied ? s_copies[id.slot].id : id;
    }

private:
    struct Copy {
        uint64_t stamp = 0;
        ObjectId id;
    };

    void CopyComponent(Component& original, GameObject& owner) {
        if (&original.GetClass() != &ClassOf<Transform>()) {
            Pair(original, Hierarchy::Attach(owner, original.GetClass()));
            return;
        }
        // Every object has one, so it is worth going round the description.
        const Transform& pose = *original.GetTransform();
        owner.GetTransform()->SetLocalPose(pose.LocalPosition(), pose.LocalRotation(), pose.LocalScale());
        NoteCopy(original, *owner.GetTransform());
    }

    /// For a copy whose saved members are still to be filled in.
    void Pair(Object& original, Object& copy) {
        NoteCopy(original, copy);
        m_pairs.emplace_back(&original, &copy);
    }

    void NoteCopy(const Object& original, const Object& copy) const {
        const uint32_t slot = original.Id().slot;
        if (slot >= s_copies.size()) {
            s_copies.resize(2 * size_t{slot});
        }
        s_copies[slot] = {m_stamp, copy.Id()};
    }

    /// Whether assignment alone copies it.
    static bool IsFlat(const Type& type) {
        return type.kind < TypeKind::Record || (type.kind == TypeKind::List && IsFlat(*type.element));
    }

    void CopySaved(const Class& description, void* to, void* from) {
        for (const Member* member : description.SavedMembers()) {
            if (member->kind == MemberKind::Field) {
                CopyValue(*member->type, member->FieldAddress(to), member->FieldAddress(from));
            } else if (!CopyPlainProperty(*member, to, from)) {
                Value original = member->Get(from);
                if (const Type* type = original.GetType()) {
                    Value copy(*type, nullptr);
                    CopyValue(*type, copy.Address(), original.Address());
                    original = std::move(copy);
                }
                member->Set(to, original);
            }
        }
    }

    /// Most properties are numbers or vectors, and go straight from getter to setter.
    static bool CopyPlainProperty(const Member& property, void* to, void* from) {
        const Type& type = *property.type;
        const Signature& setter = *property.setter.signature;
        const bool byValue = property.call.signature->result.passing == Passing::Value;
        if (!IsFlat(type) || (byValue && !type.isTrivial) || setter.parameters[0].type != &type || setter.result.type) {
            return false;
        }
        Vector4 storage;
        void* value = &storage;
        if (byValue && type.size > sizeof(storage)) {
            return false;
        }
        property.call(from, nullptr, byValue ? value : &value);
        property.setter(to, &value, nullptr);
        return true;
    }

    void CopyValue(const Type& type, void* to, void* from) {
        if (IsFlat(type)) {
            return type.assign(to, from);
        }
        switch (type.kind) {
            case TypeKind::Handle:
                detail::At<ObjectId>(to) = Redirect(detail::At<ObjectId>(from));
                return;
            case TypeKind::Record:
            case TypeKind::Instance:
                return CopySaved(type.getClass(), to, from);
            case TypeKind::List:
                return CopyList(type, to, from);
            case TypeKind::Map:
                return CopyMap(type, to, from);
            case TypeKind::Optional:
                return CopyOptional(type, to, from);
            case TypeKind::Shared:
                return type.shared->set(to, CopyShared(type, type.shared->get(from)));
            default:
                return type.assign(to, from);
        }
    }

    void CopyList(const Type& type, void* to, void* from) {
        const size_t size = type.list->size(from);
        if (type.list->resize) {
            type.list->resize(to, size);
        }
        for (size_t index = 0; index < size; ++index) {
            CopyValue(*type.element, type.list->at(to, index), type.list->at(from, index));
        }
    }

    void CopyMap(const Type& type, void* to, void* from) {
        auto copyEntry = [&](const void* key, void* value) {
            Value newKey(*type.key, nullptr);
            CopyValue(*type.key, newKey.Address(), const_cast<void*>(key));
            CopyValue(*type.element, type.map->insert(to, newKey.Address()), value);
        };
        type.map->clear(to);
        type.map->forEach(from, &copyEntry, [](void* context, const void* key, void* value) {
            detail::At<decltype(copyEntry)>(context)(key, value);
        });
    }

    void CopyOptional(const Type& type, void* to, void* from) {
        if (void* value = type.optional->get(from)) {
            CopyValue(*type.element, type.optional->emplace(to), value);
        } else {
            type.optional->reset(to);
        }
    }

    std::shared_ptr<void> CopyShared(const Type& type, const std::shared_ptr<void>& original) {
        if (!original) {
            return nullptr;
        }
        std::shared_ptr<void>& copy = m_sharedCopies[original.get()];
        if (copy) {
            return copy;
        }
        if (!type.shared->classOf) {
            const auto holder = std::make_shared<Value>(*type.element, nullptr);
            copy = std::shared_ptr<void>(holder, holder->Address());
            CopyValue(*type.element, copy.get(), original.get());
            return copy;
        }
        const Class& description = type.shared->classOf(original.get());
        if (!description.GetFacts().makeShared) {
            throw Error("A saved {} cannot be copied: it has no default constructor.", description.FullName());
        }
        copy = description.GetFacts().makeShared();
        CopySaved(description, copy.get(), original.get());
        return copy;
    }

    /// By the original's slot. An entry counts only for the copier with its stamp.
    static inline std::vector<Copy> s_copies;
    static inline uint64_t s_lastStamp = 0;
    static inline Copier* s_current = nullptr;

    const uint64_t m_stamp = ++s_lastStamp;
    std::vector<std::pair<Object*, Object*>> m_pairs;
    std::vector<GameObject*> m_companions;
    std::unordered_map<const void*, std::shared_ptr<void>> m_sharedCopies;
};

namespace {

/// Puts a detached copy in its place. It is held inactive meanwhile, so that it wakes only there.
void Place(GameObject& copy, const GameObject& original, const detail::Placement& placement) {
    const bool active = copy.ActiveSelf();
    Transform& transform = *copy.GetTransform();
    copy.SetActive(false);
    const Transform& source = *original.GetTransform();
    if (source.Parent() && (placement.keepWorldPose || !placement.parent)) {
        transform.SetPositionAndRotation(source.Position(), source.Rotation());
        transform.SetLocalScale(placement.parent ? source.LossyScale() : source.LocalScale());
    }
    if (placement.parent) {
        transform.SetParent(placement.parent, placement.keepWorldPose);
    } else {
        SceneManager::MoveToScene(copy, *SceneManager::GetActiveScene());
    }
    if (placement.position) {
        transform.SetPositionAndRotation(*placement.position, *placement.rotation);
    }
    copy.SetActive(active);
}

}  // namespace

ObjectId detail::Instantiate(Handle<Object> original, const Placement& placement) {
    if (!original) {
        throw Error("The object to instantiate is missing, or has been destroyed.");
    }
    const Component* component = original->As<Component>();
    GameObject* tree = component ? component->GetGameObject() : original->As<GameObject>();

    Copier copier;
    Object& copy = tree ? copier.CopyTree(*tree) : copier.CopyAsset(*original);
    const ObjectId counterpart = copier.Redirect(original.Id());
    try {
        copier.CopyMembers();
        copy.SetName(copy.Name() + "(Clone)");
        copier.NotifyLoaded();
        for (GameObject* companion : copier.Companions()) {
            SceneManager::MoveToScene(*companion, *SceneManager::GetActiveScene());
        }
        if (tree) {
            Place(static_cast<GameObject&>(copy), *tree, placement);
        }
    } catch (...) {
        for (GameObject* companion : copier.Companions()) {
            DestroyImmediate(companion);
        }
        DestroyImmediate(&copy);
        throw;
    }
    return counterpart;
}

ObjectId detail::CopyOf(ObjectId original) {
    const Copier* copier = Copier::Current();
    return copier ? copier->Redirect(original) : original;
}

}  // namespace engine
