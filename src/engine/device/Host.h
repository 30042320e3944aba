#pragma once

#include <functional>

#include "engine/device/HostObject.h"

namespace engine {

/// The one road to what a phone supplies: its activity, SDKs and plug-ins. The game asks for classes by name; a host,
/// or a test, defines them. Slashes in a class name count as dots. Any thread may use it.
class Host {
public:
    /// The static method that `New` calls. It returns the new `HostObject`.
    static constexpr std::string_view kConstructor = "<init>";

    /// The static side of a class. Throws when the host has none of that name.
    static std::shared_ptr<HostObject> GetClass(std::string_view name);
    static bool HasClass(std::string_view name);

    template <class... Args>
    static std::shared_ptr<HostObject> New(std::string_view className, const Args&... arguments) {
        return GetClass(className)->Call<std::shared_ptr<HostObject>>(kConstructor, arguments...);
    }

    /// The engine's player class, whose static field `kCurrentActivity` holds the activity that runs the game.
    static constexpr std::string_view kPlayerClass = "brask.engine.Player";
    static constexpr std::string_view kCurrentActivity = "currentActivity";

    /// The player class's current activity. Throws when the host has none.
    static std::shared_ptr<HostObject> CurrentActivity();

    /// For the host: these give the object to define members on, and make it the first time.
    static HostObject& DefineClass(std::string_view name);
    static HostObject& DefineActivity();

    /// A native plug-in's exported C function, found by the host in the library that it knows by `library` (such as
    /// "MorwenNativePlugin"). Null when the host has no such library or the library no such entry. The caller casts
    /// it to the entry's own type.
    static void* FindNativeEntry(std::string_view library, std::string_view entry);
    /// For the host: how native plug-ins are found. Without it, none is.
    using NativeFinder = std::function<void*(std::string_view library, std::string_view entry)>;
    static void DefineNativeLibraries(NativeFinder finder);

    /// Calls a described method on the components of the named scene object, at the start of the next frame.
    /// When there is no such active object by then, a warning is logged.
    static void SendMessage(std::string objectName, std::string method, std::string argument);
};

}  // namespace engine
