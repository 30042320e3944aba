#include "engine/scene/Instantiate.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/internal/Hierarchy.h"

namespace engine {
namespace {

/// Whether assignment alone copies it.
bool IsFlat(const Type& type) {
    return type.kind < TypeKind::Record || (type.kind == TypeKind::List && IsFlat(*type.element));
}

/// How the saved members of a class are copied, worked out once from its description: runs of plain bytes are copied
/// together, records are laid out in place, and only what needs it goes through the member's type.
struct CopyPlan {
    enum class Step : uint8_t {
        Bytes,          ///< `size` bytes, copied as they are.
        Handle,         ///< A reference, led into the copy where it names a copied object.
        Value,          ///< A field of `type`, deep.
        PlainProperty,  ///< A number or vector, from getter to setter.
        Property,       ///< Any other property, through a `Value`.
    };

    struct Entry {
        Step step;
        uint32_t size = 0;
        ptrdiff_t offset = 0;  ///< Of the field, or of the record that holds the property.
        const Member* member = nullptr;
    };

    std::vector<Entry> entries;
    /// The classes it was made from, with their counts of saved members then: a class may still be extended.
    std::vector<std::pair<const Class*, size_t>> sources;

    bool IsCurrent() const {
        return std::ranges::all_of(
            sources, [](const auto& source) { return source.first->SavedMembers().size() == source.second; });
    }
};

/// Most properties are numbers or vectors, and go straight from getter to setter.
bool IsPlainProperty(const Member& property) {
    const Type& type = *property.type;
    const Signature& setter = *property.setter.signature;
    const bool byValue = property.call.signature->result.passing == Passing::Value;
    return IsFlat(type) && (!byValue || type.isTrivial) && setter.parameters[0].type == &type && !setter.result.type &&
           (!byValue || type.size <= sizeof(Vector4));
}

void AddToPlan(CopyPlan& plan, const Class& description, ptrdiff_t base) {
    plan.sources.emplace_back(&description, description.SavedMembers().size());
    for (const Member* member : description.SavedMembers()) {
        const Type& type = *member->type;
        const ptrdiff_t offset = base + member->offset;
        if (member->kind != MemberKind::Field) {
            plan.entries.push_back(
                {IsPlainProperty(*member) ? CopyPlan::Step::PlainProperty : CopyPlan::Step::Property, 0, base, member});
        } else if (type.kind == TypeKind::Record || type.kind == TypeKind::Instance) {
            AddToPlan(plan, type.getClass(), offset);
        } else if (type.kind == TypeKind::Handle) {
            plan.entries.push_back({CopyPlan::Step::Handle, 0, offset, member});
        } else if (type.kind < TypeKind::Record && type.isTrivial) {
            CopyPlan::Entry* last = plan.entries.empty() ? nullptr : &plan.entries.back();
            if (last && last->step == CopyPlan::Step::Bytes && last->offset + last->size == offset) {
                last->size += type.size;
            } else {
                plan.entries.push_back({CopyPlan::Step::Bytes, type.size, offset, member});
            }
        } else {
            plan.entries.push_back({CopyPlan::Step::Value, 0, offset, member});
        }
    }
}

const CopyPlan& PlanFor(const Class& description) {
    static std::vector<std::unique_ptr<CopyPlan>> plans;
    const auto index = static_cast<size_t>(description.Index());
    if (index >= plans.size()) {
        plans.resize(index + 1);
    }
    std::unique_ptr<CopyPlan>& plan = plans[index];
    if (!plan || !plan->IsCurrent()) {
        plan = std::make_unique<CopyPlan>();
        AddToPlan(*plan, description, 0);
    }
    return *plan;
}

}  // namespace

/// Makes one deep copy: first all the objects, so that references can be redirected, then their saved members.
class Copier {
public:
    Copier() {
        // A copy made from a callback of another, which may copy the same originals, notes them in a table of its own.
        if (s_open++ > 0) {
            m_outerCopies.swap(s_copies);
        }
        m_pairs.swap(s_sparePairs);
    }
    ~Copier() {
        if (--s_open > 0) {
            m_outerCopies.swap(s_copies);
        }
        m_pairs.clear();
        if (m_pairs.capacity() > s_sparePairs.capacity()) {
            m_pairs.swap(s_sparePairs);
        }
    }
    Copier(const Copier&) = delete;

    Object& CopyAsset(Object& original) {
        Object& copy = *CreateObject(original.GetClass());
        copy.SetName(original.Name());
        Pair(original, copy);
        return copy;
    }

    /// The copy is detached.
    GameObject& CopyTree(GameObject& original) {
        GameObject& copy = *GameObject::CreateDetached({});
        copy.m_name = original.m_name;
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
        const std::span<Transform* const> children = original.GetTransform()->Children();
        Hierarchy::ReserveChildren(*copy.GetTransform(), children.size());
        for (Transform* child : children) {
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

    void CopySaved(const Class& description, void* to, void* from) {
        for (const CopyPlan::Entry& entry : PlanFor(description).entries) {
            std::byte* const target = static_cast<std::byte*>(to) + entry.offset;
            std::byte* const source = static_cast<std::byte*>(from) + entry.offset;
            switch (entry.step) {
                case CopyPlan::Step::Bytes:
                    std::memcpy(target, source, entry.size);
                    break;
                case CopyPlan::Step::Handle:
                    detail::At<ObjectId>(target) = Redirect(detail::At<ObjectId>(source));
                    break;
                case CopyPlan::Step::Value:
                    CopyValue(*entry.member->type, target, source);
                    break;
                case CopyPlan::Step::PlainProperty:
                    CopyPlainProperty(*entry.member, target, source);
                    break;
                case CopyPlan::Step::Property:
                    CopyProperty(*entry.member, target, source);
                    break;
            }
        }
    }

    static void CopyPlainProperty(const Member& property, void* to, void* from) {
        const bool byValue = property.call.signature->result.passing == Passing::Value;
        Vector4 storage;
        void* value = &storage;
        property.call(from, nullptr, byValue ? value : &value);
        property.setter(to, &value, nullptr);
    }

    void CopyProperty(const Member& property, void* to, void* from) {
        Value original = property.Get(from);
        if (const Type* type = original.GetType()) {
            Value copy(*type, nullptr);
            CopyValue(*type, copy.Address(), original.Address());
            original = std::move(copy);
        }
        property.Set(to, original);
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
    /// The copiers alive now: more than one while a callback of a copy makes another.
    static inline int s_open = 0;
    /// The pairs' room, kept from one copy to the next.
    static inline std::vector<std::pair<Object*, Object*>> s_sparePairs;

    const uint64_t m_stamp = ++s_lastStamp;
    /// The table of the copier whose callback made this one, if any, while this one lives.
    std::vector<Copy> m_outerCopies;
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
