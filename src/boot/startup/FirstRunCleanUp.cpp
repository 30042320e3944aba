/*
 * Deletes leftovers from the user data folder after an installation. MobileDeleteFile goes through
 * the top level and removes the entries it knows by name; for an unchanged version type it hands
 * the client's own folder to DeleteResFolder instead. That one keeps only resource files whose
 * hash equals the one in Md5ABData, so the record and GameState::CurVersionType must be in place
 * beforehand. Failed deletions are logged and the walk goes on.
 */
#include "boot/startup/FirstRunCleanUp.h"

#include <algorithm>
#include <memory>

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "engine/base/Files.h"
#include "engine/base/Stopwatch.h"
#include "engine/scene/Time.h"
#include "update/files/Md5ABData.h"

using namespace engine;

namespace BraskClient::FirstRunCleanUp {
namespace {

constexpr double kSliceSeconds = 0.5;

// Compared with whole entry names, so a file or folder under another name is not deleted by this
// list.
constexpr std::string_view kNeedDeleteNames[] = {"brask",           "config.txt",          "game.txt",
                                                 "LastLog.txt",     "local.conf",          "LogList.txt",
                                                 "md5ab.conf",      "ProfilerMode.txt",    "ResVersionType.txt",
                                                 "servers.txt",     "UpdateConfigIP.json", "UpdateConfigURL.json",
                                                 "UpdateInfo.txt",  "PUpdated.txt",        "version.txt",
                                                 "VersionType.txt", "AudioUpdated.txt"};

// The names are collected before anything is deleted, so that the deletions can't disturb the
// listing.
std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> entries = Files::ListFiles(folder);
    std::ranges::move(Files::ListFolders(folder), std::back_inserter(entries));
    return entries;
}

/// The work done since the last pause. One slice runs across all the walks of a version type's folder, so that no
/// frame does more than about half a second of it.
struct Slice {
    // `watch` decides when to pause, while `start` only tells the log when the slice began.
    Stopwatch watch;
    float start = Time::RealtimeSinceStartup();
};

/// Deletes the files below `folder` that differ from the record, where each is known as `keyPrefix` and its own path.
Routine DeleteChanged(std::shared_ptr<Slice> slice, std::string folder, Files::Depth depth, std::string keyPrefix,
                      std::string pauseMark) {
    // The parameters are taken by value because the routine lives on across frames, when a
    // caller's temporaries may be gone.
    for (const std::string& name : Files::ListFiles(folder, depth)) {
        // Checked between files, so one large file can stretch a slice beyond the half second.
        if (slice->watch.Seconds() > kSliceSeconds) {
            Debugger::Log(Concat(pauseMark, slice->start));
            co_await NextFrame();
            // Restarted after the pause, so that the time spent waiting for the frame doesn't
            // count as work.
            slice->watch.Restart();
            slice->start = Time::RealtimeSinceStartup();
        }
        const std::string path = Files::Join(folder, name);
        // `name` is relative to `folder`: with the prefix "StreamingAssets/" a file "a/b.mp4" is
        // looked up as "StreamingAssets/a/b.mp4".
        if (Storage::GetMD5HashFromFileShort(path) != Md5ABData::GetMd5ById(keyPrefix + name)) {
            DeleteFileOrDir(path);
        }
    }
}

void DeleteUnknownFolder(const std::string& path, const std::string& versionTypeFolder) {
    Debugger::Log("删除文件..." + path);
    // Caught here so that one folder that can't be removed doesn't end the walk over the others.
    try {
        Files::RemoveFolder(path);
    } catch (const std::exception&) {
        Debugger::LogError("删除文件夹报错了...DeleteResFolder " + versionTypeFolder);
    }
}

}  // namespace

Routine MobileDeleteFile(bool isSameVersionType) {
    for (const std::string& name : EntriesOf(Define::UserDataPath())) {
        if (isSameVersionType && name == Const::AppName) {
            // The version type is text read from a package file and becomes part of a path in
            // which files are deleted. When the name is refused, the whole folder is left as it
            // is.
            if (Files::IsSafeName(GameState::CurVersionType)) {
                co_await DeleteResFolder(Define::TopDataPath() + GameState::CurVersionType);
            }
        } else if (std::ranges::count(kNeedDeleteNames, name) > 0) {
            // With another version type the client's own folder comes through here as well, and
            // goes whole if the list names it.
            DeleteFileOrDir(Define::InUserData(name));
        }
    }
}

Routine DeleteResFolder(std::string versionTypeFolder) {
    // Shared by the walks below. A slice for each walk would let several short ones add up to more
    // than half a second in one frame.
    const auto slice = std::make_shared<Slice>();
    for (const std::string& name : EntriesOf(versionTypeFolder)) {
        if (name != "AllResources") {
            DeleteFileOrDir(Files::Join(versionTypeFolder, name));
        }
    }
    const std::string allresPath = Files::Join(versionTypeFolder, "AllResources");
    // Takes only the files directly in the folder, because the subfolders below need different
    // keys or go entirely.
    co_await DeleteChanged(slice, allresPath, Files::Depth::Top, "", "DeleteResFolder:ab ");
    for (const std::string& name : Files::ListFolders(allresPath)) {
        const std::string path = Files::Join(allresPath, name);
        if (name == "Audio") {
            // Audio files are recorded by their path below "Audio", without that folder's name,
            // unlike those in "StreamingAssets".
            co_await DeleteChanged(slice, path, Files::Depth::All, "", "DeleteResFolder:audio ");
        } else if (name == "StreamingAssets") {
            co_await DeleteChanged(slice, path, Files::Depth::All, "StreamingAssets/", "DeleteResFolder:video ");
        } else {
            DeleteUnknownFolder(path, versionTypeFolder);
        }
    }
}

void DeleteFileOrDir(const std::string& path) {
    Debugger::Log("尝试删除文件..." + path);
    // The callers delete entry after entry, so an exception leaving here would keep them from
    // reaching the rest.
    try {
        Files::IsFolder(path) ? Files::RemoveFolder(path) : Files::Remove(path);
    } catch (const std::exception& error) {
        Debugger::Log("删除文件失败,可能是正在占有..." + path + " info:" + error.what());
    }
}

}  // namespace BraskClient::FirstRunCleanUp
