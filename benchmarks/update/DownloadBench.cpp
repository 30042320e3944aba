/*
 * Times the download of one 256 MiB file over loopback together with its MD5 check, by
 * DownloadManager on one side and by a plain curl transfer followed by Md5::HexOfFile on the
 * other. Both call ServedFile() first, which on its first use makes the content, forks the server
 * and hashes the content. Each iteration removes the file it fetched, so the next one starts
 * without it.
 */
#include <curl/curl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "benchmarks/support/Comparison.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Stopwatch.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/update/support/Noise.h"
#include "update/ranged/DownloadManager.h"

namespace {

using namespace engine;
using namespace ZelvaneGT;

constexpr int64_t kFileSize = 256 << 20;
constexpr std::chrono::milliseconds kFrame{16};

/// Serves the file from a child process, whose time does not count, and which ends with this one.
TaskData StartServer() {
    const std::string content = test::Noise(kFileSize);
    int channel[2];
    int port = 0;
    // The content is made before the fork, so the child already has the same bytes and just the
    // port has to come back through the pipe.
    if (pipe(channel) == 0 && fork() == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        test::HttpServer server;
        server.Serve("/file", {content});
        port = server.Port();
        if (write(channel[1], &port, sizeof(port)) > 0) {
            pause();
        }
        // Ends without running the exit handlers and static destructors that the child copied from
        // its parent.
        _exit(0);
    }
    // Blocks until the child has its port and has written it, so no request can come too early.
    if (read(channel[0], &port, sizeof(port)) != sizeof(port)) {
        throw Error("The benchmark's server did not start.");
    }
    return {fmt::format("http://127.0.0.1:{}/file", port), "file", kFileSize, Md5::Hex(content), ""};
}

const TaskData& ServedFile() {
    static const TaskData task = StartServer();
    return task;
}

void RangedDownloader(benchmark::State& state) {
    const TaskData& task = ServedFile();
    const test::TestApplication application;
    DownloadManager manager;
    manager.InitManager(1);
    double worstFrame = 0;
    for (auto _ : state) {
        manager.Reset();
        manager.SetSpeedLimit(0);
        manager.AddTaskList({task}, false);
        while (manager.HasTaskByFileName(task.fileName)) {
            const Stopwatch frame;
            manager.Update();
            // Measures Update() without the sleep after it, and keeps the maximum over all
            // iterations.
            worstFrame = std::max(worstFrame, frame.Milliseconds());
            std::this_thread::sleep_for(kFrame);
        }
        Files::Remove(application.persistent / task.fileName);
    }
    manager.OnManagerQuit();
    state.counters["worst_frame_ms"] = worstFrame;
}

void CurlThenMd5(benchmark::State& state) {
    const TaskData& task = ServedFile();
    const test::TempFolder folder;
    const std::string path = folder / task.fileName;
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "wb");
        CURL* transfer = curl_easy_init();
        curl_easy_setopt(transfer, CURLOPT_URL, task.url.c_str());
        curl_easy_setopt(transfer, CURLOPT_PROXY, "");
        curl_easy_setopt(transfer, CURLOPT_WRITEDATA, file);
        curl_easy_perform(transfer);
        curl_easy_cleanup(transfer);
        // Closing writes out what stdio still buffers, which must happen before the file is
        // hashed.
        std::fclose(file);
        if (Md5::HexOfFile(path) != task.fileMD5) {
            state.SkipWithError("The baseline fetched other bytes.");
        }
        Files::Remove(path);
    }
}

const bench::Comparison kDownload("update/download", 1.3, RangedDownloader, CurlThenMd5, bench::Clock::Process);

}  // namespace
