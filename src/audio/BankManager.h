#pragma once

#include <mutex>
#include <string>
#include <vector>
#include "engine/base/OrderedMap.h"

#include "audio/AudioTypes.h"
#include "audio/orvane/OrvaneTypes.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "engine/scene/GameObject.h"

namespace GameAudio {

/// Loads and unloads sound banks by name for the whole client, and counts their users, so that a bank leaves memory
/// with its last user. Main thread only; the lock serialises the sound engine's bank calls of loads and unloads.
class BankManager {
    BRASK_CLASS(BankManager)

public:
    using Trigger = Tools::AudioTriggerSource;
    using GameObjectRef = engine::Handle<engine::GameObject>;

    static void LoadBank(const std::string& bankName, engine::Action<> finishCallback, GameObjectRef source,
                         Trigger trigger);
    static void UnloadBank(const std::string& bankName, bool useCounter, engine::Action<> finishCallback,
                           GameObjectRef source, Trigger trigger);
    static void ReloadBank(const std::string& bankName);
    static void RefreshAllBanks();
    static void OnHotUpdateFinished(const std::vector<std::string>& updatedFileList);
    static void RefreshVoiceBanks();
    static void BankCallback(Orvane::BankID bankId, const void* inMemoryBankPtr, Orvane::Result loadResult,
                             int32_t memoryPoolId, const std::any& cookie);

    static inline engine::OrderedMap<std::string, int32_t> LoadedBankList;

private:
    static void ValidateBank(const std::string& bankName, Orvane::Result result, Tools::AudioAction action,
                             GameObjectRef source, Trigger trigger);

    static inline std::recursive_mutex _mutex;
};

/// Loads file packages: ".pck" files of banks and streamed media. A voice package is chosen by the voice language.
class PackageManager {
    BRASK_CLASS(PackageManager)

public:
    static void LoadPackage(const std::string& packageName);
    static void ReloadPackage(const std::string& packageName);
    static void ReloadVoicePackages();
    static void ReloadAllPackages();

    static inline engine::OrderedMap<std::string, Orvane::PackageID> _loadedPackageList;
};

}  // namespace GameAudio
