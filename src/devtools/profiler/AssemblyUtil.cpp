/*
 * Answers two kinds of question for the profiler: which described classes exist, by exact full
 * name, and where the Android app keeps its native libraries. LuaFramework uses the first to
 * recognise a Lua binding and the second to build the path of its library.
 */
#include "devtools/profiler/AssemblyUtil.h"

#include "engine/base/Format.h"
#include "engine/device/Host.h"

namespace MorwenKit::Profiler {

using namespace engine;

namespace {

constexpr std::string_view kNativeLibraryDir = "getNativeLibraryDir";

}  // namespace

const Class* AssemblyUtil::GetType(std::string_view name) {
    const Class* found = Class::Find(name);
    // `Find` also takes a simple name; a full name is asked for here.
    return found && found->FullName() == name ? found : nullptr;
}

bool AssemblyUtil::IsAllTypeExist(const std::vector<std::string>& names) {
    // An empty list counts as all present.
    return std::ranges::all_of(names, [](const std::string& name) { return GetType(name) != nullptr; });
}

std::span<const Class* const> AssemblyUtil::GetAllTypes() {
    return Class::All();
}

std::string AssemblyUtil::CreateInstanceFailure(std::string_view className) {
    return Format("Caught exception when invoking CreateInstance on {0}", className);
}

std::string AndroidUtil::PackageName() {
    // If the call throws, the static stays uninitialized and the next call asks the activity
    // again.
    static const std::string s_name = Host::CurrentActivity()->Call<std::string>("getPackageName");
    return s_name;
}

std::string AndroidUtil::NativeLibraryFolder() {
    std::string folder;
    try {
        folder = Host::CurrentActivity()->Call<std::string>(kNativeLibraryDir);
    } catch (const std::exception&) {
        // A host that cannot answer is no error here; only a failure to get the package name still
        // reaches the caller.
        return "/data/data/" + PackageName() + "/lib/";
    }
    // Callers append a file name directly, so the slash is added only where it is lacking.
    return folder.ends_with('/') ? folder : folder + "/";
}

void AssemblyUtil::Describe(ClassBuilder<AssemblyUtil>& type) {
    type.Method("GetType", &GetType, Scripted)
        .Method("IsAllTypeExist", &IsAllTypeExist, Scripted)
        .Method(
            "GetAllTypes", +[] { return std::vector<const Class*>(Class::All().begin(), Class::All().end()); },
            Scripted);
}

void AndroidUtil::Describe(ClassBuilder<AndroidUtil>& type) {
    type.Property("PackageName", &PackageName, Scripted).Method("NativeLibraryFolder", &NativeLibraryFolder, Scripted);
}

}  // namespace MorwenKit::Profiler
