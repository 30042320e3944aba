/*
 * Tells a first run from a later one by comparing small text files in the user folder with the
 * running package. GetPackageVer has to finish first, because the first-run test, the mark and the
 * fallback resource version all use the version it fetches. IsFirstLoadGame then caches its
 * answer, CheckFirstEnterGame deletes leftovers according to it, and SetFirstLoadGame writes the
 * mark that ends the first run. Resource version and type are looked up in memory, then on disk,
 * then taken from the package.
 */
#include "update/flow/VersionRecords.h"

#include <algorithm>

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/device/Preferences.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/Md5ABData.h"
#include "update/files/Md5Check.h"
#include "update/flow/FileFetcher.h"
#include "update/flow/UserFiles.h"

using namespace engine;

namespace BraskClient {
namespace {

constexpr std::string_view DefaultVersion = "1.0.0.0";
constexpr std::string_view kFirstRunMark = "game.txt";
constexpr std::string_view kVersionTypeFile = "VersionType.txt";
constexpr std::string_view kResVersionTypeFile = "ResVersionType.txt";
constexpr std::string_view kVersionFile = "version.txt";
constexpr std::string_view kKeptFile = "config.txt";

constexpr size_t kLongestVersionType = 64;
constexpr std::string_view kVersionTypePrefixes[] = {"internal", "s0", "st", "sn"};

/// Whether a text can be a version type: one of the known kinds, in letters, digits and "_", "-", ".".
bool IsVersionType(std::string_view text) {
    const auto isNameCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    };
    // Both tests must hold: "internal_a1" passes, while "release" has no known prefix and "s0/x"
    // has a character outside the set. Empty text fails on the prefix, since all_of accepts an
    // empty range.
    return text.size() <= kLongestVersionType && std::ranges::all_of(text, isNameCharacter) &&
           std::ranges::any_of(kVersionTypePrefixes, [&](std::string_view prefix) { return text.starts_with(prefix); });
}

/// The package's type, or else the one recorded at the last first run.
std::optional<std::string> BaseVersionType() {
    if (!GameState::CurVersionType.empty()) {
        return GameState::CurVersionType;
    }
    Debugger::Log("2 GetCurResVersionType  CurVersionType is empty ");
    auto recorded = GetUserPathFileContent(kVersionTypeFile);
    Debugger::Log(recorded ? "3 GetCurResVersionType curVersionType" + *recorded
                           : "4 GetCurResVersionType VersionType not exist");
    return recorded;
}

}  // namespace

Routine VersionRecords::GetPackageVer() {
    const std::string path = Concat(Define::AppContentPath(), Define::PlatformCode, "/", kVersionFile);
    co_await m_fetcher.GetPackageFileContent(path, FileIndex::PackageVersion);
    if (!m_fetcher.Has(FileIndex::PackageVersion)) {
        Debugger::LogError("not find file " + path);
    }
    m_packageVer = m_fetcher.Content(FileIndex::PackageVersion).value_or(std::string(DefaultVersion));
}

bool VersionRecords::IsFirstLoadGame() {
    // The answer is cached because SetFirstLoadGame writes the mark during the same run; detecting
    // again after that would turn a first run into an ordinary one.
    if (!mHasGetIsFirst) {
        mIsFirst = DetectFirstRun();
        mHasGetIsFirst = true;
        GameState::IsFirstLoadGame = mIsFirst;
        Debugger::Log(Concat("isFirst  ", mIsFirst));
    }
    return mIsFirst;
}

bool VersionRecords::DetectFirstRun() {
    const auto marked = GetUserPathFileContent(kFirstRunMark);
    if (!marked) {
        return true;
    }
    Debugger::Log(Concat("packageVer = ", m_packageVer, " userPathGameVer = ", *marked));
    m_FullPackageVer = *marked;

    auto recordedType = GetUserPathFileContent(kVersionTypeFile);
    if (!recordedType) {
        return true;
    }
    // A damaged record would pass for another package's, and the first run would clear the player's preferences and
    // every download. It stands for the package's own type, and is written anew.
    if (!IsVersionType(*recordedType)) {
        Debugger::LogError(Concat("The recorded ", kVersionTypeFile,
                                  " is damaged, and is taken for the package's type ", GameState::CurVersionType));
        recordedType = GameState::CurVersionType;
        SaveContentToUserPath(kVersionTypeFile, *recordedType);
    }
    const bool isSameType = *recordedType == GameState::CurVersionType;
    const std::string types = Concat(GameState::CurVersionType, " versionType = ", *recordedType);
    if (*marked == m_packageVer) {
        Debugger::Log("GameManager.CurVersionType = " + types);
        return !isSameType;
    }
    Debugger::Log("GameManager.isOldUp = " + types);
    mIsSameVersion = isSameType;
    return true;
}

void VersionRecords::CheckFirstEnterGame(bool needDelPlayerPrefs) {
    if (!IsFirstLoadGame()) {
        return;
    }
    RemoveUserFile(kResVersionTypeFile);
    // Were the first run cut short at its very end, the old version would vouch for files that are gone.
    RemoveUserFile(kVersionFile);
    // The files of a download that a kill cut short go with the others, and the note would vouch for them.
    RemoveUserFile(Md5Check::kFetchNote);
    // GetCurVersion would otherwise go on answering from memory. Now it finds no file and starts
    // again from the package's version.
    m_CurVersion.clear();
    const std::string folder = Define::DownLoadPath();
    Debugger::Log("CheckFirstEnterGame " + folder);
    AutoSaveDict::DeleteAll();
    if (mIsSameVersion) {
        Files::Remove(folder + "AllResources.ab");
        Files::Remove(folder + "namemap.ab");
        RemoveUserFile(Md5ABData::kFileName);
        return;
    }
    if (needDelPlayerPrefs) {
        Preferences::DeleteAll();
    }
    Files::RemoveFolder(folder);
}

// A stop between the two writes leaves the new mark beside a missing or earlier type.
// DetectFirstRun still reports a first run then, unless the earlier type equals the package's and
// nothing was left to record.
void VersionRecords::SetFirstLoadGame() {
    SaveContentToUserPath(kFirstRunMark, m_packageVer);
    m_FullPackageVer = m_packageVer;
    SaveContentToUserPath(kVersionTypeFile, GameState::CurVersionType);
}

// The cached answer has to go with the mark, so that the next IsFirstLoadGame reads the files
// again and gives true.
void VersionRecords::RemoveFirstRunMark() {
    RemoveUserFile(kFirstRunMark);
    ForgetFirstRun();
}

std::string VersionRecords::GetCurVersion() {
    if (m_CurVersion.empty()) {
        m_CurVersion = GetUserPathFileContent(kVersionFile).value_or("");
    }
    // An absent file and an empty one are treated alike: the package's version is written and
    // becomes the resource version.
    if (m_CurVersion.empty()) {
        SaveContentToUserPath(kVersionFile, m_packageVer);
        m_CurVersion = m_packageVer;
    }
    return m_CurVersion;
}

void VersionRecords::UpdateCurVersion(const std::string& newVersion) {
    SaveContentToUserPath(kVersionFile, newVersion);
    m_CurVersion = newVersion;
    Debugger::Log(Concat("版本号写入 ", Define::InUserData(kVersionFile), "   ", newVersion));
}

std::string VersionRecords::GetCurResVersionType() {
    if (!GameState::CurResVertionType.empty()) {
        return GameState::CurResVertionType;
    }
    Debugger::Log("1 GetCurResVersionType ");
    const auto baseType = BaseVersionType();
    // Nothing is cached without a base type, so a later call tries again.
    if (!baseType) {
        return {};
    }
    Debugger::Log("5 GetCurResVersionType ");
    std::string type = StoredResVersionType();
    if (type.empty()) {
        type = *baseType;
        SaveContentToUserPath(kResVersionTypeFile, type);
        Debugger::Log("7 GetCurResVersionType resVersionType " + type);
    }
    Define::ResetDataPath(type);
    GameState::CurResVertionType = type;
    Debugger::Log("8 GetCurResVersionType resVersionType " + type);
    return type;
}

std::string VersionRecords::StoredResVersionType() const {
    // The flag is read directly, so IsFirstLoadGame has to run before this. On a first run the
    // stored type belongs to an earlier package and is passed over.
    if (mIsFirst) {
        Debugger::Log("GetCurResVersionType is First");
        return {};
    }
    const auto stored = GetUserPathFileContent(kResVersionTypeFile);
    if (!stored) {
        return {};
    }
    Debugger::Log("6 GetCurResVersionType resVersionType " + *stored);
    // One that cannot name a folder would stop every start, so the package's type replaces it.
    return Files::IsSafeName(*stored) ? *stored : std::string();
}

std::string VersionRecords::GetProjectVersion() {
    if (m_proVer.empty()) {
        m_proVer = GetCurResVersionType();
        // Only a type of exactly two pieces is shortened: "s0_abc" gives "s0" and "internal_abc"
        // gives "dev", while "s0_a_b" stays whole. An empty type leaves m_proVer empty, and the
        // next call asks again.
        if (const auto pieces = Text::Split(m_proVer, '_'); pieces.size() == 2) {
            m_proVer = pieces[0] == "internal" ? "dev" : pieces[0];
        }
    }
    return m_proVer;
}

void VersionRecords::ClearPersistentDataPath() {
    // Read before the deletion, which takes this file too; the text survives only in memory until
    // it is written back.
    const std::string kept = GetUserPathFileContent(kKeptFile).value_or("");
    Storage::DeleteDir(Define::UserDataPath());
    if (!kept.empty()) {
        SaveContentToUserPath(kKeptFile, kept);
    }
}

}  // namespace BraskClient
