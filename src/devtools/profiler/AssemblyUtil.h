#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Error.h"
#include "engine/object/Class.h"
#include "engine/object/ClassBuilder.h"

namespace MorwenKit::Profiler {

/// Finds classes by name among the described ones, and makes one of each concrete kind of a family. The kinds of a
/// family are those declared with `Declare`, in the order of declaration, as C++ cannot list a base's subclasses.
class AssemblyUtil {
    BRASK_CLASS(AssemblyUtil)

public:
    /// By full name ("BraskClient.LuaScriptMgr"); null when no class has it.
    static const engine::Class* GetType(std::string_view name);
    static bool IsAllTypeExist(const std::vector<std::string>& names);
    static std::span<const engine::Class* const> GetAllTypes();

    /// Makes `Kind`, a concrete class with a public constructor without arguments, one of `T`'s family, once.
    template <class T, class Kind>
    static void Declare(std::string name) {
        static_assert(std::is_base_of_v<T, Kind> && !std::is_abstract_v<Kind>);
        std::vector<Entry<T>>& kinds = Kinds<T>();
        if (std::ranges::none_of(kinds, [&](const Entry<T>& kind) { return kind.name == name; })) {
            kinds.push_back({std::move(name), [] { return std::shared_ptr<T>(std::make_shared<Kind>()); }});
        }
    }

    /// One new instance of each declared kind of `T`. Throws when making one throws.
    template <class T>
    static std::vector<std::shared_ptr<T>> FindAndCreateInstanceOf() {
        std::vector<std::shared_ptr<T>> made;
        for (const Entry<T>& kind : Kinds<T>()) {
            try {
                made.push_back(kind.create());
            } catch (const std::exception&) {
                throw engine::Error(CreateInstanceFailure(kind.name));
            }
        }
        return made;
    }

private:
    template <class T>
    struct Entry {
        std::string name;
        std::function<std::shared_ptr<T>()> create;
    };

    template <class T>
    static std::vector<Entry<T>>& Kinds() {
        static std::vector<Entry<T>> s_kinds;
        return s_kinds;
    }

    static std::string CreateInstanceFailure(std::string_view className);
};

/// What the Android activity that hosts the engine says of the app.
class AndroidUtil {
    BRASK_CLASS(AndroidUtil)

public:
    /// Asked once and remembered.
    static std::string PackageName();
    /// The folder of the app's native libraries, with a "/" at its end: what the host says, else the installer's usual
    /// place, "/data/data/" + the package name + "/lib/".
    static std::string NativeLibraryFolder();
};

}  // namespace MorwenKit::Profiler
