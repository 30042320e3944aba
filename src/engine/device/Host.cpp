/*
 * Keeps one registry of the host's classes, its activity and its finder for native entries, all
 * guarded by a single mutex. The host fills it through the `Define` methods, and the game looks
 * things up by name. Lookups copy a shared pointer or the finder out under the lock and use it
 * after release, so host code called from here may itself call `Host`. Messages to scene objects
 * go through the main thread's queue instead.
 */
#include "engine/device/Host.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr std::string_view kActivityClass = "android.app.Activity";

struct Registry {
    std::mutex mutex;
    OrderedMap<std::string, std::shared_ptr<HostObject>> classes;
    std::shared_ptr<HostObject> activity;
    Host::NativeFinder findNative;
};

// Never destroyed, because the host's threads may still call while the program ends.
Registry& GetRegistry() {
    static auto& registry = *new Registry;
    return registry;
}

// Defining and finding both pass through here, so "a/b/C" and "a.b.C" meet at the same entry.
std::string WithDots(std::string_view className) {
    return Text::Replace(className, "/", ".");
}

std::shared_ptr<HostObject> FindClass(std::string_view name) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.classes.GetOr(WithDots(name));
}

// Call it with the registry's mutex held, or two threads could both find the slot empty. The
// returned reference outlives changes to the map, because the object sits on the heap and the map
// holds only a pointer to it.
HostObject& MakeOnce(std::shared_ptr<HostObject>& object, std::string_view className) {
    if (!object) {
        object = HostObject::Create(WithDots(className));
    }
    return *object;
}

/// Only an Android client has a host, so elsewhere its absence is said as the plain fact it is, not as a fault.
std::string Missing(std::string_view what) {
    switch (Application::Platform()) {
        case RuntimePlatform::WindowsPlayer:
            return fmt::format("A Windows client has no Android {}.", what);
        case RuntimePlatform::IPhonePlayer:
            return fmt::format("An iOS client has no Android {}.", what);
        case RuntimePlatform::Android:
            break;
    }
    return fmt::format("The host has no {}.", what);
}

}  // namespace

std::shared_ptr<HostObject> Host::GetClass(std::string_view name) {
    std::shared_ptr<HostObject> found = FindClass(name);
    if (!found) {
        throw Error(Missing(fmt::format("class \"{}\"", name)));
    }
    return found;
}

bool Host::HasClass(std::string_view name) {
    return FindClass(name) != nullptr;
}

std::shared_ptr<HostObject> Host::CurrentActivity() {
    const std::shared_ptr<HostObject> player = FindClass(kPlayerClass);
    // The class may be defined without an activity, so the field is tested as well. What counts is
    // the field's present value, not `registry.activity`: a host that sets another activity there
    // changes the answer.
    if (!player || !player->HasField(kCurrentActivity)) {
        throw Error(Missing("activity"));
    }
    return player->Get<std::shared_ptr<HostObject>>(kCurrentActivity);
}

HostObject& Host::DefineClass(std::string_view name) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    return MakeOnce(registry.classes[WithDots(name)], name);
}

HostObject& Host::DefineActivity() {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    if (!registry.activity) {
        MakeOnce(registry.activity, kActivityClass);
        // The player class may already exist through `DefineClass`. It is then reused, and only
        // gains the field.
        MakeOnce(registry.classes[std::string(kPlayerClass)], kPlayerClass).Set(kCurrentActivity, registry.activity);
    }
    return *registry.activity;
}

void* Host::FindNativeEntry(std::string_view library, std::string_view entry) {
    // The finder runs on a copy outside the lock. Called under it, a finder that used `Host` would
    // deadlock, since the mutex is not recursive.
    NativeFinder finder;
    {
        Registry& registry = GetRegistry();
        const std::lock_guard lock(registry.mutex);
        finder = registry.findNative;
    }
    return finder ? finder(library, entry) : nullptr;
}

void Host::DefineNativeLibraries(NativeFinder finder) {
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.findNative = std::move(finder);
}

void Host::SendMessage(std::string objectName, std::string method, std::string argument) {
    // The strings are moved into the closure because it runs after this call has returned. The
    // object is looked up only then.
    MainThread::Post([objectName = std::move(objectName), method = std::move(method), argument = std::move(argument)] {
        if (const Handle<GameObject> receiver = GameObject::Find(objectName)) {
            receiver->SendMessage(method, argument);
        } else {
            Log::Warning(fmt::format("The host's message \"{}\" found no object \"{}\".", method, objectName));
        }
    });
}

}  // namespace engine
