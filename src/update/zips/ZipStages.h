#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "update/files/Md5Data.h"

namespace BraskClient {

class UpdateManager;
struct UpdateSession;

/// The stages that bring content as zips: the first-sources zip and the first run's copy out of the package, the
/// package zip, the audio zip and the patch zip. Each runs at most once per installation, and a stage that cannot go
/// on offers to start again. Main thread only.
class ZipStages : public engine::Lifetime {
public:
    explicit ZipStages(UpdateManager& manager);

    // The first run.

    static bool ContainFirstSourceZip();
    /// Unpacks the first-sources zip into the download folder, and marks the package stage as done.
    engine::Routine GetFirstSourcesPackage();
    /// Copies and unpacks what the package brings, records the first run and goes on to the enter screen.
    engine::Routine OnExtractResource();
    engine::Routine ExtractResourceVersion();
    static engine::Routine CopyPackageFile(std::string infile, std::string outfile);
    /// Unpacks the zip into the folder part of `dataPath`, and deletes it when every entry is in place. An entry whose
    /// file exists is left alone. A name that leads out of the folder, or a damaged entry, stops it and keeps the zip.
    static engine::Routine DecompressZip(std::string dataPath, std::string fromPath);

    // The package stage.

    engine::Routine ShowPackageUpdateUI();
    void CheckPackageServerUpdateNew();
    engine::Routine RequestZipSize();
    engine::Routine DownloadZip();
    std::string GetPackageZipUrl() const;
    /// Instead of the zip: queues the package files that "pkg_md5list.txt" names and the device lacks.
    engine::Routine CheckPackageServerUpdate();
    engine::Routine CheckPackageUpdateMd5list();
    /// Unpacks a package zip that was downloaded before.
    engine::Routine DecompressZip();
    /// Neither recorded nor in place with its md5, and not a variant that this device never loads.
    static bool PackageUpdateNeedDownload(const Md5Data::FileVerInfo& info, const std::vector<std::string>& variants);

    // The audio stage.

    engine::Routine ShowAudioUpdateUI();
    engine::Routine RequestAudioZip();
    engine::Routine DownloadAudioZip(std::string zipUrl);

    // The patch stage.

    engine::Routine ShowPatchUpdateUI();
    engine::Routine RequestPatchZip();
    engine::Routine DownloadPatchZip(std::string zipUrl);
    /// Moves each file below `srcDir` that the patch's list vouches for to the same place below `patchDir`, and then
    /// deletes `srcDir`.
    engine::Routine MovePatchFile(std::string srcDir, std::string patchDir);
    static void MovePatchOneFile(const std::string& srcFile, const std::string& patchFile);
    void OnPatchProgress(int64_t fileBytes, int64_t totalBytes);

    static std::string GetPatchFilePath(const std::string& inFileName);
    static bool CheckPatchFileExistence(const std::string& inFileName, int inFileSize);

    /// Below the data folder.
    static inline const std::string TmpFolder = "Tmp/";
    static inline const std::string PatchScratchFolder = "TmpDir/";

private:
    /// What went wrong, as the stage's dialog says it.
    enum class Trouble { NoNetwork, NoAnswer, DownloadFailed };

    /// Shows the stage's dialog: OK starts it again, cancel ends the game.
    void OfferRetry(engine::Routine (ZipStages::*stage)(), Trouble trouble);
    /// Parses the version file that the version request brought, unless that is done.
    bool ReadServerData();
    bool HasServerData(engine::Routine (ZipStages::*stage)());
    std::string ContentBase() const;
    engine::Routine DownloadWholeZip(std::string zipUrl, std::string tempPath, bool isAudio);
    /// From the patch's "md5list.json", by the names under which the md5 store keeps them. False for a damaged list.
    bool ReadPatchList(const std::string& path);
    void RecordPatchFiles();
    void Push(float step);

    UpdateManager& m_manager;
    UpdateSession& m_session;
    float process = 0;
    uint64_t downloadedBytes = 0;

    struct PatchEntry {
        std::string name;
        std::string md5;
        bool isScript = false;
    };
    std::vector<PatchEntry> m_patchList;
    std::map<std::string, std::string, std::less<>> m_patchMd5;
    std::set<std::string, std::less<>> m_movedFiles;
    bool m_isLuaBundleMoved = false;
};

}  // namespace BraskClient
