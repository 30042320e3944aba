/*
 * Packs files into one archive and unpacks it again, also while the archive is still growing on
 * disk. ArchiveReader does the unpacking for both Split and SplitThread: it walks forward through
 * the entries and waits whenever the next bytes have not arrived. Split passes the present size as
 * the final one, so it has nothing to wait for, while SplitThread passes the expected size and a
 * stop token. The worker reports its end through a stage and an error text, both guarded by one
 * mutex, and Join waits for that stage.
 */
#include "update/packages/CombineFiles.h"

#include <algorithm>
#include <array>
#include <bit>

#include "assets/AssetBundleFileManager.h"
#include "core/Debugger.h"
#include "engine/base/ByteOrder.h"
#include "engine/base/Error.h"
#include "engine/base/FileReplacement.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Sleep.h"
#include "engine/base/Text.h"
#include "update/files/AutoSaveDict.h"

using namespace engine;

namespace BraskClient {

namespace {

constexpr int64_t kCopySize = 10240;
constexpr int32_t kLongestName = 4096;
// Both polls are in seconds: this one waits for the archive to appear, the next for more bytes in
// it.
constexpr double kArchivePoll = 0.01;
constexpr double kDataPoll = 0.1;

using IntBytes = std::array<char, sizeof(int32_t)>;

void WriteInt(FileReplacement& output, int64_t value) {
    // The cast below would silently cut a larger number, and the reader would then lose its place
    // in the archive.
    if (value > INT32_MAX) {
        throw Error("An archive cannot hold a length of {}.", value);
    }
    const auto bytes = std::bit_cast<IntBytes>(InByteOrder(static_cast<int32_t>(value), ByteOrder::Little));
    output.Write({bytes.data(), bytes.size()});
}

// The length counts bytes and no terminator is written: "ab" becomes 02 00 00 00 61 62.
void WriteString(FileReplacement& output, std::string_view text) {
    WriteInt(output, std::ssize(text));
    output.Write(text);
}

// Copies in pieces so that a large file never has to fit in memory. A length of 25000 is passed on
// as 10240, 10240 and 4520 bytes; a length of 0 calls write not at all.
template <class Sink>
void WriteStream(const File& input, int64_t offset, int64_t length, Sink write) {
    for (int64_t done = 0; done < length; done += kCopySize) {
        write(input.ReadAt(offset + done, std::min(kCopySize, length - done)));
    }
}

// Throwing ends the wait from any depth of the reading, and Run turns the exception into the final
// state.
void SleepUnlessAborted(double seconds, const std::stop_token& stop) {
    if (!Sleep(seconds, stop)) {
        throw Error("The split was aborted.");
    }
}

/// Reads an archive that may still be growing to its final size.
class ArchiveReader {
public:
    ArchiveReader(std::string_view path, int64_t finalSize, std::stop_token stop)
        : m_file(path, File::Mode::Read), m_finalSize(finalSize), m_stop(std::move(stop)) {}

    void Unpack(std::string_view baseDir, std::atomic<float>& progress) {
        Files::MakeFolders(baseDir);
        progress = 0;
        const int32_t count = ReadLength(INT32_MAX);
        // A stop between two entries ends the loop without an exception, which is why Run asks the
        // token again afterwards.
        for (int32_t index = 0; index < count && !m_stop.stop_requested(); ++index) {
            UnpackEntry(baseDir);
            progress = static_cast<float>(index + 1) / static_cast<float>(count);
        }
    }

private:
    void UnpackEntry(std::string_view baseDir) {
        const std::string name = ReadString();
        const int32_t length = ReadLength(INT32_MAX);
        // Waits for the whole entry before the target is opened, so the copy below does not have
        // to wait for data.
        const int64_t offset = WaitStream(length);
        FileReplacement target(Files::JoinOutsideName(baseDir, name));
        Md5 md5;
        WriteStream(m_file, offset, length, [&](std::string_view bytes) {
            target.Write(bytes);
            // Hashed along with the copying, so the finished file need not be read a second time.
            md5.Add(bytes);
        });
        target.Commit();
        // Only a whole file is announced as downloaded.
        BraskEngine::AssetBundleFileManager::AddHashSet(name);
        AutoSaveDict::SetString(name, Md5::Shorten(Text::ToHex(md5.Finish())));
    }

    int32_t ReadInt() {
        IntBytes bytes;
        if (m_finalSize - m_position < std::ssize(bytes)) {
            throw Error("can not read int value");
        }
        m_file.ReadAt(WaitStream(bytes.size()), bytes.size()).copy(bytes.data(), bytes.size());
        return InByteOrder(std::bit_cast<int32_t>(bytes), ByteOrder::Little);
    }

    int32_t ReadLength(int32_t most) {
        const int32_t length = ReadInt();
        // A negative length would pass the checks in WaitStream and move the position backwards,
        // so it has to be refused here.
        if (length < 0 || length > most) {
            throw Error("The archive '{}' holds the impossible length {}.", m_file.Path(), length);
        }
        return length;
    }

    std::string ReadString() {
        const int32_t length = ReadLength(kLongestName);
        return m_file.ReadAt(WaitStream(length), length);
    }

    /// Waits until the next `size` bytes are there, steps over them, and gives their offset.
    int64_t WaitStream(int64_t size) {
        // Bytes beyond the archive's final size never come, so waiting for them would never end.
        if (size > m_finalSize - m_position) {
            throw Error("The archive '{}' ends inside an entry.", m_file.Path());
        }
        // The size is asked for anew on each turn, because the download makes the file longer in
        // the meantime.
        while (m_file.Size() - m_position < size) {
            SleepUnlessAborted(kDataPoll, m_stop);
        }
        m_position += size;
        return m_position - size;
    }

    const File m_file;
    const int64_t m_finalSize;
    const std::stop_token m_stop;
    int64_t m_position = 0;
};

}  // namespace

void CombineFiles::Combine(std::string_view baseDir, const std::vector<std::string>& files,
                           std::string_view outputPath) {
    // Written aside, so that a missing file leaves no archive that looks whole.
    FileReplacement output(outputPath);
    WriteInt(output, std::ssize(files));
    for (const std::string& name : files) {
        const File source(Files::JoinOutsideName(baseDir, name), File::Mode::Read);
        // Read once and used for both the length field and the copy, so the two agree.
        const int64_t length = source.Size();
        WriteString(output, name);
        WriteInt(output, length);
        WriteStream(source, 0, length, [&output](std::string_view bytes) { output.Write(bytes); });
    }
    output.Commit();
}

void CombineFiles::Split(std::string_view inputPath, std::string_view baseDir) {
    // The default token can never request a stop. The progress is shared by all calls, so two
    // splits at once would overwrite each other's value.
    ArchiveReader(inputPath, Files::Size(inputPath), {}).Unpack(baseDir, FCompressProgress);
}

CombineFiles::SplitThread::SplitThread(std::string inputPath, std::string baseDir, int64_t fileSize)
    : m_filePath(std::move(inputPath)), m_baseDir(std::move(baseDir)), m_fileSize(fileSize) {}

// Abort first ends and joins an earlier worker. Running is set before the new thread starts; set
// afterwards, it could overwrite the Ended of a fast worker, and Join would then wait in vain.
// Begin and Abort change m_thread without the lock, so they must not run at the same time on
// different threads.
void CombineFiles::SplitThread::Begin() {
    Abort();
    Enter(Stage::Running, std::nullopt);
    m_thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void CombineFiles::SplitThread::Run(const std::stop_token& stop) {
    std::optional<std::string> failure;
    // An exception that left the thread's function would end the whole program, so it is kept as
    // text for Exception().
    try {
        while (!Files::IsFile(m_filePath)) {
            SleepUnlessAborted(kArchivePoll, stop);
        }
        ArchiveReader(m_filePath, m_fileSize, stop).Unpack(m_baseDir, m_fProgress);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A requested stop takes precedence over any other failure and is not logged as an error.
    if (stop.stop_requested()) {
        failure = "The split was aborted.";
    } else if (failure) {
        Debugger::LogError("split thread error:{0}", *failure);
    }
    Enter(Stage::Ended, std::move(failure));
}

// Stage and error change under one lock, so whoever sees Ended also finds the error that belongs
// to it.
void CombineFiles::SplitThread::Enter(Stage stage, std::optional<std::string> failure) {
    const std::lock_guard lock(m_mutex);
    m_stage = stage;
    m_e = std::move(failure);
    m_stageChanged.notify_all();
}

void CombineFiles::SplitThread::Abort() {
    // Assigning an empty jthread requests a stop and joins the old worker. This has to happen
    // before the lock is taken: the worker needs the same mutex in Enter, and joining while
    // holding it would deadlock.
    m_thread = {};
    const std::lock_guard lock(m_mutex);
    m_stage = Stage::NotBegun;
}

bool CombineFiles::SplitThread::Join(int millisecondsTimeout) {
    std::unique_lock lock(m_mutex);
    // Returns at once if no worker is running, so a timeout of 0 simply asks whether the split has
    // ended. True means ended, not succeeded; Exception() tells the difference.
    m_stageChanged.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout),
                            [this] { return m_stage != Stage::Running; });
    return m_stage == Stage::Ended;
}

std::optional<std::string> CombineFiles::SplitThread::Exception() const {
    const std::lock_guard lock(m_mutex);
    return m_e;
}

}  // namespace BraskClient
