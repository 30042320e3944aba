#include "engine/object/Object.h"

#include <sys/mman.h>

#include <algorithm>
#include <limits>
#include <new>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/object/ObjectSlots.h"
#include "engine/object/PoolAllocator.h"

namespace engine {
namespace {

constinit detail::ObjectSlot s_emptySlot;

/// Never destroyed: objects outlive `main`, and destructors of statics may still test their handles.
struct ObjectTable {
    std::vector<detail::ObjectSlot> slots = {{}};
    /// By slot, beside `slots`, so that a walk over all objects learns their classes without visiting each. Null while
    /// a slot is free, and while its object is still inside its constructor.
    std::vector<const Class*> classes = {nullptr};
    std::vector<Object*> destroyed;
    /// What is known of the objects of exactly one class, by class index.
    struct Census {
        /// A search adds up those of the class's family, so that one for a class that has none needs no walk, and one
        /// that has some ends at the last of them.
        int living = 0;
        bool isSeen = false;
    };
    /// Kept side by side, so that counting an object in or out reads one entry.
    std::vector<Census> census;
    /// The classes that have ever had an object, in the order first seen: only they can have living ones.
    std::vector<const Class*> classesSeen;
    /// By class index: the seen classes derived from it, itself included, as they were when `seen` classes were.
    struct Family {
        size_t seen = 0;
        std::vector<int> members;
    };
    std::vector<Family> families;
    uint32_t firstFree = 0;
    int liveCount = 0;
    int lastInstanceId = 0;

    [[gnu::always_inline]] static ObjectTable& Get() {
        static auto& table = *new ObjectTable;
        return table;
    }

    /// A free slot's class is already null.
    ObjectId Add(Object* object) {
        if (firstFree == 0) [[unlikely]] {
            AddSlot();
        }
        const uint32_t index = std::exchange(firstFree, slots[firstFree].nextFree);
        slots[index].object = object;
        ++liveCount;
        return {index, ++slots[index].generation};
    }

    [[gnu::noinline]] void AddSlot() {
        firstFree = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
        classes.push_back(nullptr);
        detail::g_objectSlots = slots.data();
    }

    void Remove(ObjectId id) {
        detail::ObjectSlot& slot = slots[id.slot];
        slot.object = nullptr;
        if (const Class* description = std::exchange(classes[id.slot], nullptr)) {
            CountLiving(*description, -1);
        }
        --liveCount;
        // A slot that has used up its generations is never given out again.
        if (slot.generation != std::numeric_limits<uint32_t>::max()) {
            slot.nextFree = std::exchange(firstFree, id.slot);
        }
    }

    [[gnu::noinline]] void RemoveUnretired(ObjectId id) { Remove(id); }

    void Classify(uint32_t slot, const Class& description) {
        if (const Class* earlier = std::exchange(classes[slot], &description)) {
            CountLiving(*earlier, -1);
        }
        CountLiving(description, 1);
    }

    void CountLiving(const Class& description, int change) {
        const auto index = static_cast<size_t>(description.Index());
        if (index >= census.size() || !census[index].isSeen) [[unlikely]] {
            See(description);
        }
        census[index].living += change;
    }

    [[gnu::noinline]] void See(const Class& description) {
        const auto index = static_cast<size_t>(description.Index());
        if (index >= census.size()) {
            census.resize(index + 1);
        }
        census[index].isSeen = true;
        classesSeen.push_back(&description);
    }

    size_t LivingOf(const Class& description) {
        const auto index = static_cast<size_t>(description.Index());
        if (index >= families.size()) {
            families.resize(index + 1);
        }
        Family& family = families[index];
        if (family.seen != classesSeen.size()) {
            family.members.clear();
            for (const Class* seen : classesSeen) {
                if (seen->IsA(description)) {
                    family.members.push_back(seen->Index());
                }
            }
            family.seen = classesSeen.size();
        }
        int living = 0;
        for (const int member : family.members) {
            living += census[static_cast<size_t>(member)].living;
        }
        return static_cast<size_t>(living);
    }

    int NextInstanceId() {
        return lastInstanceId = lastInstanceId == std::numeric_limits<int>::max() ? 1 : lastInstanceId + 1;
    }
};

/// Hands out the pools' chunks from large regions, whose pages are huge where the system allows: objects of one
/// class spread over many chunks then cost few address translations to visit. Nothing is ever given back.
class ChunkArena {
public:
    /// `alignment` is a power of two, at most a huge page.
    std::byte* Take(size_t size, size_t alignment) {
        alignment = std::max(alignment, kAlignment);
        size = (size + alignment - 1) / alignment * alignment;
        std::byte* start = AlignUp(m_next, alignment);
        if (static_cast<size_t>(m_end - start) < size) [[unlikely]] {
            Reserve(std::max(size, kRegion));
            start = m_next;
        }
        m_next = start + size;
        return start;
    }

private:
    static constexpr size_t kHugePage = size_t{2} << 20;
    static constexpr size_t kRegion = 16 * kHugePage;
    static constexpr size_t kAlignment = alignof(std::max_align_t);

    void Reserve(size_t size) {
        size = (size + kHugePage - 1) / kHugePage * kHugePage;
        void* region =
            mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (region == MAP_FAILED) {
            throw std::bad_alloc();
        }
        const auto address = reinterpret_cast<uintptr_t>(region);
        m_next = static_cast<std::byte*>(region) + ((kHugePage - address % kHugePage) % kHugePage);
        m_end = m_next + size;
#ifdef MADV_HUGEPAGE
        madvise(m_next, size, MADV_HUGEPAGE);
#endif
    }

    static std::byte* AlignUp(std::byte* address, size_t alignment) {
        const auto value = reinterpret_cast<uintptr_t>(address);
        return address + ((alignment - value % alignment) % alignment);
    }

    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
};

constinit ChunkArena s_chunks;

/// Free lists of blocks by size, cut from chunks so that objects of one class lie together. A class aligned to a cache
/// line gets blocks of whole lines, from lists of their own, so that its hot members stay on the lines it laid them on.
class BlockPools {
public:
    static bool Serves(size_t size, size_t alignment = kGrain) {
        return size <= kLargest && (alignment <= kGrain || alignment == kLine) && !__has_feature(address_sanitizer);
    }

    void* Take(size_t size, size_t alignment = kGrain) {
        Block*& first = ListFor(size, alignment);
        if (!first) [[unlikely]] {
            Refill(first, RoundUp(size, alignment), alignment);
        }
        m_bytesInUse += RoundUp(size, alignment);
        return std::exchange(first, first->next);
    }

    void Give(void* memory, size_t size, size_t alignment = kGrain) {
        Block*& first = ListFor(size, alignment);
        first = new (memory) Block{first};
        m_bytesInUse -= RoundUp(size, alignment);
    }

    size_t BytesInUse() const { return m_bytesInUse; }

private:
    static constexpr size_t kGrain = alignof(std::max_align_t);
    static constexpr size_t kLine = 64;
    static constexpr size_t kLargest = 512;
    static constexpr size_t kBlocksPerChunk = 64;

    struct Block {
        Block* next;
    };

    static size_t RoundUp(size_t size, size_t alignment) {
        const size_t unit = std::max(alignment, kGrain);
        return (size + unit - 1) / unit * unit;
    }

    Block*& ListFor(size_t size, size_t alignment) {
        return alignment == kLine ? m_lineFree[RoundUp(size, kLine) / kLine] : m_free[RoundUp(size, kGrain) / kGrain];
    }

    void Refill(Block*& first, size_t size, size_t alignment) {
        std::byte* chunk = s_chunks.Take(size * kBlocksPerChunk, alignment);
        for (size_t block = kBlocksPerChunk; block > 0; --block) {
            first = new (chunk + (block - 1) * size) Block{first};
        }
    }

    Block* m_free[kLargest / kGrain + 1] = {};
    Block* m_lineFree[kLargest / kLine + 1] = {};
    size_t m_bytesInUse = 0;
};

constinit BlockPools s_pools;

std::string Label(Object& object) {
    return fmt::format("{} ({})", object.Name(), object.GetClass().FullName());
}

const Class* TypeOfObject(Object& object) {
    return &object.GetClass();
}

}  // namespace

constinit detail::ObjectSlot* detail::g_objectSlots = &s_emptySlot;

void detail::ThrowDeadHandle(ObjectId id) {
    throw Error(id.slot == 0 ? "A reference to an object is used, but was never set."
                             : "An object is used after it was destroyed.");
}

Object* detail::Adopt(Object* object, const Class& description) {
    object->m_class = &description;
    // One that destroyed itself in its constructor may have given its slot to another already.
    if (object->IsAlive()) {
        ObjectTable::Get().Classify(object->m_id.slot, description);
    }
    return object;
}

// A block holds at least the link of its free list.
void* detail::TakePooled(size_t bytes) {
    bytes = std::max(bytes, sizeof(void*));
    return BlockPools::Serves(bytes) ? s_pools.Take(bytes) : ::operator new(bytes);
}

void detail::GivePooled(void* memory, size_t bytes) {
    bytes = std::max(bytes, sizeof(void*));
    if (BlockPools::Serves(bytes)) {
        s_pools.Give(memory, bytes);
    } else {
        ::operator delete(memory);
    }
}

void* Object::operator new(size_t size) {
    return BlockPools::Serves(size) ? s_pools.Take(size) : ::operator new(size);
}

void Object::operator delete(void* memory, size_t size) {
    if (BlockPools::Serves(size)) {
        s_pools.Give(memory, size);
    } else {
        ::operator delete(memory);
    }
}

void* Object::operator new(size_t size, std::align_val_t alignment) {
    const auto bytes = static_cast<size_t>(alignment);
    return BlockPools::Serves(size, bytes) ? s_pools.Take(size, bytes) : ::operator new(size, alignment);
}

void Object::operator delete(void* memory, size_t size, std::align_val_t alignment) {
    const auto bytes = static_cast<size_t>(alignment);
    if (BlockPools::Serves(size, bytes)) {
        s_pools.Give(memory, size, bytes);
    } else {
        ::operator delete(memory, alignment);
    }
}

Object::Object() {
    ObjectTable& table = ObjectTable::Get();
    m_id = table.Add(this);
    m_instanceId = table.NextInstanceId();
}

Object::~Object() {
    // Only when a constructor has thrown.
    if (IsAlive()) [[unlikely]] {
        ObjectTable::Get().RemoveUnretired(m_id);
    }
}

void Object::Dismantle() {
    if (!BeginDestruction()) {
        return;
    }
    try {
        OnDestroy();
    } catch (const std::exception& error) {
        Log::Exception(error, m_class->FullName() + ".OnDestroy");
    }
    Retire();
}

void Object::Retire() {
    if (IsAlive()) {
        m_isBeingDestroyed = true;
        ObjectTable& table = ObjectTable::Get();
        table.Remove(m_id);
        table.destroyed.push_back(this);
    }
}

void Object::TakeIdentityOf(Object& other) {
    std::swap(detail::g_objectSlots[m_id.slot].object, detail::g_objectSlots[other.m_id.slot].object);
    std::vector<const Class*>& classes = ObjectTable::Get().classes;
    std::swap(classes[m_id.slot], classes[other.m_id.slot]);
    std::swap(m_id, other.m_id);
    std::swap(m_instanceId, other.m_instanceId);
    other.Retire();
}

Handle<Object> CreateObject(const Class& description) {
    const auto newObject = description.GetFacts().newObject;
    if (!newObject) {
        throw Error("A {} cannot be created: it is abstract, or needs arguments.", description.FullName());
    }
    return detail::Adopt(newObject(), description);
}

void DestroyImmediate(Object* object) {
    if (object && object->IsAlive()) {
        object->Dismantle();
    }
}

void FreeDestroyedObjects() {
    // Destructors may destroy more, so the list can grow.
    std::vector<Object*>& destroyed = ObjectTable::Get().destroyed;
    for (size_t index = 0; index < destroyed.size(); ++index) {
        delete destroyed[index];
    }
    destroyed.clear();
}

int LiveObjectCount() {
    return ObjectTable::Get().liveCount;
}

size_t PooledBytesInUse() {
    return s_pools.BytesInUse();
}

std::vector<Handle<Object>> FindAllObjects(const Class& description) {
    ObjectTable& table = ObjectTable::Get();
    const size_t living = table.LivingOf(description);
    std::vector<Handle<Object>> found;
    found.reserve(living);
    // The classes lie side by side, so the walk reads no object that it does not take.
    for (uint32_t slot = 1; found.size() < living && slot < table.classes.size(); ++slot) {
        if (const Class* type = table.classes[slot]; type && type->IsA(description)) {
            found.emplace_back(table.slots[slot].object);
        }
    }
    std::ranges::sort(found, {}, [](Handle<Object> object) { return object->InstanceId(); });
    return found;
}

uint32_t ObjectSlotCount() {
    return static_cast<uint32_t>(ObjectTable::Get().slots.size());
}

Object* ObjectInSlot(uint32_t slot) {
    const ObjectTable& table = ObjectTable::Get();
    return slot < table.slots.size() && table.classes[slot] ? table.slots[slot].object : nullptr;
}

const Class* ClassInSlot(uint32_t slot) {
    const std::vector<const Class*>& classes = ObjectTable::Get().classes;
    return slot < classes.size() ? classes[slot] : nullptr;
}

void Object::Describe(ClassBuilder<Object>& type) {
    BRASK_ENUM(HideFlags, None, HideInHierarchy, HideInInspector, DontSaveInEditor, NotEditable, DontSaveInBuild,
               DontUnloadUnusedAsset, DontSave, HideAndDontSave);
    type.Property("name", &Object::Name, &Object::SetName, Scripted)
        .Property("hideFlags", &Object::GetHideFlags, &Object::SetHideFlags, Scripted)
        .Method("GetInstanceID", &Object::InstanceId, Scripted)
        .Extension("GetType", &TypeOfObject, Scripted)
        .Extension("ToString", &Label, Scripted);
}

}  // namespace engine
