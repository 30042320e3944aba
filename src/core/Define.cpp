#include "core/Define.h"

#include <mutex>

#include "core/GameState.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/device/Application.h"
#include "engine/device/Preferences.h"

using namespace engine;

namespace BraskClient {
namespace {

// Recursive, because asking for the version type may lead back to `ResetDataPath`.
std::recursive_mutex s_mutex;
std::string s_dataPath;
std::string s_downLoadLuaPath;
std::string s_downLoadStreamAssetsPath;
std::string s_downLoadAudioPath;

template <class Function>
std::string Cached(std::string& cache, Function compute) {
    const std::lock_guard lock(s_mutex);
    if (cache.empty()) {
        cache = compute();
    }
    return cache;
}

std::string DataPathOf(std::string_view resVersionType) {
    if (!resVersionType.empty() && !Files::IsSafeName(resVersionType)) {
        throw Error("The version type \"{}\" cannot name a folder.", resVersionType);
    }
    return Concat(Define::TopDataPath(), resVersionType, "/");
}

}  // namespace

std::string Define::AppContentPath() {
    return Application::StreamingAssetsPath() + "/";
}

std::string Define::StreamingPathForWWW() {
    return Application::IsMobilePlatform() ? AppContentPath() : "file://" + AppContentPath();
}

std::string Define::UserDataPath() {
    return Application::PersistentDataPath();
}

std::string Define::TopDataPath() {
    return Concat(UserDataPath(), "/", Const::AppName, "/");
}

std::string Define::DataPath() {
    return Cached(s_dataPath, [] { return DataPathOf(GameState::GetCurResVersionType()); });
}

std::string Define::DownLoadPath() {
    return DataPath() + "AllResources/";
}

std::string Define::DownLoadLuaPath() {
    return Cached(s_downLoadLuaPath, [] { return DownLoadPath() + "Luas/"; });
}

std::string Define::DownLoadStreamAssetsPath() {
    return Cached(s_downLoadStreamAssetsPath, [] { return DownLoadPath() + "StreamingAssets/"; });
}

std::string Define::DownLoadAudioPath() {
    return Cached(s_downLoadAudioPath, [] {
        return Concat(Const::AppName, "/", GameState::GetCurResVersionType(), "/AllResources/Audio/");
    });
}

void Define::ResetDataPath(std::string_view resVersionType) {
    const std::lock_guard lock(s_mutex);
    s_dataPath = DataPathOf(resVersionType);
}

void Define::ResetDataPath() {
    ResetDataPath(GameState::GetCurResVersionType());
}

bool Define::IsTrunk() {
    return IsBranch(BranchType::Trunk);
}

bool Define::IsBranch(BranchType branch) {
    constexpr std::string_view kBranchNames[] = {"", "release", "development"};
    const auto index = static_cast<size_t>(branch);
    return index < std::size(kBranchNames) && Preferences::GetString(BranchName) == kBranchNames[index];
}

std::string Define::InUserData(std::string_view name) {
    return Files::JoinOutsideName(UserDataPath(), Text::TrimStart(name, "/"));
}

void URLHandler::OpenURL(std::string_view url) {
    Application::OpenURL(url);
}

}  // namespace BraskClient
