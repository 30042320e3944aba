#include "engine/content/internal/UnusedAssets.h"

#include <algorithm>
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

/// Finds all objects that some others lead to.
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

    bool IsMarked(const Object& object) const { return m_marked.contains(&object); }

private:
    void Reach(Object* object) {
        if (object && m_marked.insert(object).second) {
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
        for (const Class* owner = &type; owner; owner = owner->Base()) {
            for (const auto& member : owner->Members()) {
                // Other properties may do work, or make a copy, when they are read.
                if (member->kind == MemberKind::Field) {
                    ScanValue(*member->type, member->FieldAddress(self));
                } else if (member->Has(Saved) && MayRefer(*member->type)) {
                    Value value = member->Get(self);
                    ScanAny(value);
                }
            }
        }
    }

    static bool MayRefer(const Type& type) {
        return type.kind >= TypeKind::Record && (type.kind != TypeKind::List || MayRefer(*type.element));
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

    std::unordered_set<const Object*> m_marked;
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
