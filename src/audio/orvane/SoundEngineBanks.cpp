/*
 * Loads and unloads sound banks and file packages, and finds the files that they are read from. A
 * bank goes through `LoadBankNow` and `UnloadBankNow`, either during the call or from the queue,
 * in which case the result waits in `S().callbacks` for `DeliverCallbacks`. `FindFile` looks in
 * the loaded packages before the search paths, so a package has to be loaded before a bank that it
 * alone holds. Packages themselves come from the search paths only.
 */
#include "audio/orvane/SoundEngine.h"

#include <algorithm>
#include <set>

#include "audio/orvane/internal/SoundEngineState.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/FileBytes.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace Orvane {

using namespace internal;

namespace {

// With "a" and then "b" added and "c" as the base path, this gives b, a, c. An empty base path is
// left out rather than searched as an empty prefix.
std::vector<std::string> SearchPaths() {
    std::vector<std::string> paths(S().addedPaths.rbegin(), S().addedPaths.rend());
    if (!S().basePath.empty()) {
        paths.push_back(S().basePath);
    }
    return paths;
}

/// Null where `FileBytes::TryRead` would give nothing.
std::shared_ptr<const engine::File> TryOpen(const std::string& path) {
    // The file can vanish or refuse to open after the check, so a throw counts as not found and
    // `FindFile` goes on to the next candidate.
    try {
        return engine::Files::IsFile(path) ? std::make_shared<const engine::File>(path, engine::File::Mode::Read)
                                           : nullptr;
    } catch (const engine::Error&) {
        return nullptr;
    }
}

// Writes `bank` before any check, so the caller has the id even when the load fails.
Result LoadBankNow(std::string_view name, BankID& bank) {
    bank = IdOf(name);
    // Loads are not counted: a second load of a name is refused, and a single unload removes the
    // bank.
    if (std::ranges::count(S().banks, std::string(name), &LoadedBank::name) > 0) {
        return Result::BankAlreadyLoaded;
    }
    // Takes a bare name only, since the extension and the folders are added here: "music" becomes
    // "music.bnk", while "a/music" and ".music" are refused.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.starts_with('.')) {
        return Result::InvalidParameter;
    }
    // A bank's samples stay in its file until first played.
    const auto file = FindFile(std::string(name) + ".bnk", Reading::Open);
    if (!file) {
        return Result::FileNotFound;
    }
    LoadedBank loaded{std::string(name), bank};
    try {
        // With `Reading::Open`, a hit on a search path carries an open file and a hit in a package
        // carries bytes, so one of the two is set.
        loaded.data =
            file->file ? BankFormat::ReadBank(file->file) : BankFormat::ReadBank(file->bytes->View(), file->bytes);
    } catch (const std::exception& error) {
        engine::Log::Warning(fmt::format("The sound bank '{}' cannot be read: {}", file->source, error.what()));
        return Result::InvalidFile;
    }
    loaded.source = file->source;
    // Reached only once the bank has been read, so a broken file leaves the banks and buses as
    // they were. The buses are made from the stored bank because `loaded` has been moved from.
    S().banks.push_back(std::move(loaded));
    CreateBuses(S().banks.back());
    return Result::Success;
}

Result UnloadBankNow(std::string_view name) {
    const auto found = std::ranges::find(S().banks, std::string(name), &LoadedBank::name);
    if (found == S().banks.end()) {
        return Result::BankNotLoaded;
    }
    // The event ids and the bank's id are copied out first, since `found` is no longer valid after
    // the erase.
    std::set<UniqueID> events;
    for (const BankEvent& event : found->data.events) {
        events.insert(IdOf(event.name));
    }
    const BankID id = found->id;
    S().banks.erase(found);
    for (auto& [voiceId, voice] : S().voices) {
        const auto owner = S().playing.find(voice.playing);
        // `FindEvent` now sees only the remaining banks. If two banks hold the same event,
        // unloading one leaves its voices playing; they stop when the second goes.
        if (owner != S().playing.end() && events.contains(owner->second.event) && !FindEvent(owner->second.event)) {
            StopVoice(voice, 0);
        }
    }
    // Posts still waiting for the render have no voices to stop, so they are ended separately.
    // Their ids are gathered first so that `EndIfSilent` does not run during the walk over the
    // map.
    std::vector<PlayingID> unstarted;
    for (const auto& [playingId, playing] : S().playing) {
        if (!playing.started && !FindEvent(playing.event)) {
            unstarted.push_back(playingId);
        }
    }
    for (const PlayingID playingId : unstarted) {
        Playing& playing = S().playing.at(playingId);
        playing.started = true;
        EndIfSilent(playing);
    }
    DestroyBuses(id);
    return Result::Success;
}

}  // namespace

namespace internal {

// Tries the language's file before the plain one in each place, the last loaded package first.
// With the language "French", "vo.bnk" is sought as "French/vo.bnk" and then "vo.bnk". Place
// outranks language: a plain file in a newer package wins over a French one in an older package.
std::optional<FoundFile> FindFile(std::string_view fileName, Reading reading) {
    std::vector<std::string> names;
    if (!S().language.empty()) {
        names.push_back(S().language + "/" + std::string(fileName));
    }
    names.emplace_back(fileName);
    for (auto package = S().packages.rbegin(); package != S().packages.rend(); ++package) {
        for (const std::string& name : names) {
            for (const auto& [entry, bytes] : package->second.second) {
                if (entry == name) {
                    return FoundFile{.bytes = engine::FileBytes::Of(bytes),
                                     .source = package->second.first + ":" + name};
                }
            }
        }
    }
    for (const std::string& path : SearchPaths()) {
        for (const std::string& name : names) {
            const std::string full = engine::Files::Join(path, name);
            // `reading` matters only on the search paths; a package's entry comes back as bytes
            // either way.
            if (reading == Reading::Open) {
                if (auto file = TryOpen(full)) {
                    return FoundFile{.file = std::move(file), .source = full};
                }
            } else if (auto bytes = engine::FileBytes::TryRead(full)) {
                return FoundFile{.bytes = std::move(bytes), .source = full};
            }
        }
    }
    return std::nullopt;
}

}  // namespace internal

Result SoundEngine::LoadBank(std::string_view name, BankID& bank) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return LoadBankNow(name, bank);
}

Result SoundEngine::LoadBank(std::string_view name, BankCallback callback, std::any cookie, BankID& bank) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    // The id is given before the load is tried, so it does not show that the bank exists; only the
    // callback tells.
    bank = IdOf(name);
    // The name is copied because the caller's view may be gone by the time the queue runs.
    Queue([name = std::string(name), callback, cookie = std::move(cookie)] {
        BankID id = 0;
        const Result result = LoadBankNow(name, id);
        if (callback) {
            S().callbacks.push_back({.bank = callback, .bankID = id, .result = result, .cookie = cookie});
        }
    });
    return Result::Success;
}

// Acts during the call. A load still in the queue has not happened yet, so unloading that bank
// here answers `BankNotLoaded` and the load goes ahead later.
Result SoundEngine::UnloadBank(std::string_view name) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    return UnloadBankNow(name);
}

Result SoundEngine::UnloadBank(std::string_view name, BankCallback callback, std::any cookie) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    Queue([name = std::string(name), callback, cookie = std::move(cookie)] {
        const Result result = UnloadBankNow(name);
        if (callback) {
            S().callbacks.push_back({.bank = callback, .bankID = IdOf(name), .result = result, .cookie = cookie});
        }
    });
    return Result::Success;
}

Result SoundEngine::LoadFilePackage(std::string_view fileName, PackageID& package) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string_view::npos || fileName.starts_with('.')) {
        return Result::InvalidParameter;
    }
    std::optional<std::pair<std::string, std::string>> file;
    // The first path with a readable file decides; if that file proves invalid, later paths are
    // not tried.
    for (const std::string& path : SearchPaths()) {
        if (auto bytes = engine::Files::TryRead(engine::Files::Join(path, fileName))) {
            file = std::pair{std::move(*bytes), engine::Files::Join(path, fileName)};
            break;
        }
    }
    if (!file) {
        return Result::FileNotFound;
    }
    try {
        auto files = BankFormat::ReadPackage(file->first);
        package = IdOf(fileName);
        // Loading a package again replaces it and puts it last in the list, where `FindFile` looks
        // first. The new one is read before the old is erased, so a failed read keeps the old.
        std::erase_if(S().packages, [package](const auto& entry) { return entry.first == package; });
        S().packages.push_back({package, {std::string(fileName), std::move(files)}});
    } catch (const std::exception& error) {
        engine::Log::Warning(fmt::format("The file package '{}' cannot be read: {}", file->second, error.what()));
        return Result::InvalidFile;
    }
    return Result::Success;
}

// Affects later searches only: banks already read from the package stay in `S().banks`.
Result SoundEngine::UnloadFilePackage(PackageID package) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (std::erase_if(S().packages, [package](const auto& entry) { return entry.first == package; }) == 0) {
        return Result::IDNotFound;
    }
    return Result::Success;
}

Result SoundEngine::UnloadAllFilePackages() {
    if (Gate() != Result::Success) {
        return Gate();
    }
    S().packages.clear();
    return Result::Success;
}

std::vector<std::string> SoundEngine::LoadedBanks() {
    std::vector<std::string> names;
    for (const LoadedBank& bank : S().banks) {
        names.push_back(bank.name);
    }
    return names;
}

std::vector<std::string> SoundEngine::LoadedPackages() {
    std::vector<std::string> names;
    for (const auto& [id, package] : S().packages) {
        names.push_back(package.first);
    }
    return names;
}

// Empty for a bank that is not loaded.
std::string SoundEngine::BankSource(std::string_view name) {
    const auto found = std::ranges::find(S().banks, std::string(name), &LoadedBank::name);
    return found == S().banks.end() ? std::string() : found->source;
}

}  // namespace Orvane
