/*
 * Does the scripts' file work: reading, writing, copying, deleting, zipping, and converting
 * between system paths and asset paths. An argument called a file name is placed in the user data
 * folder through Define::InUserData, while a path is used as it is given. ZipByDir shows how the
 * pieces join: ReadFiles loads a folder into a map from name to content, and Zip packs that map,
 * so all the contents are in memory at once. DescribeFiles registers the script methods, among
 * them wrappers with a fixed file name.
 */
#include <algorithm>

#include "boot/util/BKUtil.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "engine/base/Zip.h"
#include "engine/device/Application.h"

using namespace engine;

namespace BraskClient {
namespace {

// Both the default for scripts that call Zip without a level and the level that ZipByDir uses.
constexpr int kUsualZipLevel = 5;
constexpr std::string_view kAddressFile = "config.txt";
constexpr std::string_view kServersFile = "servers.txt";

std::string WithSlashes(std::string_view path) {
    return Text::Replace(path, "\\", "/");
}

}  // namespace

// A missing file and an empty one both read as empty text; FileExists tells them apart.
std::string BKUtil::ReadFile(std::string_view fileName) {
    return FileExists(fileName) ? Files::ReadText(Define::InUserData(fileName)) : "";
}

void BKUtil::WriteFile(std::string_view fileName, std::string_view text) {
    Files::Replace(Define::InUserData(fileName), text);
}

// An empty name is turned away before a path is built from it. ReadFile and FileDelete rely on
// this test too.
bool BKUtil::FileExists(std::string_view fileName) {
    return !fileName.empty() && Files::IsFile(Define::InUserData(fileName));
}

void BKUtil::FileDelete(std::string_view fileName) {
    if (FileExists(fileName)) {
        Files::Remove(Define::InUserData(fileName));
    }
}

void BKUtil::FileDeleteByPath(std::string_view path) {
    if (Files::IsFile(path)) {
        Files::Remove(path);
    }
}

// The source is looked at first, so a missing one ends the call quietly, even when the target
// exists and overwrite is false.
void BKUtil::FileCopy(std::string_view source, std::string_view target, bool overwrite) {
    if (!Files::IsFile(source)) {
        return;
    }
    if (!overwrite && Files::Exists(target)) {
        throw Error("{} exists already.", target);
    }
    Files::Copy(source, target);
}

void BKUtil::WriteFileInfo(std::string_view path, std::string_view text) {
    try {
        Files::Replace(path, text);
    } catch (const std::exception& error) {
        Log::Error(Concat("WriteFileInfo error:", error.what()));
    }
}

// Each level has its own try block. A failure inside a subfolder is logged there and the parent
// goes on with its next entry, while a failure at one level skips the rest of that level.
void BKUtil::DirectoryCopy(const std::string& source, const std::string& target) {
    try {
        for (const std::string& name : Files::ListFolders(source)) {
            // The subfolder must exist before the recursive call, which copies files into its
            // target without creating that folder itself.
            Files::MakeFolders(target + "/" + name);
            DirectoryCopy(source + "/" + name, target + "/" + name);
        }
        for (const std::string& name : Files::ListFiles(source)) {
            Files::Copy(source + "/" + name, target + "/" + name);
        }
    } catch (const std::exception& error) {
        Log::Info(error.what());
    }
}

void BKUtil::DeleteDirectory(std::string_view folder) {
    if (!Files::IsFolder(folder)) {
        throw Error("There is no folder {} to delete.", folder);
    }
    Files::RemoveFolder(folder);
}

// Cuts by length and does not check the start, so the path must begin with the data path. With
// "/game/Assets" as data path, 12 characters go from "/game/Assets/ui/a.png", which leaves
// "/ui/a.png" and gives "Assets/ui/a.png".
std::string BKUtil::SystemPathToAsset(std::string_view path) {
    return "Assets" + WithSlashes(Text::Substring(path, Text::Length(Application::DataPath())));
}

// The extra character is the slash after the data path, so the same file gives "ui/a.png".
std::string BKUtil::SystemPathToRelative(std::string_view path) {
    return WithSlashes(Text::Substring(path, Text::Length(Application::DataPath()) + 1));
}

// Reverses SystemPathToAsset for a path that has "Assets" only as its first folder: the word is
// taken out and the data path, which ends in it, goes in front.
std::string BKUtil::AssetPathToSystem(std::string_view path) {
    return Application::DataPath() + Text::Replace(path, "Assets", "");
}

void BKUtil::Zip(std::string_view archive, const FileMap& files, int level) {
    ZipWriter zip;
    zip.SetLevel(level);
    for (const auto& [name, bytes] : files) {
        zip.Add(name, bytes);
    }
    zip.Save(archive);
}

void BKUtil::ZipByDir(std::string_view archive, const std::string& folder) {
    FileMap files;
    ReadFiles(folder, files);
    Zip(archive, files, kUsualZipLevel);
}

// Adds to the map without clearing it, so several folders can be gathered in one map as long as
// their names differ.
void BKUtil::ReadFiles(const std::string& folder, FileMap& files, std::optional<std::string> root) {
    if (!Files::IsFolder(folder)) {
        throw Error("There is no folder {} to read.", folder);
    }
    for (const std::string& below : Files::ListFiles(folder, Files::Depth::All)) {
        const std::string path = Files::Join(folder, below);
        // For "icons/a.png" in the folder "/data/ui" the name is "icons/a.png" without a root.
        // With the root "/data" it is "/ui/icons/a.png", and with "/data/" it is "ui/icons/a.png".
        const std::string name = WithSlashes(root ? Text::Replace(path, *root, "") : below);
        // Without this test a second file of the same name would silently replace the first. Files
        // read before the error stay in the map.
        if (files.contains(name)) {
            throw Error("Two files are named {}.", name);
        }
        files[name] = Files::Read(path);
    }
}

// DirectoryCopy and ReadFiles are not registered, so they serve C++ callers only.
void BKUtil::DescribeFiles(ClassBuilder<BKUtil>& type) {
    type.Method("Zip", &Zip, Scripted)
        .Defaults({kUsualZipLevel})
        .Method(
            "ReadIP", +[] { return ReadFile(kAddressFile); }, Scripted)
        .Method(
            "WriteIP", +[](std::string_view text) { WriteFile(kAddressFile, text); }, Scripted)
        .Method(
            "ReadServers", +[] { return ReadFile(kServersFile); }, Scripted)
        .Method(
            "WriteServers", +[](std::string_view text) { WriteFile(kServersFile, text); }, Scripted)
        .Method(
            "DelDataDir", +[] { DeleteDirectory(Define::DataPath()); }, Scripted)
        .Method("ReadFile", &ReadFile, Scripted)
        .Method("WriteFile", &WriteFile, Scripted)
        .Method("FileExists", &FileExists, Scripted)
        .Method("FileDelete", &FileDelete, Scripted)
        .Method("FileDeleteByPath", &FileDeleteByPath, Scripted)
        .Method("FileCopy", &FileCopy, Scripted)
        .Method("WriteFileInfo", &WriteFileInfo, Scripted)
        .Method("DeleteDirectory", &DeleteDirectory, Scripted)
        .Method("SystemPathToAsset", &SystemPathToAsset, Scripted)
        .Method("SystemPathToRelative", &SystemPathToRelative, Scripted)
        .Method("AssetPathToSystem", &AssetPathToSystem, Scripted)
        .Method("UnZip", &Storage::UnZip, Scripted)
        .Method("ZipByDir", &ZipByDir, Scripted)
        .Method("GetMD5HashFromFile", &Md5::HexOfFile, Scripted)
        .Method("GetMD5HashFromFileShort", &Storage::GetMD5HashFromFileShort, Scripted);
}

}  // namespace BraskClient
