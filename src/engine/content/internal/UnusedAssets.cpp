#include "engine/content/internal/UnusedAssets.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Transform.h"

namespace engine {
namespace {

struct LoadedAsset {
    std::vector<Handle<Object>> links;
    bool isKept = false;
};

constexpr size_t kLeastPruningSize = 256;

std::unordered_map<Handle<Object>, LoadedAsset> s_loaded;
size_t s_pruningSize = kLeastPruningSize;

void ForgetDestroyed() {
    std::erase_if(s_loaded, [](const auto& entry) { return !entry.first; });
    s_pruningSize = std::max(kLeastPruningSize, 2 * s_loaded.size());
}

/// The root of a scene object or a component; any other object stands for itself.
Object& WholeOf(Object& object) {
    const Component* component = object.As<Component>();
    const GameObject* sceneObject = component ? component->GetGameObject() : object.As<GameObject>();
    return sceneObject ? *sceneObject->GetTransform()->Root()->GetGameObject() : object;
}

bool MayBeUnused(Object& object) {
    const auto found = s_loaded.find(&WholeOf(object));
    return found != s_loaded.end() && !found->second.isKept;
}

/// Finds all objects that some others lead to. A sweep reaches every object there is, so what it learns of a class or
/// a type, which members may lead anywhere, it learns once.
class Marker {
public:
    void MarkFrom(Object& start) {
        Reach(&start);
        while (!m_waiting.empty()) {
            Object& object = *m_waiting.back();
            m_waiting.pop_back();
            Scan(object);
        }
    }

    bool IsMarked(const Object& object) const {
        const uint32_t slot = object.Id().slot;
        return slot < m_marked.size() && m_marked[slot];
    }

private:
    void Reach(Object* object) {
        if (!object) {
            return;
        }
        const uint32_t slot = object->Id().slot;
        if (slot >= m_marked.size()) {
            m_marked.resize(std::max<size_t>(slot + 1, 2 * m_marked.size()));
        }
        if (!m_marked[slot]) {
            m_marked[slot] = true;
            m_waiting.push_back(object);
        }
    }

    void Scan(Object& object) {
        ScanMembers(object.GetClass(), &object);
        Reach(&WholeOf(object));
        if (const GameObject* sceneObject = object.As<GameObject>()) {
            for (Component* component : sceneObject->Components()) {
                Reach(component);
            }
            for (const Transform* child : sceneObject->GetTransform()->Children()) {
                Reach(child->GetGameObject());
            }
        }
        if (const auto loaded = s_loaded.find(&object); loaded != s_loaded.end()) {
            for (const Handle<Object> link : loaded->second.links) {
                Reach(link);
            }
        }
    }

    void ScanMembers(const Class& type, void* self) {
        for (const Member* member : ReferringMembers(type)) {
            // Other properties may do work, or make a copy, when they are read.
            if (member->kind == MemberKind::Field) {
                ScanValue(*member->type, member->FieldAddress(self));
            } else {
                Value value = member->Get(self);
                ScanAny(value);
            }
        }
    }

    /// The fields, and the saved properties, of the class and its bases that may lead to an object.
    const std::vector<const Member*>& ReferringMembers(const Class& type) {
        const size_t index = static_cast<size_t>(type.Index());
        if (index >= m_members.size()) {
            m_members.resize(index + 1);
        }
        std::optional<std::vector<const Member*>>& members = m_members[index];
        if (!members) {
            std::vector<const Member*> found;
            for (const Class* owner = &type; owner; owner = owner->Base()) {
                for (const auto& member : owner->Members()) {
                    const bool isRead = member->kind == MemberKind::Field ||
                                        (member->kind == MemberKind::Property && member->Has(Saved));
                    if (isRead && member->type && MayRefer(*member->type)) {
                        found.push_back(member.get());
                    }
                }
            }
            m_members[index] = std::move(found);
        }
        return *m_members[index];
    }

    /// False only where no value of the type can lead to an object.
    bool MayRefer(const Type& type) {
        switch (type.kind) {
            case TypeKind::Handle:
            case TypeKind::Instance:
            case TypeKind::Shared:
            case TypeKind::Any:
                return true;
            case TypeKind::Optional:
            case TypeKind::List:
                return MayRefer(*type.element);
            case TypeKind::Map:
                return MayRefer(*type.key) || MayRefer(*type.element);
            case TypeKind::Record:
                return RecordMayRefer(type);
            default:
                return false;
        }
    }

    /// A record is copied as it is declared, so its own members decide. One that holds its own type, which is being
    /// decided, may refer.
    bool RecordMayRefer(const Type& type) {
        const auto [known, isNew] = m_recordRefers.try_emplace(&type, true);
        if (!isNew) {
            return known->second;
        }
        bool refers = false;
        for (const Class* owner = &type.getClass(); owner && !refers; owner = owner->Base()) {
            for (const auto& member : owner->Members()) {
                const bool isRead =
                    member->kind == MemberKind::Field || (member->kind == MemberKind::Property && member->Has(Saved));
                if (isRead && member->type && MayRefer(*member->type)) {
                    refers = true;
                    break;
                }
            }
        }
        m_recordRefers[&type] = refers;
        return refers;
    }

    void ScanAny(Value& value) {
        if (!value.IsEmpty()) {
            ScanValue(*value.GetType(), value.Address());
        }
    }

    void ScanValue(const Type& type, void* value) {
        if (!value || !MayRefer(type)) {
            return;
        }
        switch (type.kind) {
            case TypeKind::Handle:
                return Reach(Resolve(*static_cast<ObjectId*>(value)));
            case TypeKind::Record:
            case TypeKind::Instance:
                return ScanMembers(type.getClass(), value);
            case TypeKind::Optional:
                return ScanValue(*type.element, type.optional->get(value));
            case TypeKind::Shared:
                return ScanShared(type, type.shared->get(value));
            case TypeKind::List:
                for (size_t index = 0; index < type.list->size(value); ++index) {
                    ScanValue(*type.element, type.list->at(value, index));
                }
                return;
            case TypeKind::Map:
                return ScanMap(type, value);
            case TypeKind::Any:
                return ScanAny(*static_cast<Value*>(value));
            default:
                return;
        }
    }

    void ScanShared(const Type& type, const std::shared_ptr<void>& target) {
        if (!target || !m_seenShared.insert(target).second) {
            return;
        }
        if (type.shared->classOf) {
            ScanMembers(type.shared->classOf(target.get()), target.get());
        } else {
            ScanValue(*type.element, target.get());
        }
    }

    void ScanMap(const Type& type, void* map) {
        auto scanEntry = [&](const void* key, void* element) {
            ScanValue(*type.key, const_cast<void*>(key));
            ScanValue(*type.element, element);
        };
        type.map->forEach(map, &scanEntry, [](void* context, const void* key, void* element) {
            (*static_cast<decltype(scanEntry)*>(context))(key, element);
        });
    }

    std::vector<bool> m_marked;  ///< By the objects' slots.
    /// By the classes' indices. A deque, so that a scan within a scan may add classes beneath the lists it walks.
    std::deque<std::optional<std::vector<const Member*>>> m_members;
    std::unordered_map<const Type*, bool> m_recordRefers;
    std::unordered_set<std::shared_ptr<void>> m_seenShared;
    std::vector<Object*> m_waiting;
};

}  // namespace

void UnusedAssets::Track(Handle<Object> asset, std::vector<Handle<Object>> links) {
    if (s_loaded.size() >= s_pruningSize) {
        ForgetDestroyed();
    }
    s_loaded[asset].links = std::move(links);
}

void UnusedAssets::Keep(Handle<Object> asset) {
    s_loaded[asset].isKept = true;
}

void UnusedAssets::DestroyAll() {
    ForgetDestroyed();
    Marker marker;
    std::vector<Handle<Object>> candidates;
    for (const Handle<Object> object : FindAllObjects(ClassOf<Object>())) {
        // Marked from a root that was met before: it is in use, and all it leads to is marked.
        if (marker.IsMarked(*object)) {
            continue;
        }
        if (!MayBeUnused(*object)) {
            marker.MarkFrom(*object);
        } else if (s_loaded.contains(object)) {
            candidates.push_back(object);
        }
    }
    for (const Handle<Object> candidate : candidates) {
        if (candidate && !marker.IsMarked(*candidate)) {
            DestroyImmediate(candidate);
        }
    }
}

}  // namespace engine
