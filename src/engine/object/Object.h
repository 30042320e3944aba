#pragma once

#include <new>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace engine {

/// What tools and saving make of an object. The engine honours `DontSaveInBuild`: a root object with it is no part of
/// its scene, so a scene change leaves it standing. The rest are marks that the game reads.
enum class HideFlags {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset,
    HideAndDontSave = HideInHierarchy | DontSave | NotEditable,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAnyFlag(HideFlags flags, HideFlags wanted) {
    return (static_cast<int>(flags) & static_cast<int>(wanted)) != 0;
}

/// The base of scene objects, components and assets. The engine owns them all: make one with `CreateObject` (or
/// `GameObject::Create`, `AddComponent`), keep a `Handle` to it, and end it with `Destroy`. Its memory is freed between
/// frames, so plain pointers are good for the rest of a frame. Main thread only.
class Object {
    BRASK_CLASS(Object)

public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Objects come and go in great numbers, so their memory is kept in pools by size. A class aligned to 64 bytes, a
    /// cache line, gets pooled blocks on line boundaries; other over-aligned classes get the general heap.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);
    static void* operator new(size_t size, std::align_val_t alignment);
    static void operator delete(void* memory, size_t size, std::align_val_t alignment);

    ObjectId Id() const { return m_id; }
    /// Never 0, and rises in the order of creation.
    int InstanceId() const { return m_instanceId; }
    /// True until `OnDestroy` has returned.
    bool IsAlive() const { return Resolve(m_id) == this; }
    bool IsBeingDestroyed() const { return m_isBeingDestroyed; }

    /// Not yet known inside the constructor.
    const Class& GetClass() const { return *m_class; }

    /// `T` is a class or an interface. Null when the object is neither.
    template <class T>
    T* As() {
        if constexpr (std::is_base_of_v<Object, T> && SelfDescribed<T>) {
            return m_class->IsA(ClassOf<T>()) ? static_cast<T*>(this) : nullptr;
        } else {
            return dynamic_cast<T*>(this);
        }
    }
    template <class T>
    const T* As() const {
        return const_cast<Object*>(this)->As<T>();
    }
    template <class T>
    bool Is() const {
        return As<T>() != nullptr;
    }

    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    HideFlags GetHideFlags() const { return m_hideFlags; }
    void SetHideFlags(HideFlags flags) { m_hideFlags = flags; }

    /// Whoever fills in saved members calls this, once those of all objects loaded together are in place.
    void NotifyLoaded() { OnLoaded(); }

protected:
    Object();
    virtual ~Object();

    /// The saved members have been loaded or copied. Comes before `Awake`, also on templates and inactive objects.
    virtual void OnLoaded() {}
    /// Copies what the description does not cover, such as vertices. `source` has the same class. Before `OnLoaded`.
    virtual void OnCopied(const Object& /*source*/) {}
    /// Release GPU memory and the like here. A component gets it only if it woke.
    virtual void OnDestroy() {}

    /// The steps of destruction, which scene objects and components replace. It ends with `Retire`.
    virtual void Dismantle();
    /// Marks the object, so that it is dismantled once. False when that had already happened.
    bool BeginDestruction() { return !std::exchange(m_isBeingDestroyed, true); }
    /// Turns all handles false, and queues the memory.
    void Retire();
    /// Makes every handle to `other` lead to this object, and retires `other` without callbacks.
    void TakeIdentityOf(Object& other);

private:
    friend Object* detail::Adopt(Object* object, const Class& description);
    friend void DestroyImmediate(Object* object);
    friend void FreeDestroyedObjects();
    friend std::vector<Handle<Object>> FindAllObjects(const Class& description);
    friend class Copier;

    const Class* m_class = nullptr;
    ObjectId m_id;
    int m_instanceId;
    bool m_isBeingDestroyed = false;
    HideFlags m_hideFlags = HideFlags::None;
    std::string m_name;
};

/// Makes an asset, or another object that stands alone. Throws when the class has no default constructor.
Handle<Object> CreateObject(const Class& description);

template <class T, class... Args>
Handle<T> CreateObject(Args&&... arguments) {
    const Class& description = ClassOf<T>();
    return static_cast<T*>(detail::Adopt(new T(std::forward<Args>(arguments)...), description));
}

/// Destroys the object inside this call. Null and dead objects are ignored. `Destroy` (engine/scene/Destroy.h) waits
/// for the end of the frame.
void DestroyImmediate(Object* object);

/// For the frame loop. No plain pointer to a destroyed object may be in use.
void FreeDestroyedObjects();

int LiveObjectCount();
/// The bytes that objects and their small lists hold from the objects' pools, for measuring what a copy or a load
/// costs and whether freeing gave it all back.
size_t PooledBytesInUse();
/// Every living object of a class, in the order of creation: templates, assets and inactive ones too.
std::vector<Handle<Object>> FindAllObjects(const Class& description);

}  // namespace engine
