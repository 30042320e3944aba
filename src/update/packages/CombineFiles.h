#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace BraskClient {

/// Many files in one uncompressed archive: their count, then each one's name and data, both behind their lengths, all
/// numbers being 32-bit little-endian. What is unpacked counts as downloaded: it joins the index and the md5 store.
class CombineFiles {
public:
    /// Unpacks an archive while it is still being downloaded.
    class SplitThread {
    public:
        /// `fileSize` is what the archive will have in the end.
        SplitThread(std::string inputPath, std::string baseDir, int64_t fileSize);

        void Begin();
        /// Stops the worker and forgets it. The files that are whole stay.
        void Abort();
        /// From any thread. False when it was never begun, or is still running after that time.
        bool Join(int millisecondsTimeout);

        float Progress() const { return m_fProgress; }
        /// Why the split ended early, once it has.
        std::optional<std::string> Exception() const;

    private:
        enum class Stage { NotBegun, Running, Ended };

        void Run(const std::stop_token& stop);
        void Enter(Stage stage, std::optional<std::string> failure);

        const std::string m_filePath;
        const std::string m_baseDir;
        const int64_t m_fileSize;
        std::atomic<float> m_fProgress = 0;
        mutable std::mutex m_mutex;
        std::condition_variable m_stageChanged;
        Stage m_stage = Stage::NotBegun;
        std::optional<std::string> m_e;
        std::jthread m_thread;  ///< Last, so that it is joined before the rest goes.
    };

    /// The names are relative to `baseDir`.
    static void Combine(std::string_view baseDir, const std::vector<std::string>& files, std::string_view outputPath);
    /// Throws for an archive that is damaged, or holds a name that would leave `baseDir`.
    static void Split(std::string_view inputPath, std::string_view baseDir);
    /// The progress of the last `Split`, from 0 to 1.
    static float GetCompressCount() { return FCompressProgress; }

private:
    static inline std::atomic<float> FCompressProgress = 0;
};

}  // namespace BraskClient
