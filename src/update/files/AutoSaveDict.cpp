/*
 * Keeps string pairs in memory and mirrors them to a JSON file from a background thread. `Init`, a
 * lookup or a change builds the single `Store` on first use, which loads the file and starts the
 * writer. A change only sets a flag and wakes the writer, which copies the pairs and writes the
 * whole file, so a new value reaches the disk a little later unless `Flush` is called. `Flush` and
 * `DeleteAll` do not build the store.
 */
#include "update/files/AutoSaveDict.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr auto kPauseBetweenWrites = 2000ms;
constexpr auto kPauseBetweenDeletions = 200ms;
constexpr int kDeletionAttempts = 4;

const std::string& FilePath() {
    // Allocated and not freed, so the path stays valid while other static objects are being
    // destroyed.
    static const std::string& path = *new std::string(BraskClient::Define::DataPath() + "compareMd5.json");
    return path;
}

// `ReadAsWritten` expects this exact layout, so change the two together. The text ends with `[`
// only before the first pair, which therefore gets no comma.
std::string Serialise(const Pairs& pairs) {
    std::string text = R"({"KVS":[)";
    for (const auto& [key, value] : pairs) {
        text +=
            Concat(text.ends_with('[') ? "" : ",", R"({"K":)", Json(key).Dump(), R"(,"V":)", Json(value).Dump(), "}");
    }
    return text + "]}";
}

// Blocks the caller for about 800 ms if all four attempts fail, as each failure is followed by a
// pause of 200 ms.
void DeleteFile() {
    for (int attempt = 0; attempt < kDeletionAttempts; ++attempt) {
        try {
            Files::Remove(FilePath());
            return;
        } catch (const Error& error) {
            Debugger::LogError("delete '{0}' error:{1}", FilePath(), error.what());
            std::this_thread::sleep_for(kPauseBetweenDeletions);
        }
    }
}

/// The loaded file, with the thread that writes it.
class Store {
public:
    /// Null until the first use.
    static inline std::atomic<Store*> s_loaded = nullptr;

    static Store& Loaded() {
        static Store store;
        return store;
    }

    // Returns a copy, since another thread may change or erase the pair once the lock is released.
    std::optional<std::string> Find(std::string_view key) const {
        const std::lock_guard lock(m_mutex);
        const std::string* value = m_pairs.TryGet(key);
        return value ? std::optional<std::string>(*value) : std::nullopt;
    }

    void Set(const std::string& key, const std::string& value) {
        const std::lock_guard lock(m_mutex);
        const auto [pair, isNew] = m_pairs.try_emplace(key);
        // Setting an equal value causes no write. `isNew` is needed for a new key with an empty
        // value, which would otherwise look unchanged.
        if (isNew || pair->second != value) {
            pair->second = value;
            m_isChanged = true;
            m_wake.notify_one();
        }
    }

    void Remove(std::string_view key) {
        const std::lock_guard lock(m_mutex);
        if (m_pairs.erase(key) > 0) {
            m_isChanged = true;
            m_wake.notify_one();
        }
    }

    void Save() {
        const std::lock_guard writing(m_fileMutex);
        std::unique_lock lock(m_mutex);
        // The flag is cleared together with taking the snapshot, so a change made during the write
        // sets it again and gets a write of its own.
        if (!std::exchange(m_isChanged, false) && !m_isUnwritten) {
            return;
        }
        const Pairs pairs(m_pairs.begin(), m_pairs.end());
        // Lookups and changes need not wait for the disk.
        lock.unlock();
        try {
            Files::Replace(FilePath(), Serialise(pairs));
            m_isUnwritten = false;
        } catch (const Error& error) {
            Debugger::LogError(error.what());
            // Tried again with the next change, and by `Flush`, which must not take it for written.
            m_isUnwritten = true;
        }
    }

    /// Waits for a write in progress, which would bring the old pairs back.
    void Delete() {
        const std::scoped_lock lock(m_fileMutex, m_mutex);
        m_pairs.clear();
        m_isChanged = false;
        m_isUnwritten = false;
        DeleteFile();
    }

private:
    Store() {
        Load();
        // Started after `Load`, which fills the pairs without a lock.
        m_writer = std::jthread([this](const std::stop_token& stop) { WriteChanges(stop); });
        s_loaded = this;
    }
    // From here on `Flush` and `DeleteAll` no longer reach this object. The members are destroyed
    // afterwards.
    ~Store() { s_loaded = nullptr; }

    void Load() {
        try {
            if (!Files::IsFile(FilePath())) {
                Files::MakeFolders(Files::FolderOf(FilePath()));
                return;
            }
            Debugger::Log("'{0}' createion time:{1}", FilePath(), Files::LastWriteTime(FilePath()).Format());
            if (ReadAsWritten(Files::Read(FilePath()))) {
                return;
            }
            // The quick reader may have added pairs before it gave up.
            m_pairs.clear();
            const Json file = Json::ParseFile(FilePath());
            for (const Json& pair : file.GetArray("KVS")) {
                // The first of two equal keys wins, as in the quick reader.
                m_pairs.try_emplace(pair.GetString("K"), pair.GetString("V"));
            }
        } catch (const Error& error) {
            Debugger::LogError("AutoSaveDict.Init({0}) error:{1}", FilePath(), error.what());
        }
    }

    /// A file laid out as `Serialise` writes it, whose strings need no unescaping, is read without building its JSON,
    /// as it holds a pair for each file of the package and is read at every start. False for any other file, which
    /// JSON then reads.
    bool ReadAsWritten(std::string_view text) {
        const auto take = [&text](std::string_view expected) {
            const bool isThere = text.starts_with(expected);
            text.remove_prefix(isThere ? expected.size() : 0);
            return isThere;
        };
        const auto takeString = [&text]() -> std::optional<std::string_view> {
            // The search stops at an escaped quote too: `"a\"b"` yields content ending in a
            // backslash, which is then refused as not plain.
            const size_t end = text.find('"', 1);
            if (!text.starts_with('"') || end == std::string_view::npos) {
                return std::nullopt;
            }
            const std::string_view content = text.substr(1, end - 1);
            const bool isPlain = std::ranges::none_of(content, [](char c) { return c == '\\' || IsControl(c); });
            text.remove_prefix(end + 1);
            return isPlain && Text::IsValidUtf8(content) ? std::optional(content) : std::nullopt;
        };
        if (!take(R"({"KVS":[)")) {
            return false;
        }
        // An empty list, `{"KVS":[]}`, ends the loop at once. Each pair after the first must
        // follow a comma.
        for (bool isFirst = true; !take("]}"); isFirst = false) {
            if (!isFirst && !take(",")) {
                return false;
            }
            std::optional<std::string_view> key;
            std::optional<std::string_view> value;
            if (!take(R"({"K":)") || !(key = takeString()) || !take(R"(,"V":)") || !(value = takeString()) ||
                !take("}")) {
                return false;
            }
            m_pairs.try_emplace(std::string(*key), std::string(*value));
        }
        // Anything after the closing brackets, even a line break, leaves the file to the JSON
        // parser.
        return text.empty();
    }

    static bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

    void WriteChanges(const std::stop_token& stop) {
        std::unique_lock lock(m_mutex);
        // `wait` also returns true if a stop arrives while a change is pending, hence the second
        // test. The loop then ends without writing that change.
        while (m_wake.wait(lock, stop, [this] { return m_isChanged; }) && !stop.stop_requested()) {
            lock.unlock();
            Save();
            lock.lock();
            // The condition stays false, so only the time limit or a stop ends this pause. Changes
            // made meanwhile are gathered into one write.
            m_wake.wait_for(lock, stop, kPauseBetweenWrites, [] { return false; });
        }
    }

    /// Taken before `m_mutex`, so that the file gets the snapshots in their order.
    std::mutex m_fileMutex;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    OrderedMap<std::string, std::string> m_pairs;
    bool m_isChanged = false;
    bool m_isUnwritten = false;  ///< The last write failed. Guarded by `m_fileMutex`.
    // Declared last, so it is destroyed first: its thread is stopped and joined while the mutexes
    // and pairs still exist.
    std::jthread m_writer;
};

}  // namespace

void AutoSaveDict::Init() {
    Store::Loaded();
}

std::string AutoSaveDict::GetString(std::string_view key, std::string_view defaultValue) {
    return Store::Loaded().Find(key).value_or(std::string(defaultValue));
}

std::optional<std::string> AutoSaveDict::Find(std::string_view key) {
    return Store::Loaded().Find(key);
}

void AutoSaveDict::SetString(const std::string& key, const std::string& value) {
    Store::Loaded().Set(key, value);
}

void AutoSaveDict::Remove(std::string_view key) {
    Store::Loaded().Remove(key);
}

int AutoSaveDict::GetInt(std::string_view key, int defaultValue) {
    // A stored text that is not a number gives `defaultValue`.
    return Text::TryParse<int>(GetString(key)).value_or(defaultValue);
}

void AutoSaveDict::SetInt(const std::string& key, int value) {
    SetString(key, ToText(value));
}

// Writes on the calling thread, after waiting for any write in progress. Without a loaded store
// there is nothing to write.
void AutoSaveDict::Flush() {
    if (Store* store = Store::s_loaded) {
        store->Save();
    }
}

void AutoSaveDict::DeleteAll() {
    if (Store* store = Store::s_loaded) {
        store->Delete();
    } else {
        // Removes the file without first loading it and starting a writer.
        DeleteFile();
    }
}
