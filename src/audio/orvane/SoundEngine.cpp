/*
 * Starts and ends the sound engine and holds its base settings, all in the one `State` that `S()`
 * returns. `Init` fills it and `Term` replaces it with a fresh one, so paths and language have to
 * be set again after a restart. The setters first ask `Gate()` and pass on its result unless it is
 * `Success`.
 */
#include "audio/orvane/SoundEngine.h"

#include <algorithm>

#include "audio/orvane/internal/SoundEngineState.h"
#include "engine/base/Log.h"

namespace Orvane {

using namespace internal;

State& internal::S() {
    static State state;
    return state;
}

// Has no default case; a value outside the enum falls through to "Unknown".
std::string_view ResultName(Result result) {
    switch (result) {
        case Result::Success:
            return "Success";
        case Result::Fail:
            return "Fail";
        case Result::NotInitialized:
            return "NotInitialized";
        case Result::InvalidParameter:
            return "InvalidParameter";
        case Result::IDNotFound:
            return "IDNotFound";
        case Result::FileNotFound:
            return "FileNotFound";
        case Result::InvalidFile:
            return "InvalidFile";
        case Result::BankAlreadyLoaded:
            return "BankAlreadyLoaded";
        case Result::BankNotLoaded:
            return "BankNotLoaded";
        case Result::Suspended:
            return "Suspended";
    }
    return "Unknown";
}

Result SoundEngine::Init(const InitSettings& settings) {
    if (S().initialized) {
        return Result::Fail;
    }
    // Checked before anything is changed, so a refused call leaves the state as it was and can be
    // repeated with another rate.
    if (settings.sampleRate != engine::SoundMixer::kRate) {
        return Result::InvalidParameter;
    }
    S().initialized = true;
    S().settings = settings;
    ++S().generation;
    // The callback manager holds room for the buffer's worth of callbacks, so that a frame of them allocates nothing;
    // more still fit, and none is ever dropped.
    const size_t room = std::max<size_t>(1, settings.callbackBufferSize / sizeof(QueuedCallback));
    S().callbacks.reserve(room);
    S().delivering.reserve(room);
    if (settings.communication) {
        engine::Log::Warning("The sound engine has no authoring tool to talk to here, so its communication stays off.");
    }
    return Result::Success;
}

bool SoundEngine::IsInitialized() {
    return S().initialized;
}

const InitSettings& SoundEngine::GetInitSettings() {
    return S().settings;
}

void SoundEngine::Term() {
    if (!S().initialized) {
        return;
    }
    StopEverything();
    // The bank list is needed to find the buses, so this has to run before the state is replaced.
    for (const LoadedBank& bank : S().banks) {
        DestroyBuses(bank.id);
    }
    // Carried over because a fresh `State` would lose the count. `Init` raises it too: from 5,
    // `Term` gives 6 and the next `Init` 7.
    const uint32_t generation = S().generation;
    S() = State();
    S().generation = generation + 1;
}

Result SoundEngine::SetBasePath(std::string_view path) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (path.empty()) {
        return Result::InvalidParameter;
    }
    S().basePath = path;
    return Result::Success;
}

Result SoundEngine::AddBasePath(std::string_view path) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    if (path.empty()) {
        return Result::InvalidParameter;
    }
    // Appends without looking for duplicates, whereas `SetBasePath` replaces its single path.
    S().addedPaths.emplace_back(path);
    return Result::Success;
}

Result SoundEngine::SetDecodedBankPath(std::string_view path) {
    return AddBasePath(path);
}

Result SoundEngine::SetCurrentLanguage(std::string_view language) {
    if (Gate() != Result::Success) {
        return Gate();
    }
    // Keeps the language a single name: "en/us" or ".." is refused, and the previous language
    // stays.
    if (language.empty() || language.find_first_of("/\\.") != std::string_view::npos) {
        return Result::InvalidParameter;
    }
    S().language = language;
    return Result::Success;
}

std::string SoundEngine::GetCurrentLanguage() {
    return S().language;
}

UniqueID SoundEngine::GetIDFromString(std::string_view name) {
    // `IdOf` never gives 0, so 0 here means an empty name and nothing else.
    return name.empty() ? 0 : IdOf(name);
}

}  // namespace Orvane
