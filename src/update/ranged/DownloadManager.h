#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/object/Event.h"
#include "update/ranged/LogProxy.h"
#include "update/ranged/TaskData.h"

namespace ZelvaneGT {

class DownloadTaskInfo;
class TaskInfo;

/// The face of the ranged downloader. It keeps one task for each file name and decides which of them run: normal ones
/// in the order they came, high ones ahead of those, and even during a pause. Main thread only; handlers are called
/// from inside `Update`.
class DownloadManager {
public:
    using FileHandler = engine::Action<const std::string&>;
    using TaskPtr = std::shared_ptr<TaskInfo>;

    /// The manager that was initialised last. Null before that.
    static inline DownloadManager* Instace = nullptr;
    /// 1, 2, 3, ...
    static int64_t PRIORITY_NOW() { return ++priority_seed; }

    DownloadManager() = default;
    ~DownloadManager();

    void InitManager(int concurrencyCount);
    /// A name that was offered before is ignored, or else raised when it is offered as high and is not complete yet.
    void AddTaskList(const std::vector<TaskData>& list, bool isHigh);
    void PauseAllTask();
    void ContinueAllTask();
    /// Once a frame.
    void Update();
    /// Forgets all tasks. The handlers stay.
    void Reset();
    void OnManagerQuit();
    /// Stops nothing.
    void ClearCurrentDowningData() { currentDowningQueue.clear(); }

    bool IsPause() const { return isPause; }
    const std::deque<TaskPtr>& TasksQueue() const { return tasksQueue; }
    /// The completed tasks, in the order they completed. `Reset` forgets them.
    std::vector<TaskPtr> commpleteList() const { return m_commpleteList.Values(); }
    /// True until the task completes, also after it was given up.
    bool HasTaskByFileName(const std::string& fileName) const { return tasksQueueQuickFind.contains(fileName); }
    /// Lets a file that was fetched once be added again, after it proved damaged. A queued task stays as it is.
    void ForgetFetched(const std::string& fileName) {
        if (!HasTaskByFileName(fileName)) {
            allTaskSet.erase(fileName);
        }
    }
    bool CheckInDownload(const std::string& fileName) const { return FindRunning(fileName) != nullptr; }
    /// -1 for a task that is not running.
    float GetTaskProcess(const std::string& fileName) const;
    /// The share of the tasks that is complete; -1 before `InitManager`.
    float GetAllTaskProcess() const;
    int64_t GetManagerDownloadSpeed() const;

    void RegiestLoadFailedEvent(const FileHandler& handler) { OnLoadFailedEvent += handler; }
    void RegiestAllCompletedEvent(const engine::Action<>& handler) { OnAllCompletedEvent += handler; }
    void RegiestTaskCompletedEvent(const FileHandler& handler) { OnTaskComletedEvent += handler; }
    void RegisterLogHandler(LogProxy::Handler handler) { LogProxy::RegisterLogHandler(std::move(handler)); }
    void RegisterWarningHandler(LogProxy::Handler handler) { LogProxy::RegisterWarningHandler(std::move(handler)); }
    void RegisterErrorHandler(LogProxy::Handler handler) { LogProxy::RegisterErrorHandler(std::move(handler)); }

    void SetTimeout(int milliseconds);
    void SetSpeedLimit(int64_t bytesPerSecond);
    void SetDownloadPath(std::string folder);

private:
    /// Gives the task that was made or raised, if any.
    TaskPtr AddTask(const TaskData& record, bool isHigh);
    TaskPtr MakeTask(const TaskData& record, bool isHigh);
    void ResortTaskToRun(const std::vector<TaskPtr>& raised);
    void ChangeAllTaskIsRun(bool isRun);
    void StartDownTask();
    void AddTaskDowning(TaskPtr task);
    TaskPtr FindRunning(const std::string& fileName) const;

    void ListenToDownloader();
    void OnLoadFailed(const std::string& fileName) const;
    void OnTaskComplete(const TaskPtr& task);
    void OnTaskLoadFail(const TaskPtr& task);
    void OnTaskRemove(const TaskPtr& task);
    void Unlist(const TaskPtr& task);

    static inline std::atomic<int64_t> priority_seed = 0;

    bool m_isInitialised = false;
    bool isPause = false;
    std::deque<TaskPtr> tasksQueue;           ///< All that are not complete, in starting order.
    std::deque<TaskPtr> highQueue;            ///< The high ones that wait to be started.
    std::deque<TaskPtr> currentDowningQueue;  ///< The running ones.
    std::unordered_map<std::string, std::shared_ptr<DownloadTaskInfo>> tasksQueueQuickFind;
    engine::OrderedMap<std::string, TaskPtr> m_commpleteList;  ///< By URL.
    std::unordered_set<std::string> allTaskSet;
    engine::Event<const std::string&> OnLoadFailedEvent;
    engine::Event<> OnAllCompletedEvent;
    engine::Event<const std::string&> OnTaskComletedEvent;
    float perSecondTime = 0;
    engine::Lifetime m_lifetime;
};

}  // namespace ZelvaneGT
