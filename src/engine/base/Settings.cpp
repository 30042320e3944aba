/*
 * Keeps settings in two flat layers, one from files and one from overrides, behind a single mutex.
 * `Enter` flattens nested objects into dotted keys on the way in, and `Find` asks the overrides
 * first on the way out. The typed getters then turn the value found into text and parse that, so a
 * number in a file and the same number given as text are read alike.
 */
#include "engine/base/Settings.h"

#include <mutex>
#include <optional>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

// The mutex guards both layers; hold it for as long as a pointer or reference into either is in
// use.
struct Store {
    std::mutex mutex;
    Json::Object loaded;
    Json::Object overrides;
};

// Never destroyed, because a thread may still read while the program ends.
Store& GetStore() {
    static auto& store = *new Store;
    return store;
}

/// An object is entered whole, and member by member.
void Enter(Json::Object& layer, const std::string& key, const Json& value) {
    // With key "device" and value {"model": "x"}, this stores the object under "device", and the
    // recursion stores "x" under "device.model".
    layer.insert_or_assign(key, value);
    if (value.IsObject()) {
        for (const auto& [name, member] : value.AsObject()) {
            Enter(layer, key + "." + name, member);
        }
    }
}

// Returns a copy, because a pointer into a layer could dangle once the lock is released. An absent
// key gives a null value. An override that is itself null still hides the loaded value, since the
// test is on the pointer.
Json Find(std::string_view key) {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    const Json* overridden = store.overrides.TryGet(key);
    return overridden ? *overridden : store.loaded.GetOr(key);
}

// A string is given bare, since `Dump` would put quotes around it.
std::string TextOf(const Json& value) {
    return value.IsString() ? value.AsString() : value.Dump();
}

// The type of `fallback` picks the parser. Null yields the fallback, while text that does not
// parse throws.
template <class T>
T Read(std::string_view key, T fallback, std::string_view expected) {
    const Json value = Find(key);
    const std::optional<T> result = value.IsNull() ? fallback : Text::TryParse<T>(TextOf(value));
    if (!result) {
        throw Error("The setting \"{}\" must be {}.", key, expected);
    }
    return *result;
}

}  // namespace

Json Settings::LoadFile(std::string_view path) {
    // Parsed before the lock is taken, so other threads are not held up by the disk, and a file
    // that fails to parse changes nothing.
    Json file = Json::ParseFile(path);
    if (!file.IsObject()) {
        throw Error("{} must hold a JSON object.", path);
    }
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    for (const auto& [key, value] : file.AsObject()) {
        Enter(store.loaded, key, value);
    }
    return file;
}

void Settings::Override(std::string_view assignment) {
    // Splits at the first equals sign: "a.b=x=y" sets "a.b" to "x=y". An empty key is refused, but
    // "a.b=" sets an empty text.
    const size_t equals = assignment.find('=');
    if (equals == 0 || equals == std::string_view::npos) {
        throw Error("A setting must be given as KEY=VALUE.");
    }
    Set(assignment.substr(0, equals), assignment.substr(equals + 1));
}

void Settings::Set(std::string_view key, Json value) {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    Enter(store.overrides, std::string(key), value);
}

// A key whose value is null counts as absent.
bool Settings::Has(std::string_view key) {
    return !Find(key).IsNull();
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    const Json value = Find(key);
    return value.IsNull() ? std::string(fallback) : TextOf(value);
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    return Read(key, fallback, "true or false");
}

int Settings::GetInt(std::string_view key, int fallback) {
    return Read(key, fallback, "a whole number of 32 bits");
}

int64_t Settings::GetInt64(std::string_view key, int64_t fallback) {
    return Read(key, fallback, "a whole number");
}

float Settings::GetFloat(std::string_view key, float fallback) {
    return Read(key, fallback, "a number");
}

double Settings::GetDouble(std::string_view key, double fallback) {
    return Read(key, fallback, "a number");
}

Json Settings::GetJson(std::string_view key) {
    const Json value = Find(key);
    try {
        // Any string is parsed, from a file as well as from an override, so the text [1,2] gives
        // an array.
        return value.IsString() ? Json::Parse(value.AsString()) : value;
    } catch (const Error&) {
        throw Error("The setting \"{}\" must be valid JSON.", key);
    }
}

}  // namespace engine
