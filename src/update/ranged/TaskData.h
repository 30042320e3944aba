#pragma once

#include <cstdint>
#include <string>

namespace ZelvaneGT {

/// One file that the ranged downloader is asked for.
struct TaskData {
    TaskData() = default;
    TaskData(std::string url, std::string fileName, int64_t fileSize, std::string fileMD5, std::string dir)
        : url(std::move(url)),
          dir(std::move(dir)),
          fileName(std::move(fileName)),
          fileSize(fileSize),
          fileMD5(std::move(fileMD5)) {}

    std::string url;
    std::string dir;       ///< Empty for the downloader's default folder.
    std::string fileName;  ///< The task's key. It may hold sub-folders.
    int64_t fileSize = 0;  ///< Below 1 when unknown.
    std::string fileMD5;   ///< 32 lower-case digits, or empty for no check.
};

}  // namespace ZelvaneGT
