/*
 * Carries out the patch step of an update: it asks the server for its version, downloads the zip
 * made for the installed package, unpacks it into a scratch folder and moves the files into the
 * download root. Control passes from ShowPatchUpdateUI to RequestPatchZip to DownloadPatchZip,
 * each awaiting the next. ReadPatchList must run before any move, because the moves look up their
 * hashes in m_patchMd5. RecordPatchFiles must run after them, because it decides by m_movedFiles
 * and m_isLuaBundleMoved what to record.
 */
#include "update/zips/ZipStages.h"

#include "core/Debugger.h"
#include "core/Define.h"
#include "core/Storage.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/device/Application.h"
#include "engine/web/WebRequest.h"
#include "update/UpdateManager.h"
#include "update/files/AutoSaveDict.h"
#include "update/files/DownloadHandlerFileRange.h"
#include "update/flow/LuaBundle.h"
#include "update/flow/Reports.h"
#include "update/zips/internal/ZipStagesShared.h"

using namespace engine;

namespace BraskClient {

using namespace zips;

namespace {

using enum EUpdateState;

// The HTTP status for a range that starts at or past the end of the resource. DownloadPatchZip
// reads it as "the whole zip is already on disk".
constexpr int kRangeNotSatisfiable = 416;

}  // namespace

Routine ZipStages::ShowPatchUpdateUI() {
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        OfferRetry(&ZipStages::ShowPatchUpdateUI, Trouble::NoNetwork);
        co_return;
    }
    co_await m_manager.Server().RequestVersion();
    co_await RequestPatchZip();
}

Routine ZipStages::RequestPatchZip() {
    // This must hold before _serverUpdateData is used below. The method handed over is
    // ShowPatchUpdateUI and not this one, since the version request is sent there.
    if (!HasServerData(&ZipStages::ShowPatchUpdateUI)) {
        co_return;
    }
    Debugger::Log(Concat("patch_zip m_useInternal", m_session.m_useInternal ? "True" : "False"));
    const std::string base = ContentBase();
    Debugger::Log("patch_zip cdnPath" + base);
    const std::string version = m_manager.Records().GetPackageVersion();
    Debugger::Log("patch_zip curVer" + version);
    // For package version 1.2.0 and CurPatchVer 7 the address ends in "/patch_1.2.0.zip?v=7": the
    // package picks the file, and the patch version only changes the query.
    if (m_session._serverUpdateData->IsUpdatePatchZip(version)) {
        const std::string url = fmt::format("{0}/{1}/patch_{2}.zip?v={3}", base, PlatformFolder(), version,
                                            m_session._serverUpdateData->CurPatchVer);
        Debugger::Log("patch zip url:" + url);
        co_await DownloadPatchZip(url);
        co_return;
    }
    Debugger::Log("package_version not in list");
    // A package without a patch zip is no failure: the step counts as finished and the flow goes
    // on to the enter screen.
    m_manager.SetPatchUpdateFinish();
    co_await m_manager.ShowEnterUI(false);
}

// Both values replace the former ones, so the session holds the latest report and not a running
// sum.
void ZipStages::OnPatchProgress(int64_t fileBytes, int64_t totalBytes) {
    m_session.mDownloadBytes = fileBytes;
    m_session.mTotleBytes = totalBytes;
}

// The URL is taken by value because a coroutine keeps only the reference of a reference parameter,
// and the caller's string could be gone when it resumes.
Routine ZipStages::DownloadPatchZip(std::string zipUrl) {
    m_session.mEUpdateState = EUpdateState_DownLoadUpdateFile;
    // The name depends on the package version alone, so a later run for the same package comes
    // back to the same file.
    const std::string tempPath =
        Define::DataPath() + TmpFolder + fmt::format("patch_{0}.zip", m_manager.Records().GetPackageVersion());
    Debugger::Log("---------patch zip download tarpath :" + tempPath);
    MakeFolderOf(tempPath);
    const std::shared_ptr<WebRequest> request = WebRequest::Get(zipUrl);
    const auto handler = std::make_shared<DownloadHandlerFileRange>(tempPath, request);
    handler->DownloadedSizeUpdateEvent.Add(Bind(this, &ZipStages::OnPatchProgress));
    request->SetDownloadHandler(handler);
    co_await request->Send();

    Debugger::Log("[Download] SendWebRequest done {0} {1}", request->IsDone(), request->ErrorText());
    // 416 has to be told apart before the failure test. A 404 sets isFailed in the first branch; a
    // 416 reported as an HTTP error passes over both branches, and the zip on disk is unpacked.
    const bool isComplete = request->ResponseCode() == kRangeNotSatisfiable;
    bool isFailed = false;
    if (request->IsHttpError() && !isComplete) {
        Debugger::Log("[Download] isHttpError true: {0}", request->ResponseCode());
        isFailed = true;
    } else if (!request->IsHttpError() && !request->ErrorText().empty()) {
        Debugger::Log("[Download] isNetworkError true: " + request->ErrorText());
        isFailed = true;
    }
    // Done ahead of the failure branch, so that it happens on either outcome, and before
    // DecompressZip opens the file that the handler was given.
    handler->ManualDispose();
    if (isFailed) {
        Debugger::LogError("patch zip webRequest.error" + request->ErrorText());
        ReportToSdk(ReportEvent::PatchZipRequestFail, FailureText("patch zip 下载失败：", "patch zip ", *request));
        // A failed request ends the step with the same UpdateOver(true) as a success. Only a zip
        // that does not unpack, or has a bad list, leads to the retry below.
        m_manager.UpdateOver(true);
        co_await NextFrame();
        co_return;
    }
    ReportToSdk(ReportEvent::PatchZipDownLoadSuccess);

    const std::string root = DownloadRoot();
    const std::string scratch = Define::DataPath() + PatchScratchFolder;
    // What an earlier run left there is of no use, and could be taken for this patch.
    Files::RemoveFolder(scratch);
    Files::MakeFolders(scratch);
    co_await DecompressZip(scratch, tempPath);
    // A zip still present after DecompressZip is taken as a failed unpacking, and then the list is
    // not read at all.
    if (Files::IsFile(tempPath) || !ReadPatchList(scratch + "md5list.json")) {
        Debugger::LogError("patch zip UpdateManager DownloadPatchZip UnZip fail");
        // A damaged zip would be answered 416 at every start, and fail the same way.
        Files::Remove(tempPath);
        Files::RemoveFolder(scratch);
        OfferRetry(&ZipStages::ShowPatchUpdateUI, Trouble::DownloadFailed);
        co_return;
    }

    m_movedFiles.clear();
    m_isLuaBundleMoved = false;
    // Files are looked up by their path below the root, so "AllResources/ui/a.bin" needs the list
    // entry "ui/a.bin", while "Audio/b.bin" keeps its folder in the key.
    co_await MovePatchFile(scratch + "AllResources/", root);
    co_await MovePatchFile(scratch + "Audio/", root + "Audio/");

    const std::string bundle = scratch + "StreamingAssets/" + LuaBundle::SourceName();
    const std::string bundleKey = "StreamingAssets/" + LuaBundle::SourceName();
    const auto expected = m_patchMd5.find(bundleKey);
    // The hash is compared before the single scripts are deleted, so a bundle that does not match
    // leaves the scripts in use as they are.
    if (Files::IsFile(bundle) && expected != m_patchMd5.end() &&
        Storage::GetMD5HashFromFileShort(bundle) == expected->second) {
        // The single scripts of the old version would hide those in the new bundle.
        LuaBundle::DeleteSingleScripts();
        MovePatchOneFile(bundle, root + UpdateManager::SeverLuaFile);
        m_movedFiles.insert(bundleKey);
        m_isLuaBundleMoved = true;
    } else if (Files::IsFile(bundle)) {
        Debugger::LogError("MovePatchFile error:" + bundle);
    }
    // These two must be gone before the last MovePatchFile below, which walks "StreamingAssets/"
    // at all depths and would treat them like its other files.
    Files::Remove(scratch + "StreamingAssets/" + UpdateManager::SeverLuaFile);
    Files::Remove(scratch + "StreamingAssets/" + UpdateManager::SeverLua32File);

    // The subfolders go first. Each call removes its source folder, so the final walk over
    // "StreamingAssets/" no longer meets them; in the other order their files would be keyed as
    // "StreamingAssets/TableCfgs/..." and land there.
    co_await MovePatchFile(scratch + "StreamingAssets/TableCfgs/", root + "TableCfgs/");
    co_await MovePatchFile(scratch + "StreamingAssets/Luas/", root + "Luas/");
    co_await MovePatchFile(scratch + "StreamingAssets/", root + "StreamingAssets/");
    // What is left in the scratch folder, "md5list.json" among it, stays there until the next patch empties it.
    RecordPatchFiles();

    m_manager.DispposeRequestState();
    m_manager.UpdateOver(true);
    co_await NextFrame();
}

// Fills m_patchList, in list order, and m_patchMd5, for lookup by saved name. One bad entry
// refuses the whole list; the two may then be partly filled, so the caller must not move anything
// after a false.
bool ZipStages::ReadPatchList(const std::string& path) {
    m_patchList.clear();
    m_patchMd5.clear();
    try {
        const Json list = Json::ParseFile(path);
        for (const auto& [name, value] : list.At("list").AsObject()) {
            Debugger::Log(Concat("keyEnum.Current:", name, " list[keyEnum.Current]:", value.AsString()));
            const std::vector<std::string> fields = Text::Split(value.AsString(), ':');
            // "0:9f3c" gives type 0 and hash "9f3c". A value without a colon, or with a first
            // field that is no number, gives -1 and is refused below.
            const int type = fields.size() >= 2 ? Text::TryParse<int>(fields[0]).value_or(-1) : -1;
            if (type < 0 || !Files::IsSafeName(name)) {
                Debugger::LogError("patch zip: a bad entry in md5list.json: " + name);
                return false;
            }
            // A bundle for the other word size is left out of both containers, so it is neither
            // matched nor recorded on this device.
            if ((type == MD5FileType::Lua32 && Storage::Is64Bit()) ||
                (type == MD5FileType::Lua64 && !Storage::Is64Bit())) {
                continue;
            }
            PatchEntry entry{Md5Data::SaveNameOf(type, name), fields[1],
                             type == MD5FileType::Script || type == MD5FileType::Lua32 || type == MD5FileType::Lua64};
            // The map has to be filled first: the next line moves the entry away, and its strings
            // with it.
            m_patchMd5[entry.name] = entry.md5;
            m_patchList.push_back(std::move(entry));
        }
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("patch zip: md5list.json is damaged: ", error.what()));
        return false;
    }
    return true;
}

void ZipStages::RecordPatchFiles() {
    // Only what came in place is recorded: a record for a file left out would hide it from the next comparison.
    for (const PatchEntry& entry : m_patchList) {
        // A script inside the bundle has no file of its own, and is in place with the bundle.
        const bool isInBundle = entry.isScript && !m_movedFiles.contains(entry.name) && m_isLuaBundleMoved;
        // A script listed as "Luas/a.lua" that was not moved as a single file is still recorded
        // once the bundle is in place; without the bundle it is not.
        if (m_movedFiles.contains(entry.name) || isInBundle) {
            AutoSaveDict::SetString(entry.name, entry.md5);
        }
    }
    AutoSaveDict::Flush();
}

// Both folders must end in a slash, since names are appended directly, and patchDir must begin
// with the download root, whose length is cut off to form the key. With root "/d/", patchDir
// "/d/Audio/" and file "b.bin", the key is "Audio/b.bin".
Routine ZipStages::MovePatchFile(std::string srcDir, std::string patchDir) {
    Debugger::Log("MovePatchFile srcDir:" + srcDir + " patchDir:" + patchDir);
    const std::string root = DownloadRoot();
    if (Files::IsFolder(srcDir)) {
        // An exception ends the walk of this folder but not the patch: files moved before it stay
        // in place and keep their entries in m_movedFiles.
        try {
            for (const std::string& name : Files::ListFiles(srcDir, Files::Depth::All)) {
                const std::string source = srcDir + name;
                const std::string target = patchDir + name;
                const std::string key = target.substr(root.size());
                const auto expected = m_patchMd5.find(key);
                // Only a file that the list vouches for takes the place of one in use.
                if (expected == m_patchMd5.end() || Storage::GetMD5HashFromFileShort(source) != expected->second) {
                    Debugger::LogError("MovePatchFile error:" + source + " does not match md5list.json");
                    continue;
                }
                MovePatchOneFile(source, target);
                // Noted only after the move, so a move that throws leaves no key behind and the
                // file gets no record.
                m_movedFiles.insert(key);
                Debugger::Log("MovePatchFile:" + source + " destFile:" + target);
            }
        } catch (const std::exception& error) {
            Debugger::LogError(Concat("MovePatchFile error:", error.what()));
        }
        // Files that were refused or not reached go with the folder.
        Files::RemoveFolder(srcDir);
    }
    co_await NextFrame();
}

void ZipStages::MovePatchOneFile(const std::string& srcFile, const std::string& patchFile) {
    MakeFolderOf(patchFile);
    Files::Move(srcFile, patchFile);
}

std::string ZipStages::GetPatchFilePath(const std::string& inFileName) {
    // Only a text for the scripts: what they open with it, they open themselves.
    return Define::DataPath() + inFileName;
}

bool ZipStages::CheckPatchFileExistence(const std::string& inFileName, int inFileSize) {
    // A name that leads out of the data folder names no patch file.
    if (!Files::IsSafeName(inFileName)) {
        return false;
    }
    const std::string path = GetPatchFilePath(inFileName);
    // The size is asked only for a path that is a file; a missing one answers false.
    return Files::IsFile(path) && static_cast<int32_t>(Files::Size(path)) == inFileSize;
}

}  // namespace BraskClient
