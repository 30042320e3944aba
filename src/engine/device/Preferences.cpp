/*
 * Keeps typed values in memory and stores them as one file with a checksum. Each change raises a
 * version number, and the saving side compares versions to learn whether there is anything to
 * write. SaveChangesInBackground hands Save to a worker, which encodes a snapshot and replaces the
 * file; Open goes the other way through Load and Decode. Where both mutexes are needed, Save takes
 * the file's first and lets go of the values' before it writes.
 */
#include "engine/device/Preferences.h"

#include <mutex>
#include <variant>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Crc32.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/WorkerPool.h"

namespace engine {
namespace {

using Preference = std::variant<int, float, std::string>;
using Values = OrderedMap<std::string, Preference>;

/// Followed by a checksum of the rest, and then by each key, its kind and its value.
constexpr std::string_view kSignature = "BRASKPREFS1";
// The order must match the alternatives of Preference, since Encode casts the variant's index to a
// Kind. The numbers are in saved files, so a new kind belongs at the end.
enum class Kind : uint8_t { Int, Float, String };

struct Store {
    std::mutex fileMutex;  ///< Taken first, and held while writing, so that an older state never overtakes a newer.
    std::mutex mutex;
    // Written with both mutexes held, so Save may still read it under fileMutex alone, after
    // letting go of the other.
    std::string path;
    Values values;
    // Counts changes. It equals savedVersion when the file is up to date, and scheduledVersion
    // when the latest change has been handed to a worker.
    uint64_t version = 0;
    uint64_t savedVersion = 0;
    uint64_t scheduledVersion = 0;
    bool isScheduled = false;
};

// Never destroyed, because a worker may still be saving while the program ends.
Store& GetStore() {
    static auto& store = *new Store;
    return store;
}

// The entries go into a writer of their own, because their checksum stands before them in the
// file.
std::string Encode(const Values& values) {
    ByteWriter entries;
    for (const auto& [key, value] : values) {
        entries.WriteString(key);
        entries.Write(static_cast<Kind>(value.index()));
        std::visit(
            [&entries](const auto& held) {
                // Numbers are written directly; a string, which Write does not take, goes through
                // WriteString.
                if constexpr (requires { entries.Write(held); }) {
                    entries.Write(held);
                } else {
                    entries.WriteString(held);
                }
            },
            value);
    }
    ByteWriter file;
    file.WriteBytes(kSignature);
    file.Write(Crc32(entries.Bytes()));
    file.WriteBytes(entries.Bytes());
    return file.Take();
}

Preference ReadPreference(ByteReader& reader) {
    switch (reader.Read<Kind>()) {
        case Kind::Int:
            return reader.Read<int>();
        case Kind::Float:
            return reader.Read<float>();
        case Kind::String:
            return reader.ReadString();
    }
    // A cast from the file can yield a Kind with no name, such as 3, which matches no case and
    // ends here.
    throw Error("A value is of an unknown kind.");
}

Values Decode(std::string_view bytes) {
    ByteReader reader(bytes);
    const bool isOurs = reader.ReadBytes(kSignature.size()) == kSignature;
    const auto checksum = reader.Read<uint32_t>();
    // The position is now just behind the checksum, so the sum is taken over the entries alone, as
    // in Encode.
    if (!isOurs || checksum != Crc32(bytes.substr(reader.Position()))) {
        throw Error("The checksum is wrong.");
    }
    Values values;
    while (!reader.AtEnd()) {
        const std::string key = reader.ReadString();
        values[key] = ReadPreference(reader);
    }
    return values;
}

Values Load(const std::string& path) {
    if (!Files::Exists(path)) {
        return {};
    }
    // Read outside the try: a file that cannot be read is the caller's error and stays in place.
    // Only one that does not decode is moved.
    const std::string bytes = Files::Read(path);
    try {
        return Decode(bytes);
    } catch (const Error& error) {
        const std::string aside = path + ".damaged";
        // Out of the way, since the next Save writes to the same path.
        Files::Move(path, aside);
        Log::Warning(fmt::format("The preferences are damaged, and were moved to {}. {}", aside, error.what()));
        return {};
    }
}

template <class T>
T Get(std::string_view key, T fallback) {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // TryGet gives null for a missing key and get_if gives null for another kind, so both end in
    // the fallback. After SetInt("volume", 3), GetFloat("volume", 0.5f) gives 0.5.
    const T* value = std::get_if<T>(store.values.TryGet(key));
    return value ? *value : fallback;
}

void Set(std::string_view key, Preference value) {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // Setting an equal value is no change and causes no write. The kind counts too: the int 1 and
    // the float 1 differ.
    if (const Preference* old = store.values.TryGet(key); !old || *old != value) {
        store.values.insert_or_assign(std::string(key), std::move(value));
        ++store.version;
    }
}

}  // namespace

void Preferences::Open(std::string_view path) {
    // Loaded before locking, so other threads do not wait for the disk, and a failure leaves the
    // store as it was.
    Values values = Load(std::string(path));
    Store& store = GetStore();
    const std::scoped_lock lock(store.fileMutex, store.mutex);
    store.path = path;
    store.values = std::move(values);
    // What was just loaded counts as saved. A job that is still waiting then finds nothing to
    // write.
    store.savedVersion = store.scheduledVersion = store.version;
}

bool Preferences::HasKey(std::string_view key) {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    return store.values.contains(key);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // Adds the number of erased entries, so deleting a missing key is no change.
    store.version += store.values.erase(key);
}

void Preferences::DeleteAll() {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    store.values.clear();
    ++store.version;
}

void Preferences::Save() {
    Store& store = GetStore();
    const std::lock_guard fileLock(store.fileMutex);
    std::unique_lock lock(store.mutex);
    // Cleared before the snapshot is taken, so that a change made during the write can schedule
    // another job.
    store.isScheduled = false;
    if (store.path.empty() || store.savedVersion == store.version) {
        return;
    }
    const uint64_t version = store.version;
    const std::string bytes = Encode(store.values);
    // Getters and setters go on while the disk is busy; fileMutex still keeps a second Save out.
    lock.unlock();
    Files::Replace(store.path, bytes);
    // The version of the snapshot, not the present one: if 7 was written while a Set made it 8,
    // the next Save still sees a difference. If Replace throws, this is not reached and a later
    // Save writes again.
    store.savedVersion = version;
}

// A state that could not be written is not tried again every frame, only after the next change.
void Preferences::SaveChangesInBackground() {
    Store& store = GetStore();
    const std::lock_guard lock(store.mutex);
    // At most one job waits at a time, and it takes the values as they are when it runs. A further
    // job for changes that it already included returns early.
    if (!store.path.empty() && !store.isScheduled && store.scheduledVersion != store.version) {
        store.scheduledVersion = store.version;
        store.isScheduled = true;
        WorkerPool::Shared().Run(&Save);
    }
}

void Preferences::Describe(ClassBuilder<Preferences>& type) {
    // A function pointer carries no default arguments, so those of the getters are repeated here.
    type.Method("HasKey", &HasKey, Scripted)
        .Method("GetInt", &GetInt, Scripted)
        .Defaults({0})
        .Method("GetFloat", &GetFloat, Scripted)
        .Defaults({0.0f})
        .Method("GetString", &GetString, Scripted)
        .Defaults({""})
        .Method("SetInt", &SetInt, Scripted)
        .Method("SetFloat", &SetFloat, Scripted)
        .Method("SetString", &SetString, Scripted)
        .Method("DeleteKey", &DeleteKey, Scripted)
        .Method("DeleteAll", &DeleteAll, Scripted)
        .Method("Save", &Save, Scripted);
}

}  // namespace engine
