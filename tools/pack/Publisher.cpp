/*
 * Compares a package with what the update folder already holds and publishes the difference as a
 * new version. PublishChangedFiles fills m_entries and m_report by matching each file's md5
 * against the old list; the patch zip and the new list are then written from those entries.
 * Publish fixes the order of the steps, and later ones rely on what earlier ones left. A file that
 * has not changed keeps the version it was uploaded under, so one list can point into the folders
 * of several versions.
 */
#include "tools/pack/Publisher.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Md5.h"
#include "engine/base/Text.h"
#include "engine/base/Zip.h"
#include "tools/pack/QuickLZEncoder.h"
#include "update/UpdateManager.h"
#include "update/flow/VersionUtil.h"

using namespace engine;
using namespace BraskClient;

namespace brask::pack {
namespace {

constexpr std::string_view kPatchPrefix = "patch_";

/// How the files of one type are served and listed.
struct Layout {
    std::string_view serverFolder;
    std::string_view patchFolder;
    bool isCompressed;
    std::string_view flags;  ///< The list's fields between the size and the version.
};

// The two folders differ for scripts only: they are served from Scripts/ but placed under
// StreamingAssets/ in a patch. Other streaming files need no folder, because their listed names
// already start with StreamingAssets/.
Layout LayoutOf(int type) {
    switch (type) {
        case MD5FileType::AB:
            return {"AllResources/", "AllResources/", false, "0:"};
        case MD5FileType::Lua64:
            return {"Scripts/", "StreamingAssets/", true, ""};
        case MD5FileType::TableFile:
            return {"StreamingAssets/TableCfgs/", "StreamingAssets/TableCfgs/", true, ""};
        default:
            return {"", "", false, "0:"};
    }
}

std::string ShortMd5(std::string_view content) {
    return Md5::Shorten(Md5::Hex(content));
}

Md5Data::FileTable ReadList(const std::string& path) {
    const auto list = Md5Data::Create(Files::TryRead(path).value_or(""), {}, {}, false);
    if (!list) {
        throw Error("The md5 list '{}' is damaged.", path);
    }
    return list->mDic;
}

std::string Following(std::string_view version) {
    const auto [major, minor, build, patch] = VersionUtil::Decomp(version);
    return fmt::format("{}.{}.{}.{}", major, minor, build, patch + 1);
}

}  // namespace

Publisher::Publisher(const PackageFiles& package, std::string_view updateFolder, PublishOptions options)
    : m_package(package), m_root(PlatformFolder(updateFolder)), m_options(std::move(options)) {}

std::string Publisher::PlatformFolder(std::string_view updateFolder) {
    return Files::Join(updateFolder, Text::ToLower(Define::PlatformCode));
}

PublishReport Publisher::Publish() {
    const std::string next = NextVersion();
    PublishChangedFiles(next);
    // The old version is kept only if nothing was uploaded, no version was asked for and the
    // package is not newer than the published one. No entry carries the unused next version then,
    // as each took its version from the old list.
    const bool isSame = m_report.changed.empty() && m_options.version.empty() &&
                        VersionUtil::Compare(m_package.Version(), PublishedVersion()) <= 0;
    m_report.version = isSame ? PublishedVersion() : next;
    if (m_options.makesPatchZip) {
        // The zip must be on disk before WriteVersionFile runs, which finds the patches by listing
        // the folder.
        WritePatchZip();
    }
    const std::string list = Md5List();
    Files::Replace(PathOf(UpdateManager::Md5ListFile), list);
    WriteVersionFile(list);
    return m_report;
}

std::string Publisher::PublishedVersion() const {
    const std::string path = PathOf(UpdateManager::SeverUpdateFile);
    return Files::IsFile(path) ? Json::ParseFile(path).GetString("CurVersion") : VersionUtil::Zero();
}

std::string Publisher::NextVersion() const {
    const std::string published = PublishedVersion();
    if (m_options.version.empty()) {
        return VersionUtil::Compare(m_package.Version(), published) > 0 ? m_package.Version() : Following(published);
    }
    if (VersionUtil::Compare(m_options.version, published) <= 0) {
        throw Error("'{}' is no version newer than {}.", m_options.version, published);
    }
    return m_options.version;
}

void Publisher::PublishChangedFiles(const std::string& version) {
    const Md5Data::FileTable published = ReadList(PathOf(UpdateManager::Md5ListFile));
    for (const UpdatableFile& file : m_package.Updatable()) {
        // In the list '=' ends the name and a newline ends the entry, so a name with either would
        // break it.
        if (file.name.find_first_of("=\n") != std::string::npos) {
            throw Error("The md5 list cannot hold the name '{}'.", file.name);
        }
        std::string content = file.read();
        Entry& entry = m_entries.emplace_back(Entry{file, ShortMd5(content), 0, version});
        const Md5Data::FileVerInfoPtr before = published.GetOr(file.name);
        // An entry of this very version was left by a run that did not reach the version file.
        if (before && before->md5 == entry.md5 && before->ver != version) {
            // The file still lies in the folder of the version that uploaded it, so the list must
            // keep pointing there.
            entry.size = before->size;
            entry.version = before->ver;
        } else {
            entry.size = Upload(entry, std::move(content));
            m_report.changed.push_back(file.name);
        }
    }
}

size_t Publisher::Upload(const Entry& entry, std::string content) const {
    const Layout layout = LayoutOf(entry.file.type);
    if (layout.isCompressed) {
        content = QuickLZ::Compress(content);
    }
    const std::string_view suffix = layout.isCompressed ? "_compressed/" : "/";
    Files::Write(PathOf(Concat(entry.version, suffix, layout.serverFolder, entry.file.name)), content);
    return content.size();
}

std::string Publisher::Md5List() const {
    std::string list;
    for (const auto& [file, md5, size, version] : m_entries) {
        list += fmt::format("{}={}:{}:{}:{}{}\n", file.name, file.type, md5, size, LayoutOf(file.type).flags, version);
    }
    return list;
}

void Publisher::WritePatchZip() const {
    const std::string installed = m_package.Version();
    const std::string scriptBundle = "StreamingAssets/" + UpdateManager::SeverLuaFile;
    ZipWriter zip;
    Json::Object list;
    for (const auto& [file, md5, size, version] : m_entries) {
        // A client at the installed version lacks just what was uploaded later. The script bundle
        // goes in regardless, because newer scripts are only listed here and bring no content of
        // their own.
        if (VersionUtil::Compare(version, installed) <= 0 && file.name != scriptBundle) {
            continue;
        }
        list[file.name] = fmt::format("{}:{}", file.type, md5);
        // The script bundle brings all scripts.
        if (file.type != MD5FileType::Lua64) {
            zip.Add(Concat(LayoutOf(file.type).patchFolder, file.name), file.read());
        }
    }
    zip.Add("md5list.json", Json(Json::Object{{"list", list}}).Dump());
    Files::Replace(PathOf(Concat(kPatchPrefix, installed, ".zip")), zip.ToBytes());
}

void Publisher::WriteVersionFile(std::string_view md5List) const {
    Json::Object patched;
    for (const std::string& name : Files::ListFiles(m_root)) {
        if (name.starts_with(kPatchPrefix) && name.ends_with(".zip")) {
            patched[Files::StemOf(name).substr(kPatchPrefix.size())] = 1;
        }
    }
    // Md5List is taken from the very text that Publish wrote, and CurVersion is what the next run
    // reads back as the published version.
    const Json offer = Json::Object{
        {"CurVersion", m_report.version},
        {"CurPatchVer", m_report.version},
        {"Md5List", ShortMd5(md5List)},
        {"CDNAddress", m_options.url},
        {"CDNAddressBack", m_options.backupUrl.empty() ? m_options.url : m_options.backupUrl},
        {"MaxLuaCount", ToText(m_options.maxLuaCount)},
        {"PackageDic", patched},
    };
    Files::Replace(PathOf(UpdateManager::SeverUpdateFile), offer.Dump(2) + "\n");
}

std::string Publisher::PathOf(std::string_view name) const {
    return Files::JoinOutsideName(m_root, name);
}

}  // namespace brask::pack
