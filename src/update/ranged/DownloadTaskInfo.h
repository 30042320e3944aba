#pragma once

#include <memory>
#include <string>

#include "engine/object/Event.h"
#include "update/ranged/TaskData.h"

namespace ZelvaneGT {

class DownloadFile;

enum class DOWNLOAD_TASK_STATE { None, Queue, Pause, Complete, Fail };

/// What the two kinds of task share: a record, its place in the order, and the file that does the work.
/// It is held by `std::shared_ptr`, and belongs to the main thread.
class TaskInfo : public std::enable_shared_from_this<TaskInfo> {
public:
    using Ptr = std::shared_ptr<TaskInfo>;

    virtual ~TaskInfo() = default;

    void Play();
    void Pause();
    void Remove();
    void ConsumeTime(int seconds) { loadTime += seconds; }

    const TaskData& Data() const { return taskData; }
    const std::string& LocalPath() const { return localPath; }
    /// Null before the first `Play`.
    const std::shared_ptr<DownloadFile>& File() const { return downloadFile; }
    DOWNLOAD_TASK_STATE State() const { return state; }
    bool IsHighTask() const { return isHighTask; }
    /// The seconds for which its file was loading.
    int LoadTime() const { return loadTime; }
    /// Counts up in the order of asking, and is negative for a high task.
    int64_t Priority() const { return priority; }

    engine::Event<const Ptr&> OnTaskRemoveEvent;
    engine::Event<const Ptr&> OnTaskCompletedEvent;

protected:
    /// Throws for a file name that would leave its folder.
    TaskInfo(TaskData record, bool isHigh);

    virtual std::shared_ptr<DownloadFile> SpawnFile() = 0;
    void TakePriority(bool isHigh);

    std::shared_ptr<DownloadFile> downloadFile;
    TaskData taskData;
    std::string localPath;
    bool isHighTask = false;
    int64_t priority = 0;

private:
    void OnComplete();

    DOWNLOAD_TASK_STATE state = DOWNLOAD_TASK_STATE::None;
    int loadTime = 0;
};

/// The task that the manager keeps for each file name.
class DownloadTaskInfo final : public TaskInfo {
public:
    DownloadTaskInfo(TaskData record, bool isHigh);

    void ChangePriority(bool isHigh);

    engine::Event<const Ptr&> OnTaskLoadFailEvent;

private:
    std::shared_ptr<DownloadFile> SpawnFile() override;
};

/// A task for use without the manager. Its file always has normal priority, and it hears of no failure.
class UploadTaskInfo final : public TaskInfo {
public:
    UploadTaskInfo(TaskData record, bool isHigh) : TaskInfo(std::move(record), isHigh) {}

    void ChangePriority(int64_t value) { priority = value; }

private:
    std::shared_ptr<DownloadFile> SpawnFile() override;
};

}  // namespace ZelvaneGT
