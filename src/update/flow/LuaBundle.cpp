/*
 * Puts the script bundle at its installed path, from the package or from a finished download, and
 * clears away the single scripts that a downloaded bundle replaces. Both ways end in a move onto
 * the same path, so the bundle is written elsewhere first.
 */
#include "update/flow/LuaBundle.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"

using namespace engine;

namespace BraskClient::LuaBundle {
namespace {

constexpr int kCopyChunk = 5 * 1024 * 1024;

// The folder must end in a slash, as the names are appended to it directly.
void DeleteFilesIn(const std::string& folder, std::string_view logText) {
    for (const std::string& name : Files::ListFiles(folder)) {
        Debugger::Log(Concat(logText, folder, name));
        Files::Remove(folder + name);
    }
}

void DeleteFolder(const std::string& folder, std::string_view logText) {
    if (Files::IsFolder(folder)) {
        Debugger::Log(Concat(logText, folder));
        Files::RemoveFolder(folder);
    }
}

void Record(std::vector<Md5Data::FileVerInfoPtr>& scripts) {
    try {
        for (const Md5Data::FileVerInfoPtr& script : scripts) {
            AutoSaveDict::SetString(script->saveName, script->md5);
        }
        // The list is emptied only after the flush, so an exception leaves it filled for another
        // call. The bundle itself is in place by then.
        AutoSaveDict::Flush();
        scripts.clear();
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("isDeleteLuafile ", error.what()));
    }
}

}  // namespace

/// Of "Protocol" only the scripts go: its other folders hold data that no bundle has.
void DeleteSingleScripts() {
    constexpr std::string_view kAtTop = "尝试删除文件...";
    constexpr std::string_view kInProtocol = "--尝试删除文件...";
    const std::string scripts = Define::DownLoadLuaPath();

    DeleteFilesIn(scripts, kAtTop);
    for (const std::string& name : Files::ListFolders(scripts)) {
        if (name != "Protocol") {
            DeleteFolder(scripts + name, kAtTop);
        }
    }
    DeleteFilesIn(scripts + "Protocol/", kInProtocol);
    DeleteFolder(scripts + "Protocol/PbLua", kInProtocol);
}

// Both word sizes are installed under this one name; the choice between them lies in SourceName.
std::string InstalledPath() {
    return Define::DownLoadPath() + UpdateManager::SeverLuaFile;
}

const std::string& SourceName() {
    return Storage::Is64Bit() ? UpdateManager::SeverLuaFile : UpdateManager::SeverLua32File;
}

std::string DownloadedPath() {
    return Define::DownLoadStreamAssetsPath() + SourceName();
}

void CopyFromPackage() {
    const bool isAsset = Application::Platform() == RuntimePlatform::Android;
    // Copied beside the target and moved when complete: a copy that is cut short leaves a .part
    // file, and not half a bundle at the installed path.
    const std::string aside = InstalledPath() + ".part";
    Files::MakeFolders(Define::DownLoadPath());
    // On Android the bundle is an asset, named without a folder; elsewhere it is given with its
    // full path.
    Storage::CopyAssetsFile(isAsset ? SourceName() : Define::AppContentPath() + SourceName(), aside, kCopyChunk);
    Files::Move(aside, InstalledPath());
}

void ReplaceFromPackage() {
    if (Application::Platform() == RuntimePlatform::WindowsPlayer && Files::IsFile(InstalledPath())) {
        Debugger::Log("pc platform delete lua files before copy");
        Files::Remove(InstalledPath());
    }
    CopyFromPackage();
}

void InstallDownloaded(std::vector<Md5Data::FileVerInfoPtr>& scripts) {
    // Only the bundle of this process's word size: the other, moved after it, would take its place.
    if (!Files::IsFile(DownloadedPath())) {
        // No bundle waits, so the single scripts stay and the list is left as it is.
        return;
    }
    // In this order, a start that is killed in between finds the bundle still waiting, and does all of it again.
    DeleteSingleScripts();
    Files::Move(DownloadedPath(), InstalledPath());
    Record(scripts);
}

}  // namespace BraskClient::LuaBundle
