/*
 * Carries one file from its record to completion, as a small state machine around a
 * `DownloadFile`. Construction settles the local path and the priority; the file itself is made at
 * the first `Play`. Its events then drive the task, which reports to the manager through events of
 * its own. A task must already be owned by a `std::shared_ptr` when it is played or removed, since
 * both call `shared_from_this`.
 */
#include "update/ranged/DownloadTaskInfo.h"

#include "engine/base/Files.h"
#include "update/ranged/DownloadFile.h"
#include "update/ranged/DownloadManager.h"
#include "update/ranged/DownloadUtil.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;

namespace ZelvaneGT {

TaskInfo::TaskInfo(TaskData record, bool isHigh) : taskData(std::move(record)) {
    if (taskData.dir.empty()) {
        // Settled at construction, so a later change of the default folder does not move this
        // task.
        taskData.dir = DownloadUtil::DefaultDownloadPath();
    }
    localPath = Files::JoinOutsideName(taskData.dir, taskData.fileName);
    TakePriority(isHigh);
}

void TaskInfo::Play() {
    // Made once and kept, so playing again after a pause reuses the file and does not subscribe to
    // it twice.
    if (!downloadFile) {
        downloadFile = SpawnFile();
        downloadFile->OnMainThreadCompleteEvent += Bind(shared_from_this(), [this](const FilePtr&) { OnComplete(); });
    }
    state = DOWNLOAD_TASK_STATE::Queue;
    downloadFile->AsyncLoad();
}

void TaskInfo::Pause() {
    state = DOWNLOAD_TASK_STATE::Pause;
    if (downloadFile) {
        downloadFile->AsyncRemove();
    }
}

void TaskInfo::Remove() {
    // Keeps the task alive while the handlers drop it from their lists.
    const Ptr self = shared_from_this();
    if (downloadFile && state == DOWNLOAD_TASK_STATE::Queue) {
        downloadFile->AsyncRemove();
    }
    OnTaskRemoveEvent(self);
    state = DOWNLOAD_TASK_STATE::None;
}

void TaskInfo::OnComplete() {
    // Set before the event, so that handlers already see the task as complete.
    state = DOWNLOAD_TASK_STATE::Complete;
    OnTaskCompletedEvent(shared_from_this());
}

// Three tasks asked for as normal, normal and high get 1, 2 and -3. A task whose priority changes
// draws a new number.
void TaskInfo::TakePriority(bool isHigh) {
    isHighTask = isHigh;
    priority = DownloadManager::PRIORITY_NOW() * (isHigh ? -1 : 1);
}

DownloadTaskInfo::DownloadTaskInfo(TaskData record, bool isHigh) : TaskInfo(std::move(record), isHigh) {
    try {
        DownloadUtil::CheckDir(localPath);
    } catch (const std::exception&) {
        // It shows, and is reported, when the finished file is moved there.
    }
}

void DownloadTaskInfo::ChangePriority(bool isHigh) {
    TakePriority(isHigh);
    // Before the first `Play` there is no file to tell; `SpawnFile` passes `isHighTask` on when it
    // makes one.
    if (downloadFile) {
        downloadFile->isHighTask = isHigh;
    }
}

FilePtr DownloadTaskInfo::SpawnFile() {
    FilePtr file = HttpDownload::SpawnDownloadFile(taskData, localPath, isHighTask);
    file->OnLoadFailedEvent +=
        Bind(shared_from_this(), [this](const std::string&) { OnTaskLoadFailEvent(shared_from_this()); });
    return file;
}

FilePtr UploadTaskInfo::SpawnFile() {
    return HttpDownload::SpawnDownloadFile(taskData, localPath, false);
}

}  // namespace ZelvaneGT
