/*
 * Keeps sound banks and file packages loaded by name, with a use count for each bank. A load or
 * unload either just changes the count or goes to the sound engine, whose result ValidateBank
 * turns into a log line and a change in LoadedBankList. With a callback the engine reports a
 * second time through BankCallback, which takes a failed bank out of the list again. Packages have
 * their own list of ids, and a change of voice language needs both: voice banks go out, their
 * packages are swapped, and the banks come back.
 */
#include "audio/BankManager.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/BankData.h"
#include "audio/orvane/SoundEngine.h"
#include "core/Debugger.h"
#include "update/lists/DWPEditor.h"
#include "update/playing/DWPManager.h"
#include "update/playing/DWPRuntime.h"

namespace GameAudio {
namespace {

using Orvane::Result;
using Orvane::SoundEngine;
using Tools::AudioAction;
using Tools::AudioObjectType;
using Tools::SndEngineHelper;
using enum Tools::Severity;

constexpr std::string_view kBankFolder = "Audio";
constexpr std::string_view kBankExtension = ".bnk";

// The name prefix alone decides what depends on the voice language, for banks and packages alike.
bool IsVoice(std::string_view name) {
    return name.starts_with("Voice");
}

// Gives the bank name for an updated file: "Audio/Music.bnk" is cut after the slash and before the
// last dot, which leaves "Music". Both kinds of slash are accepted, and "a.b.bnk" keeps its inner
// dot as "a.b".
std::string FileStem(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

}  // namespace

void BankManager::LoadBank(const std::string& bankName, engine::Action<> finishCallback, GameObjectRef source,
                           Trigger trigger) {
    const std::string file = fmt::format("{}/{}{}", kBankFolder, bankName, kBankExtension);
    if (BraskEngine::DWPEditor::USE_LOG) {
        BraskEngine::DWPEditor::WriteAssetUsageTimeLog(file);
    }
    // In a small package a bank's file may still have to be downloaded. The call then requests it
    // and returns without loading or counting, so the bank needs another LoadBank later. Voice
    // banks skip this check.
    if (BraskEngine::DWPManager::IsDWPSmallPackage() && !IsVoice(bankName) &&
        BraskEngine::DWPRuntime::CheckNeedDownloadNotAB(bankName, kBankFolder, kBankExtension)) {
        BraskEngine::DWPRuntime::RequestDownloadOneFile(bankName, kBankFolder, kBankExtension);
        return;
    }
    // A bank that is already listed is not loaded again; the new user is only counted.
    if (const auto entry = LoadedBankList.find(bankName); entry != LoadedBankList.end()) {
        ++entry->second;
        SndEngineHelper::DebugToProfiler(Warning, AudioObjectType::SoundBank, trigger, AudioAction::Load, bankName,
                                         source, fmt::format("Sound Bank load counter: {}", entry->second));
        return;
    }
    // Held until the result is recorded. The mutex is recursive, so a nested load or unload on the
    // same thread does not deadlock.
    const std::lock_guard lock(_mutex);
    Orvane::BankID id = 0;
    // The callback travels as the cookie and comes back in BankCallback. In that form the result
    // here says only that the request was accepted.
    const Result result = finishCallback ? SoundEngine::LoadBank(bankName, &BankCallback, finishCallback, id)
                                         : SoundEngine::LoadBank(bankName, id);
    ValidateBank(bankName, result, AudioAction::Load, source, trigger);
}

// With useCounter the bank goes out with its last user: after three loads the count runs 3, 2, 1,
// and the third unload finds it below 2 and calls the engine. Without useCounter the first call
// unloads it, whatever the count.
void BankManager::UnloadBank(const std::string& bankName, bool useCounter, engine::Action<> finishCallback,
                             GameObjectRef source, Trigger trigger) {
    const auto entry = LoadedBankList.find(bankName);
    if (entry == LoadedBankList.end() || entry->second == 0) {
        SndEngineHelper::DebugToProfiler(Warning, AudioObjectType::SoundBank, trigger, AudioAction::Unload, bankName,
                                         source, "Sound Bank is already unloaded");
        return;
    }
    if (!useCounter || entry->second < 2) {
        const std::lock_guard lock(_mutex);
        const Result result = finishCallback ? SoundEngine::UnloadBank(bankName, &BankCallback, finishCallback)
                                             : SoundEngine::UnloadBank(bankName);
        ValidateBank(bankName, result, AudioAction::Unload, source, trigger);
        return;
    }
    --entry->second;
    SndEngineHelper::DebugToProfiler(Warning, AudioObjectType::SoundBank, trigger, AudioAction::Unload, bankName,
                                     source, fmt::format("Sound Bank unload counter: {}", entry->second));
}

// Keeps LoadedBankList in line with the engine's answer: only a success changes it, so after a
// refused unload the bank is still listed and can be unloaded again.
void BankManager::ValidateBank(const std::string& bankName, Result result, AudioAction action, GameObjectRef source,
                               Trigger trigger) {
    // Logged as a warning rather than an error, and the entry is left as it is. The same result
    // code can follow an unload, hence the choice of text.
    if (result == Result::BankAlreadyLoaded) {
        SndEngineHelper::DebugToProfiler(
            Warning, AudioObjectType::SoundBank, trigger, action, bankName, source,
            action == AudioAction::Unload ? "Sound Bank is already unloaded" : "Sound Bank is already loaded");
        return;
    }
    if (result != Result::Success) {
        SndEngineHelper::DebugToProfiler(Error, AudioObjectType::SoundBank, trigger, action, bankName, source,
                                         Orvane::ResultName(result));
        return;
    }
    SndEngineHelper::DebugToProfiler(Notification, AudioObjectType::SoundBank, trigger, action, bankName, source);
    if (action == AudioAction::Unload) {
        LoadedBankList.erase(bankName);
    } else {
        LoadedBankList[bankName] = 1;
    }
}

// Works on listed banks only, so an updated file whose bank is not in use is not loaded by this.
void BankManager::ReloadBank(const std::string& bankName) {
    const auto entry = LoadedBankList.find(bankName);
    if (entry == LoadedBankList.end()) {
        return;
    }
    if (entry->second > 0) {
        SoundEngine::UnloadBank(bankName);
    }
    Orvane::BankID id = 0;
    ValidateBank(bankName, SoundEngine::LoadBank(bankName, id), AudioAction::Load, {}, Trigger::Code);
}

// The names are copied first because ReloadBank writes to LoadedBankList through ValidateBank, and
// the map must not change while it is walked.
void BankManager::RefreshAllBanks() {
    std::vector<std::string> names;
    for (const auto& [name, count] : LoadedBankList) {
        names.push_back(name);
    }
    for (const std::string& name : names) {
        ReloadBank(name);
    }
}

// The list may hold files of any type; only bank files are picked, and ReloadBank ignores those
// that are not listed.
void BankManager::OnHotUpdateFinished(const std::vector<std::string>& updatedFileList) {
    for (const std::string& file : updatedFileList) {
        if (file.ends_with(kBankExtension)) {
            ReloadBank(FileStem(file));
        }
    }
}

// The order matters: banks from the old language leave first, then the packages are replaced, and
// only then are the banks loaded, so that they come from the new files. It walks a copy, as
// ValidateBank writes to the real list.
void BankManager::RefreshVoiceBanks() {
    const engine::OrderedMap<std::string, int32_t> banks = LoadedBankList;
    for (const auto& [name, count] : banks) {
        if (IsVoice(name) && count > 0) {
            SoundEngine::UnloadBank(name);
        }
    }
    PackageManager::ReloadVoicePackages();
    for (const auto& [name, count] : banks) {
        if (IsVoice(name)) {
            Orvane::BankID id = 0;
            ValidateBank(name, SoundEngine::LoadBank(name, id), AudioAction::Reload, {}, Trigger::Code);
        }
    }
}

void BankManager::BankCallback(Orvane::BankID bankId, const void*, Result loadResult, int32_t, const std::any& cookie) {
    // An accepted load that then fails leaves no bank, so its entry must not keep the next load from trying again.
    if (loadResult != Result::Success && loadResult != Result::BankAlreadyLoaded) {
        // The engine reports an id while the list is keyed by name, so each name's id is worked
        // out until one matches. The loop stops at the erase and does not use the iterator again.
        for (auto entry = LoadedBankList.begin(); entry != LoadedBankList.end(); ++entry) {
            if (Orvane::IdOf(entry->first) == bankId) {
                SndEngineHelper::DebugToProfiler(Error, AudioObjectType::SoundBank, Trigger::Code, AudioAction::Load,
                                                 entry->first, {}, Orvane::ResultName(loadResult));
                LoadedBankList.erase(entry);
                break;
            }
        }
    }
    // Runs after failures as well as successes, and after the clean-up above, so a callback that
    // loads the bank again does not find the failed entry. The pointer form of any_cast gives null
    // for a cookie of another type instead of throwing.
    if (const auto* action = std::any_cast<engine::Action<>>(&cookie); action && *action) {
        (*action)();
    }
}

void PackageManager::LoadPackage(const std::string& packageName) {
    // For a package "Voice" and a language named "English" the file is "Voice_English.pck". Other
    // packages use their name unchanged.
    const std::string fileName = IsVoice(packageName)
                                     ? packageName + "_" + AudioManager::LanguageName(AudioManager::GetVoiceLanguage())
                                     : packageName;
    Orvane::PackageID id = 0;
    const Result result = SoundEngine::LoadFilePackage(fileName + ".pck", id);
    if (result == Result::Success) {
        Debugger::Log("------------LoadPackage Success :" + fileName);
        SndEngineHelper::DebugToProfiler(Notification, AudioObjectType::AudioPackage,
                                         Tools::AudioTriggerSource::Initialization, AudioAction::Load, packageName, {});
        // Keyed by the name without the language, so that after a language change ReloadPackage
        // finds the old id here and LoadPackage then builds the new file name.
        _loadedPackageList[packageName] = id;
        return;
    }
    Debugger::Log("------------LoadPackage fail :" + fileName);
    SndEngineHelper::DebugToProfiler(Error, AudioObjectType::AudioPackage, Tools::AudioTriggerSource::Initialization,
                                     AudioAction::Load, packageName, {}, Orvane::ResultName(result));
}

// Loads only after a successful unload; if the engine refuses, the package stays listed under its
// present id.
void PackageManager::ReloadPackage(const std::string& packageName) {
    const auto found = _loadedPackageList.find(packageName);
    if (found == _loadedPackageList.end()) {
        return;
    }
    if (SoundEngine::UnloadFilePackage(found->second) == Result::Success) {
        LoadPackage(packageName);
    }
}

// The names are copied because LoadPackage writes to the list during the reload.
void PackageManager::ReloadVoicePackages() {
    std::vector<std::string> names;
    for (const auto& [name, id] : _loadedPackageList) {
        names.push_back(name);
    }
    for (const std::string& name : names) {
        if (IsVoice(name)) {
            ReloadPackage(name);
        }
    }
}

// Everything is unloaded in one call, so each package then goes through LoadPackage directly, with
// no unload by id, and gets a new id.
void PackageManager::ReloadAllPackages() {
    SoundEngine::UnloadAllFilePackages();
    std::vector<std::string> names;
    for (const auto& [name, id] : _loadedPackageList) {
        names.push_back(name);
    }
    for (const std::string& name : names) {
        LoadPackage(name);
    }
}

// Scripts reach these members by the quoted names, so a rename in C++ must leave the strings alone
// or change the scripts too.
void BankManager::Describe(engine::ClassBuilder<BankManager>& type) {
    type.Method("LoadBank", &BankManager::LoadBank, engine::Scripted)
        .Method("UnloadBank", &BankManager::UnloadBank, engine::Scripted)
        .Method("ReloadBank", &BankManager::ReloadBank, engine::Scripted)
        .Method("RefreshAllBanks", &BankManager::RefreshAllBanks, engine::Scripted)
        .Method("OnHotUpdateFinished", &BankManager::OnHotUpdateFinished, engine::Scripted)
        .Method("RefreshVoiceBanks", &BankManager::RefreshVoiceBanks, engine::Scripted)
        .Field("LoadedBankList", &LoadedBankList, engine::Scripted);
}

void PackageManager::Describe(engine::ClassBuilder<PackageManager>& type) {
    type.Method("LoadPackage", &PackageManager::LoadPackage, engine::Scripted)
        .Method("ReloadPackage", &PackageManager::ReloadPackage, engine::Scripted)
        .Method("ReloadVoicePackages", &PackageManager::ReloadVoicePackages, engine::Scripted)
        .Method("ReloadAllPackages", &PackageManager::ReloadAllPackages, engine::Scripted)
        .Field("_loadedPackageList", &_loadedPackageList, engine::Scripted);
}

}  // namespace GameAudio
