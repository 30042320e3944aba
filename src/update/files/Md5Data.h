#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/OrderedMap.h"
#include "engine/object/ClassBuilder.h"

/// The kinds of file in an md5 list. Any other number is an ordinary file.
struct MD5FileType {
    static constexpr int AB = 1;
    static constexpr int Script = 2;
    static constexpr int Audio = 3;
    static constexpr int StreamingAssets = 4;
    static constexpr int Lua32 = 5;
    static constexpr int Lua64 = 6;
    static constexpr int TableFile = 7;
};

/// The server's list of all updatable files, one on each line: `name=type:md5:size[:compress][:force]:version`.
/// Main thread only.
class Md5Data {
public:
    /// One file of a list. Its names are known to stay below any folder that they are joined to.
    struct FileVerInfo {
        BRASK_RECORD(FileVerInfo)

        /// Prepares an attempt. They go to the main and the backup server in turn.
        void InitDownloadConf();
        /// Makes the URLs anew from the present roots, and returns to the main server.
        void RecaculateDownConf();

        int size = 0;  ///< As it is downloaded.
        std::string ver;
        std::string md5;
        std::string name;
        std::string saveName;  ///< Below the download folder, and in the md5 store.
        int fileType = 0;
        bool bScript = false;
        bool bCompress = false;
        bool bAudio = false;
        bool bStreamingAssets = false;
        bool bTableFile = false;
        bool bForceDownload = false;  ///< Even when the package has the same content.
        bool isLua = false;
        bool isLuaAB = false;

        // From the first `InitDownloadConf` on.
        bool m_isInited = false;
        std::string_view FolderName;
        std::string fileUrl;
        std::string fileUrlBack;
        std::string curUseFileUrl;
        std::string filePath;
        std::string fileTmpPath;
        int64_t downloadBytes = 0;  ///< Of the present attempt.
        int errCount = 0;
    };
    using FileVerInfoPtr = std::shared_ptr<FileVerInfo>;
    using FileTable = engine::OrderedMap<std::string, FileVerInfoPtr>;

    /// Sets the roots, and parses. Entries for the other word size are left out. One bad line is logged and gives null.
    static std::shared_ptr<Md5Data> Create(std::string_view inJSON, std::string root, std::string rootBack,
                                           bool isPackage);
    /// Where a file of that kind goes below the download folder.
    static std::string SaveNameOf(int fileType, std::string_view name);

    /// All records of all lists take their URLs from these.
    static inline std::string downloadRootUrl;
    static inline std::string downloadRootUrlBack;
    static inline bool isPackageUpdate = false;

    FileTable mDic;
    /// The archives of resource packages. No line of a list fills it.
    FileTable mPkgFile;
};
