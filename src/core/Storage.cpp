/*
 * Answers questions about device storage and does the file work around it. Free space and asset
 * copies go through the Android activity where there is one, and through the file system
 * elsewhere; the rest is the same on every platform.
 */
#include "core/Storage.h"

#include <filesystem>

#include "core/Debugger.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Zip.h"
#include "engine/device/Application.h"
#include "engine/device/Host.h"

using namespace engine;

namespace BraskClient::Storage {
namespace {

bool HasActivity() {
    return Application::Platform() == RuntimePlatform::Android;
}

}  // namespace

int64_t GetAvailableSpace() {
    if (!HasActivity()) {
        // Counts what this process may use, which can be less than all that is free.
        return static_cast<int64_t>(std::filesystem::space(Define::UserDataPath()).available);
    }
    const auto bytes = Host::CurrentActivity()->Call<int64_t>("getSDAvailableSize");
    Debugger::Log(Concat("Android getSDAvailableSize = ", bytes));
    return bytes;
}

bool IsEnoughSpace(int64_t bytes) {
    return bytes < GetAvailableSpace();
}

void CopyAssetsFile(const std::string& fromFile, const std::string& toFile, int lengthEachTime) {
    if (HasActivity()) {
        // The chunk length travels as text and matters only on this branch.
        Host::CurrentActivity()->Call("CopyAssetsFile", fromFile, toFile, ToText(lengthEachTime));
    } else {
        Files::Copy(fromFile, toFile);
    }
}

void DeleteDir(std::string_view folder) {
    // The listed names are joined to the folder again before removal.
    for (const std::string& name : Files::ListFolders(folder)) {
        Files::RemoveFolder(Files::Join(folder, name));
    }
    for (const std::string& name : Files::ListFiles(folder)) {
        Files::Remove(Files::Join(folder, name));
    }
}

std::string GetMD5HashFromFileShort(std::string_view path) {
    return Md5::Shorten(Md5::HexOfFile(path));
}

void UnZip(std::string_view archive, std::string_view folder) {
    Debugger::Log(Concat("UnZip from ", archive, " to ", folder));
    ZipReader zip = ZipReader::FromFile(archive);
    for (size_t index = 0; index < zip.Entries().size(); ++index) {
        const std::string& name = zip.Entries()[index].name;
        Debugger::Log("UnZip entry " + name);
        // Checked before extraction, as an entry's name comes from the archive. A refused entry is
        // already in the log, and the loop goes on. If an extraction throws, the entries before it
        // stay written.
        if (Files::IsSafeName(name)) {
            zip.Extract(index, folder);
        }
    }
}

}  // namespace BraskClient::Storage
