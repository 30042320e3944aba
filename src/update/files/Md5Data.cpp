/*
 * Turns the text of an md5 list into records keyed by file name, and works out where each file is
 * fetched from and stored. `Create` sets the shared server roots and parses; an `Error` from one
 * entry discards the whole list, so a caller never works with half of it. The records start
 * without URLs. The first `InitDownloadConf` builds them from the roots, and each later call
 * switches between the main and the backup server. When the roots change afterwards,
 * `RecaculateDownConf` must run on each record.
 */
#include "update/files/Md5Data.h"

#include <algorithm>

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Stopwatch.h"
#include "engine/base/Text.h"

using namespace engine;
using BraskClient::Define;
using BraskClient::Storage::Is64Bit;
using FileVerInfo = Md5Data::FileVerInfo;

namespace {

/// Walks a list field by field, without copying it.
class ListReader {
public:
    explicit ListReader(std::string_view text) : m_rest(text) {}

    bool HasEntry() const { return m_rest.find('=') != m_rest.npos; }
    /// What follows the last entry: nothing but white space, unless the text was cut in a name.
    std::string_view Rest() const { return m_rest; }

    std::string_view Field(char end = ':') {
        if (m_rest.find(end) == m_rest.npos) {
            throw Error("The md5 list lacks a '{}' after \"{}\".", end, m_rest.substr(0, kQuotedBytes));
        }
        return Take(end);
    }
    bool Flag() { return Field() == "1"; }
    std::string_view RestOfLine() { return Text::Trim(Take('\n')); }

private:
    static constexpr size_t kQuotedBytes = 80;

    std::string_view Take(char end) {
        // With no `end` left, the field is the whole rest, and `min` keeps the removal within it.
        // This is how a last line without a line break is read.
        const std::string_view field = m_rest.substr(0, m_rest.find(end));
        m_rest.remove_prefix(std::min(field.size() + 1, m_rest.size()));
        return field;
    }

    // A view of the caller's text, which must outlive the reader.
    std::string_view m_rest;
};

void ReadEntry(ListReader& reader, FileVerInfo& file) {
    file.name = reader.Field('=');
    // A type that is no number becomes 0, an ordinary file.
    const int type = file.fileType = Text::TryParse<int>(reader.Field()).value_or(0);
    file.md5 = reader.Field();
    file.size = Text::Parse<int>(reader.Field());

    file.bAudio = type == MD5FileType::Audio;
    file.bStreamingAssets = type == MD5FileType::StreamingAssets;
    file.bTableFile = type == MD5FileType::TableFile;
    file.isLua = type == MD5FileType::Lua32 || type == MD5FileType::Lua64;
    file.bScript = file.isLua || type == MD5FileType::Script;
    file.isLuaAB = file.bStreamingAssets && (file.name.ends_with("/lua") || file.name.ends_with("/lua32"));

    // Reading a flag consumes a field, so these lines must follow the order of the list, and only
    // kinds that carry a flag may read one. Audio has both: "a=3:9f:120:1:0:1.2.0" is compressed,
    // not forced, and of version 1.2.0. Scripts and tables carry no compress flag and count as
    // compressed.
    file.bCompress = file.bAudio || file.bStreamingAssets ? reader.Flag() : file.bScript || file.bTableFile;
    file.bForceDownload = (file.bAudio || type == MD5FileType::AB) && reader.Flag();
    file.ver = reader.RestOfLine();
    // A transfer that ends right behind a line's last ':' leaves every field but the version.
    if (file.ver.empty()) {
        throw Error("The md5 list gives \"{}\" no version: its line is cut short.", file.name);
    }

    file.saveName = Md5Data::SaveNameOf(type, file.name);
    // Removing "_32" can change where a name leads: ".._32/x" becomes "../x". So the saved name is
    // tested as well wherever it differs.
    if (!Files::IsSafeName(file.name) || (file.saveName != file.name && !Files::IsSafeName(file.saveName))) {
        throw Error("The md5 list names \"{}\", which lies outside the download folder.", file.name);
    }
}

bool IsForOtherWordSize(const FileVerInfo& file) {
    const bool isFor32 = file.isLuaAB ? file.name.ends_with("32") : file.fileType == MD5FileType::Lua32;
    // The two sides are equal when a script does not fit the device: a 32-bit one on a 64-bit
    // device gives true == true, a 64-bit one on a 32-bit device false == false.
    return (file.isLua || file.isLuaAB) && isFor32 == Is64Bit();
}

Md5Data::FileTable ReadList(std::string_view text) {
    Md5Data::FileTable files;
    ListReader reader(text);
    while (reader.HasEntry()) {
        const auto file = std::make_shared<FileVerInfo>();
        ReadEntry(reader, *file);
        // Entries for the other word size never reach the table, so only those kept for this
        // device can count as duplicates.
        if (!IsForOtherWordSize(*file) && !files.try_emplace(file->name, file).second) {
            throw Error("The md5 list names \"{}\" twice.", file->name);
        }
    }
    if (const std::string_view rest = Text::Trim(reader.Rest()); !rest.empty()) {
        throw Error("The md5 list ends in a line that is cut short: \"{}\".", rest.substr(0, 80));
    }
    return files;
}

// The results are literals, so the view kept in `FolderName` stays valid.
std::string_view ServerFolderOf(const FileVerInfo& file) {
    if (file.bScript) {
        return "Scripts";
    }
    if (file.bAudio) {
        return "Audio";
    }
    if (file.bStreamingAssets) {
        return {};
    }
    return file.bTableFile ? "StreamingAssets/TableCfgs" : "AllResources";
}

std::string UrlOf(const FileVerInfo& file, std::string_view root) {
    // A compressed script "a" of version 1.2.0 lies at "root/1.2.0_compressed/Scripts/a", or at
    // "root/pkg_1.2.0_compressed/a" in a package update.
    const std::string version = file.bCompress ? file.ver + "_compressed" : file.ver;
    return Md5Data::isPackageUpdate ? Format("{0}/pkg_{1}/{2}", root, version, file.name)
                                    : Format("{0}/{1}/{2}/{3}", root, version, file.FolderName, file.name);
}

}  // namespace

std::shared_ptr<Md5Data> Md5Data::Create(std::string_view inJSON, std::string root, std::string rootBack,
                                         bool isPackage) {
    downloadRootUrl = std::move(root);
    downloadRootUrlBack = std::move(rootBack);
    isPackageUpdate = isPackage;
    try {
        const Stopwatch watch;
        auto list = std::make_shared<Md5Data>();
        list->mDic = ReadList(inJSON);
        Debugger::LogWarning(Concat("Md5Data Create cost:", watch.WholeMilliseconds()));
        return list;
    } catch (const Error& error) {
        Debugger::LogError(error.what());
        return nullptr;
    }
}

std::string Md5Data::SaveNameOf(int fileType, std::string_view name) {
    switch (fileType) {
        case MD5FileType::Audio:
            return Concat("Audio/", name);
        case MD5FileType::TableFile:
            return Concat("TableCfgs/", name);
        case MD5FileType::Lua32:
            // "a_32.lua" is saved as "a.lua", so the saved name does not show the word size.
            return Text::Replace(name, "_32", "");
        default:
            return std::string(name);
    }
}

void FileVerInfo::InitDownloadConf() {
    downloadBytes = 0;
    if (!std::exchange(m_isInited, true)) {
        // URLs made before the folder was known lack it, so the first attempt makes them anew.
        FolderName = ServerFolderOf(*this);
        fileUrl = UrlOf(*this, downloadRootUrl);
        fileUrlBack = UrlOf(*this, downloadRootUrlBack);
        filePath = Files::JoinOutsideName(Define::DownLoadPath(), saveName);
        fileTmpPath = Files::JoinOutsideName(Define::DataPath() + "Tmp", name);
        curUseFileUrl = fileUrl;
        return;
    }
    if (curUseFileUrl != fileUrl && curUseFileUrl != fileUrlBack) {
        Debugger::LogError("InitDownloadConf  Logic  Error ");
    }
    // The first attempt used the main server, so the second goes to the backup, the third to the
    // main one again, and so on.
    curUseFileUrl = curUseFileUrl == fileUrl ? fileUrlBack : fileUrl;
}

void FileVerInfo::RecaculateDownConf() {
    fileUrl = UrlOf(*this, downloadRootUrl);
    fileUrlBack = UrlOf(*this, downloadRootUrlBack);
    // For a record that has been prepared before, the next `InitDownloadConf` switches from here
    // to the backup URL.
    curUseFileUrl = fileUrl;
}

void FileVerInfo::Describe(ClassBuilder<FileVerInfo>& type) {
    type.Field("name", &FileVerInfo::name, Scripted)
        .Field("saveName", &FileVerInfo::saveName, Scripted)
        .Field("md5", &FileVerInfo::md5, Scripted)
        .Field("ver", &FileVerInfo::ver, Scripted)
        .Field("size", &FileVerInfo::size, Scripted)
        .Field("isLua", &FileVerInfo::isLua, Scripted)
        .Field("bForceDownload", &FileVerInfo::bForceDownload, Scripted)
        .Constructor<>();
}
