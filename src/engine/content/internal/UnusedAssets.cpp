#include "engine/content/internal/UnusedAssets.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "engine/object/ObjectSlots.h"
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

/// What sweeps learn of the described classes and types: which members may lead to an object. Descriptions are
/// complete once the types are registered, before any sweep, so this is learnt once for all of them.
class ReferringMembers {
public:
    /// The fields, and the saved properties, of the class and its bases that may lead to an object.
    const std::vector<const Member*>& Of(const Class& type) {
        const size_t index = static_cast<size_t>(type.Index());
        if (index < m_members.size() && m_members[index]) {
            return *m_members[index];
        }
        std::vector<const Member*> found;
        for (const Class* owner = &type; owner; owner = owner->Base()) {
            for (const auto& member : owner->Members()) {
                const bool isRead =
                    member->kind == MemberKind::Field || (member->kind == MemberKind::Property && member->Has(Saved));
                if (isRead && member->type && MayRefer(*member->type)) {
                    found.push_back(member.get());
                }
            }
        }
        if (index >= m_members.size()) {
            m_members.resize(index + 1);
        }
        return *(m_members[index] = &m_memberLists.emplace_back(std::move(found)));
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

private:
    /// By the classes' indices; null until learnt. The lists lie in a deque, so that a scan within a scan may add
    /// classes beneath the lists that it walks.
    std::vector<const std::vector<const Member*>*> m_members;
    std::deque<std::vector<const Member*>> m_memberLists;
    std::unordered_map<const Type*, bool> m_recordRefers;
};

/// Never destroyed, as a sweep may still run while statics are.
ReferringMembers& Referring() {
    static auto& learnt = *new ReferringMembers;
    return learnt;
}

/// Finds the loaded assets that some object in use leads to. Every object is in use whose whole is not a loaded asset
/// that may go: those are the roots, and the walk over all objects scans each once, for its own members alone, since
/// its components, children and whole are roots as well. Only from an object that may go does marking follow the
/// hierarchy and the assets that it was loaded with.
class Marker {
public:
    explicit Marker(uint32_t slotCount) : m_states(slotCount, 0) {}

    /// Before any scan: the loaded assets, and those of them whose whole may go with everything in it.
    void NoteLoaded(Object& asset, bool isKept) {
        m_states[asset.Id().slot] |= kLoaded;
        if (!isKept && &WholeOf(asset) == &asset) {
            NoteMayGo(asset);
        }
    }

    /// Between the steps of a spread sweep, so that what it has seen is not kept alive by it.
    void ForgetShared() { m_seenShared.clear(); }

    bool MayGo(uint32_t slot) const { return (m_states[slot] & kMayGo) != 0; }
    bool IsLoaded(uint32_t slot) const { return (m_states[slot] & kLoaded) != 0; }
    bool IsMarked(const Object& object) const { return (m_states[object.Id().slot] & kMarked) != 0; }

    /// Reads a root only when its class may lead anywhere, or when it was loaded with others: most are neither, and
    /// a sweep that read each object would wait on memory for most of its time.
    bool MayLead(uint32_t slot, const Class& type) const { return IsLoaded(slot) || !Referring().Of(type).empty(); }

    /// Gone when a getter that an earlier scan read has destroyed it.
    void ScanRoot(uint32_t slot) {
        Object* root = ObjectInSlot(slot);
        if (!root) {
            return;
        }
        ScanMembers(root->GetClass(), root);
        ReachLinks(*root);
        while (!m_waiting.empty()) {
            Object& object = *m_waiting.back();
            m_waiting.pop_back();
            Scan(object);
        }
    }

private:
    static constexpr size_t kSmallResult = 64;
    static constexpr size_t kSmallAlignment = alignof(std::max_align_t);
    static constexpr uint8_t kLoaded = 1;
    static constexpr uint8_t kMayGo = 2;
    static constexpr uint8_t kMarked = 4;

    void NoteMayGo(Object& object) {
        m_states[object.Id().slot] |= kMayGo;
        if (const GameObject* sceneObject = object.As<GameObject>()) {
            for (Component* component : sceneObject->Components()) {
                m_states[component->Id().slot] |= kMayGo;
            }
            for (const Transform* child : sceneObject->GetTransform()->Children()) {
                NoteMayGo(*child->GetGameObject());
            }
        }
    }

    /// Roots are scanned by the walk itself, so only what may go is marked here and scanned in turn. One made since the
    /// sweep began may lie past the slots that it knows; it is new, and so in use.
    void Reach(Object* object) {
        if (!object || object->Id().slot >= m_states.size()) {
            return;
        }
        uint8_t& state = m_states[object->Id().slot];
        if ((state & (kMayGo | kMarked)) == kMayGo) {
            state |= kMarked;
            m_waiting.push_back(object);
        }
    }

    void ReachLinks(Object& object) {
        if (!IsLoaded(object.Id().slot)) {
            return;
        }
        if (const auto loaded = s_loaded.find(&object); loaded != s_loaded.end()) {
            for (const Handle<Object> link : loaded->second.links) {
                Reach(link);
            }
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
        ReachLinks(object);
    }

    void ScanMembers(const Class& type, void* self) {
        for (const Member* member : Referring().Of(type)) {
            if (member->kind == MemberKind::Field) {
                ScanValue(*member->type, member->FieldAddress(self));
            } else {
                ScanProperty(*member, self);
            }
        }
    }

    /// Calls the getter itself: a result by reference is read where it lies, and one by value is made once, on the
    /// stack where it is small, and not copied again into a box. A getter may still do work, or make a copy.
    void ScanProperty(const Member& property, void* self) {
        const Parameter& result = property.call.signature->result;
        if (!result.type || !Referring().MayRefer(*result.type)) {
            return;
        }
        const Type& type = *result.type;
        if (result.passing != Passing::Value) {
            void* address = nullptr;
            property.call(self, nullptr, &address);
            return ScanValue(type, address);
        }
        if (type.construct && type.destroy && type.size <= kSmallResult && type.alignment <= kSmallAlignment) {
            alignas(kSmallAlignment) std::byte storage[kSmallResult];
            type.construct(storage);
            try {
                property.call(self, nullptr, storage);
                ScanValue(type, storage);
            } catch (...) {
                type.destroy(storage);
                throw;
            }
            type.destroy(storage);
            return;
        }
        Value storage(type, nullptr);
        property.call(self, nullptr, storage.Address());
        ScanValue(type, storage.Address());
    }

    void ScanAny(Value& value) {
        if (!value.IsEmpty() && Referring().MayRefer(*value.GetType())) {
            ScanValue(*value.GetType(), value.Address());
        }
    }

    /// For a type that may refer: its callers make sure, so that the elements of a list are not each asked.
    void ScanValue(const Type& type, void* value) {
        if (!value) {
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
                for (size_t index = 0, count = type.list->size(value); index < count; ++index) {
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
        } else if (Referring().MayRefer(*type.element)) {
            ScanValue(*type.element, target.get());
        }
    }

    void ScanMap(const Type& type, void* map) {
        const bool keyRefers = Referring().MayRefer(*type.key);
        const bool elementRefers = Referring().MayRefer(*type.element);
        auto scanEntry = [&](const void* key, void* element) {
            if (keyRefers) {
                ScanValue(*type.key, const_cast<void*>(key));
            }
            if (elementRefers) {
                ScanValue(*type.element, element);
            }
        };
        type.map->forEach(map, &scanEntry, [](void* context, const void* key, void* element) {
            (*static_cast<decltype(scanEntry)*>(context))(key, element);
        });
    }

    std::vector<uint8_t> m_states;  ///< By the objects' slots.
    std::unordered_set<std::shared_ptr<void>> m_seenShared;
    std::vector<Object*> m_waiting;
};

constexpr size_t kReadAhead = 8;
constexpr size_t kLinesAhead = 4;
/// What one step of a spread sweep reads at most. A root costs up to a microsecond, a slot some 10 ns: a step takes
/// less than a tenth of a millisecond, and a town of 20,000 objects is swept in about a second.
constexpr size_t kRootsPerStep = 64;
constexpr uint32_t kSlotsPerStep = 1024;

/// Fills `marker` with the loaded assets; returns those that may go.
std::vector<Handle<Object>> NoteAllLoaded(Marker& marker) {
    ForgetDestroyed();
    std::vector<Handle<Object>> candidates;
    for (const auto& [asset, loaded] : s_loaded) {
        marker.NoteLoaded(*asset, loaded.isKept);
    }
    for (const auto& [asset, loaded] : s_loaded) {
        if (marker.MayGo(asset->Id().slot)) {
            candidates.push_back(asset);
        }
    }
    return candidates;
}

bool IsRoot(const Marker& marker, uint32_t slot) {
    const Class* type = ClassInSlot(slot);
    return type && !marker.MayGo(slot) && marker.MayLead(slot, *type);
}

void ScanRoots(Marker& marker, std::span<const uint32_t> roots) {
    // The roots lie all over memory: asking for those a few places ahead lets their reads overlap. A getter that a
    // scan reads may make objects; they are new, and so in use, in whichever slots they take.
    for (size_t index = 0; index < roots.size(); ++index) {
        if (index + kReadAhead < roots.size()) {
            const auto* ahead = reinterpret_cast<const char*>(ObjectInSlot(roots[index + kReadAhead]));
            for (size_t line = 0; line < kLinesAhead; ++line) {
                __builtin_prefetch(ahead + line * 64);
            }
        }
        marker.ScanRoot(roots[index]);
    }
}

/// A sweep under way over several frames. A slot may change hands between its steps: what it learnt of the slot then
/// only keeps more, which never destroys anything, since only `DestroyAll` destroys.
struct SpreadSweep {
    explicit SpreadSweep(uint32_t slots) : slotCount(slots), marker(slots) {}

    uint32_t slotCount;
    uint32_t nextSlot = 1;
    Marker marker;
    std::vector<Handle<Object>> candidates;
    std::vector<uint32_t> roots;
};

std::unique_ptr<SpreadSweep> s_spread;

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
    const uint32_t slotCount = ObjectSlotCount();
    Marker marker(slotCount);
    std::vector<Handle<Object>> candidates = NoteAllLoaded(marker);
    std::vector<uint32_t> roots;
    for (uint32_t slot = 1; slot < slotCount; ++slot) {
        if (IsRoot(marker, slot)) {
            roots.push_back(slot);
        }
    }
    ScanRoots(marker, roots);
    // In the order that they were made, as they always went.
    std::ranges::sort(candidates, {}, [](Handle<Object> candidate) { return candidate->InstanceId(); });
    for (const Handle<Object> candidate : candidates) {
        if (candidate && !marker.IsMarked(*candidate)) {
            DestroyImmediate(candidate);
        }
    }
}

bool UnusedAssets::SweepStep() {
    // A getter that a scan reads may throw; the sweep is then given up, and the next begins anew.
    struct GiveUpOnThrow {
        ~GiveUpOnThrow() {
            if (std::uncaught_exceptions() > unwinding) {
                s_spread.reset();
            }
        }
        int unwinding = std::uncaught_exceptions();
    } const giveUp;
    if (!s_spread) {
        s_spread = std::make_unique<SpreadSweep>(ObjectSlotCount());
        s_spread->candidates = NoteAllLoaded(s_spread->marker);
        if (s_spread->candidates.empty()) {
            s_spread.reset();
            return true;
        }
        // Among many objects, noting the loaded assets and what they hold is a step of its own.
        if (s_spread->slotCount > kSlotsPerStep) {
            return false;
        }
    }
    SpreadSweep& sweep = *s_spread;
    sweep.roots.clear();
    const uint32_t end = std::min(sweep.slotCount, sweep.nextSlot + kSlotsPerStep);
    for (; sweep.nextSlot < end && sweep.roots.size() < kRootsPerStep; ++sweep.nextSlot) {
        if (IsRoot(sweep.marker, sweep.nextSlot)) {
            sweep.roots.push_back(sweep.nextSlot);
        }
    }
    ScanRoots(sweep.marker, sweep.roots);
    sweep.marker.ForgetShared();
    if (sweep.nextSlot < sweep.slotCount) {
        return false;
    }
    const bool isAllInUse = std::ranges::all_of(
        sweep.candidates, [&](Handle<Object> candidate) { return !candidate || sweep.marker.IsMarked(*candidate); });
    s_spread.reset();
    if (!isAllInUse) {
        DestroyAll();
    }
    return true;
}

}  // namespace engine
