/*
 * Runs the worker loops of the downloader: one probes files and hands them on for splitting, the
 * others load blocks. A loop ends when its queue is empty or a stop is requested, and
 * `HttpDownload::Update` starts it again when work waits. The item in hand is kept under a mutex,
 * so that the main thread can ask who works on what, or abort a block, while the loop goes on.
 */
#include "update/ranged/DownloadThreads.h"

#include <pthread.h>

#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Sleep.h"
#include "update/ranged/DownloadFile.h"
#include "update/ranged/DownloadFileBlock.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;

namespace ZelvaneGT {

namespace {

constexpr double kPauseBetweenBlocks = 0.1;

}  // namespace

std::string_view NameOf(DOWNLOAD_THREAD_STATE state) {
    constexpr std::string_view kNames[] = {"None", "WaitStart", "Runing"};
    // Indexed by the enum's value, so the names must stand in the order of its members.
    return kNames[static_cast<int>(state)];
}

DOWNLOAD_THREAD_STATE WorkerThread::State() const {
    return m_isRunning ? DOWNLOAD_THREAD_STATE::Runing : DOWNLOAD_THREAD_STATE::WaitStart;
}

void WorkerThread::NameThisThread() const {
    // Linux takes at most 15 characters here and refuses longer names; "LoadThread-63" has 13.
    pthread_setname_np(pthread_self(), m_name.c_str());
}

void GetSizeThread::Start() {
    thread.Start([this](const std::stop_token& isExit) { Run(isExit); });
}

void GetSizeThread::Run(const std::stop_token& isExit) {
    while (!isExit.stop_requested()) {
        const FilePtr next = httpDownload.DequeueWaitGetSizeFile();
        // A file that is queued just as the loop ends is not lost: `Start` may still do nothing at
        // that moment, but a later `Update` finds the file waiting and starts the worker again.
        if (!next) {
            break;
        }
        // Held during the probe, so that `HttpDownload::RemoveFile` can see which file is being
        // probed and break it off.
        Hold(next);
        if (next->Prepare(isExit)) {
            httpDownload.EnqueueWaitSplitBlockFile(next);
        }
        Hold(nullptr);
    }
}

FilePtr GetSizeThread::CurrentFile() const {
    const std::lock_guard lock(m_mutex);
    return file;
}

void GetSizeThread::Hold(FilePtr next) {
    const std::lock_guard lock(m_mutex);
    file = std::move(next);
}

std::string GetSizeThread::ToString() const {
    const FilePtr current = CurrentFile();
    const std::string text = current ? current->ToString() : "";
    return Format("[GetSizeThread:  state={0}, file={1}, thread={2}, file={3}]", NameOf(State()), text,
                  thread.ToString(), text);
}

LoadThread::LoadThread(int id, HttpDownload& owner) : id(id), httpDownload(owner), thread(Concat("LoadThread-", id)) {}

void LoadThread::Start() {
    thread.Start([this](const std::stop_token& isExit) { Run(isExit); });
}

// The block is taken and aborted before the stop is requested. The other way round, a stopped load
// could put the block back in the list as still wanted. `Run` has its own pointer, so the block
// stays alive until its load returns.
void LoadThread::Exit(bool isDeleteFile) {
    if (const BlockPtr held = Hold(nullptr)) {
        held->Abort(isDeleteFile);
    }
    thread.RequestExit();
}

void LoadThread::Run(const std::stop_token& isExit) {
    while (!isExit.stop_requested()) {
        const BlockPtr next = httpDownload.DequeueWaitLoadBlock();
        if (!next) {
            break;
        }
        Hold(next);
        next->Load(*this, isExit);
        Hold(nullptr);
        Sleep(kPauseBetweenBlocks, isExit);
    }
}

ByteArrayPool& LoadThread::Buffers() const {
    return httpDownload.Buffers();
}

// Compares URLs, where `GetSizeThread` compares objects, so two files with the same URL both
// match. The answer can be out of date at once, as the worker may move on.
bool LoadThread::IsWorkForTarget(const DownloadFile& target) const {
    const BlockPtr held = CurrentBlock();
    return held && held->url() == target.taskData.url;
}

int64_t LoadThread::perSecLoadedSize() const {
    const BlockPtr held = CurrentBlock();
    return held ? held->PerSecLoadedSize() : 0;
}

int64_t LoadThread::blockLoadedSize() const {
    const BlockPtr held = CurrentBlock();
    return held ? held->LoadedSize() : 0;
}

std::string LoadThread::blockFileName() const {
    const BlockPtr held = CurrentBlock();
    const std::string url = held ? held->url() : "";
    // Without a slash `rfind` gives `npos`, and adding 1 wraps round to 0, so the whole text is
    // returned.
    return url.substr(url.rfind('/') + 1);
}

std::string LoadThread::ToString() const {
    const BlockPtr held = CurrentBlock();
    return Format("[LoadThread: id={0}, state={1}, file={2}, thread={3}]", id, NameOf(State()),
                  held ? held->ToString() : "", thread.ToString());
}

BlockPtr LoadThread::CurrentBlock() const {
    const std::lock_guard lock(m_mutex);
    return block;
}

BlockPtr LoadThread::Hold(BlockPtr next) {
    const std::lock_guard lock(m_mutex);
    // The former block goes to the caller, so if this was its last owner, it is destroyed after
    // the lock is released.
    return std::exchange(block, std::move(next));
}

}  // namespace ZelvaneGT
