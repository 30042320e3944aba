/*
 * Decides which download tasks run, and passes their results on to registered handlers.
 * `AddTaskList` turns records into tasks in `tasksQueue`, where a task stays while it runs;
 * `highQueue` and `currentDowningQueue` list some of the same tasks again. Completion, failure and
 * removal come back as task events, which update these lists and may start another task.
 * `allTaskSet` remembers names past completion, so that a file is not fetched twice. `InitManager`
 * comes first, as the worker count must be set before a downloader exists, and `Update` must then
 * run regularly, because the workers are started and completions reported from there.
 */
#include "update/ranged/DownloadManager.h"

#include <algorithm>
#include <functional>

#include "core/Debugger.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/scene/Time.h"
#include "update/ranged/DownloadFile.h"
#include "update/ranged/DownloadTaskInfo.h"
#include "update/ranged/DownloadUtil.h"
#include "update/ranged/HttpDownload.h"

using namespace engine;

namespace ZelvaneGT {

namespace {

using TaskQueue = std::deque<DownloadManager::TaskPtr>;

bool Holds(const TaskQueue& queue, const DownloadManager::TaskPtr& task) {
    return std::ranges::find(queue, task) != queue.end();
}

/// Stops at the match, which is nearly always the head of a long queue.
void Withdraw(TaskQueue& queue, const DownloadManager::TaskPtr& task) {
    if (const auto found = std::ranges::find(queue, task); found != queue.end()) {
        queue.erase(found);
    }
}

}  // namespace

DownloadManager::~DownloadManager() {
    // A manager that was initialised later keeps its place in `Instace`.
    if (Instace == this) {
        Instace = nullptr;
    }
}

void DownloadManager::InitManager(int concurrencyCount) {
    SetDownloadPath(Application::PersistentDataPath());
    Instace = this;
    // Must precede `ListenToDownloader`, which makes the downloader: once one exists, the count is
    // refused with a warning.
    HttpDownload::SetConcurrencyCount(concurrencyCount);
    ListenToDownloader();
    m_isInitialised = true;
}

void DownloadManager::ListenToDownloader() {
    HttpDownload::RegiestLoadFailedEvent(Bind(m_lifetime, std::bind_front(&DownloadManager::OnLoadFailed, this)));
}

// Refused and ignored records give null and are left out. Normal tasks start at once only when
// nothing runs and there is no pause; otherwise they wait in `tasksQueue`. High ones are collected
// first, so that the whole group moves ahead in its listed order.
void DownloadManager::AddTaskList(const std::vector<TaskData>& list, bool isHigh) {
    std::vector<TaskPtr> raised;
    for (const TaskData& record : list) {
        const TaskPtr task = AddTask(record, isHigh);
        // A name listed twice is raised twice but queued once, or it would be fetched twice.
        if (task && isHigh && std::ranges::find(raised, task) == raised.end()) {
            raised.push_back(task);
        }
    }
    if (!isHigh) {
        ChangeAllTaskIsRun(true);
    } else if (!raised.empty()) {
        ResortTaskToRun(raised);
    }
}

DownloadManager::TaskPtr DownloadManager::AddTask(const TaskData& record, bool isHigh) {
    // Checked before the name is remembered, and before the constructor of `TaskInfo`, which would
    // throw for such a name.
    if (!Files::IsSafeName(record.fileName)) {
        Debugger::LogError("The download '{0}' is refused: it does not stay inside its folder.", record.fileName);
        return nullptr;
    }
    // The set also holds the names of completed and removed tasks, which `tasksQueueQuickFind` no
    // longer has. A name that is found in the set alone is therefore ignored, even when it is
    // offered as high.
    if (allTaskSet.insert(record.fileName).second) {
        return MakeTask(record, isHigh);
    }
    const auto known = tasksQueueQuickFind.find(record.fileName);
    // A normal offer never lowers a task that is already high.
    if (!isHigh || known == tasksQueueQuickFind.end()) {
        return nullptr;
    }
    known->second->ChangePriority(true);
    return known->second;
}

DownloadManager::TaskPtr DownloadManager::MakeTask(const TaskData& record, bool isHigh) {
    const auto handler = [this](auto method) { return Bind(m_lifetime, std::bind_front(method, this)); };
    const auto task = std::make_shared<DownloadTaskInfo>(record, isHigh);
    task->OnTaskRemoveEvent += handler(&DownloadManager::OnTaskRemove);
    task->OnTaskCompletedEvent += handler(&DownloadManager::OnTaskComplete);
    task->OnTaskLoadFailEvent += handler(&DownloadManager::OnTaskLoadFail);
    // After `ForgetFetched` the URL may still be listed as complete. Left there, it would count as
    // both done and outstanding in `GetAllTaskProcess`.
    m_commpleteList.erase(record.url);
    tasksQueue.push_back(task);
    tasksQueueQuickFind.emplace(record.fileName, task);
    return task;
}

// Moves the raised tasks to the front and starts the first `GetDownCount()` tasks, without asking
// `isPause`. With a count of 2, a queue of a, b, c and c raised, the queue becomes c, a, b: c is
// started, and a too unless it runs already. If b was running, it simply goes on beside them.
void DownloadManager::ResortTaskToRun(const std::vector<TaskPtr>& raised) {
    for (const TaskPtr& task : raised) {
        Withdraw(tasksQueue, task);
        // A running task waits for no start, and would be played again from the high queue when another completes.
        if (!Holds(highQueue, task) && !Holds(currentDowningQueue, task)) {
            highQueue.push_back(task);
        }
    }
    // One insert of the whole group keeps its order; putting the tasks in front one by one would
    // reverse it.
    tasksQueue.insert(tasksQueue.begin(), raised.begin(), raised.end());
    StartDownTask();
}

void DownloadManager::PauseAllTask() {
    isPause = true;
    ChangeAllTaskIsRun(false);
    Debugger::Log("DwonloadManager -> PauseAllTask()");
}

void DownloadManager::ContinueAllTask() {
    isPause = false;
    ChangeAllTaskIsRun(true);
    Debugger::Log("DwonloadManager -> ContinueAllTask()");
}

// Stopping empties the running list but leaves the tasks in `tasksQueue`, where `StartDownTask`
// finds them again. Starting does nothing during a pause. While some tasks are listed as running,
// it replays the paused ones among them and starts no others.
void DownloadManager::ChangeAllTaskIsRun(bool isRun) {
    if (!isRun) {
        for (const TaskPtr& task : currentDowningQueue) {
            if (task->State() == DOWNLOAD_TASK_STATE::Queue) {
                task->Pause();
            }
        }
        currentDowningQueue.clear();
    } else if (!isPause && currentDowningQueue.empty()) {
        StartDownTask();
    } else if (!isPause) {
        for (const TaskPtr& task : currentDowningQueue) {
            if (task->State() == DOWNLOAD_TASK_STATE::Pause) {
                task->Play();
            }
        }
    }
}

// `tasksQueue` includes the running tasks, so they use up part of the count: with 4 allowed and 3
// of the first 4 running, one is started.
void DownloadManager::StartDownTask() {
    const size_t count = std::min<size_t>(HttpDownload::GetDownCount(), tasksQueue.size());
    for (size_t index = 0; index < count; ++index) {
        AddTaskDowning(tasksQueue[index]);
    }
}

// Takes the pointer by value, because callers pass an element of a queue, and `Withdraw` may erase
// that very element before `task` is used again.
void DownloadManager::AddTaskDowning(TaskPtr task) {
    if (!Holds(currentDowningQueue, task)) {
        Withdraw(highQueue, task);
        currentDowningQueue.push_back(task);
        task->Play();
    }
}

void DownloadManager::Update() {
    perSecondTime += Time::DeltaTime();
    // At most one second is booked per call, and the rest is carried over: 0.98 + 0.05 leaves
    // 0.03. After a long frame the surplus is worked off in the following calls.
    if (perSecondTime > 1) {
        perSecondTime -= 1;
        // `AddTaskDowning` plays each task that it lists, so `File()` is not null here.
        for (const TaskPtr& task : currentDowningQueue) {
            if (task->File()->State() == DOWNLOAD_STATE::Loading) {
                task->ConsumeTime(1);
            }
        }
    }
    // Completion handlers run in here and may change the queues, so this call must stay outside
    // the loop above.
    HttpDownload::UpdateInstance();
}

void DownloadManager::OnTaskComplete(const TaskPtr& task) {
    // The finished task leaves the lists before the next one is chosen, or it could be found at
    // the front again.
    Unlist(task);
    // A waiting high task is started even during a pause, a normal one is not.
    if (!highQueue.empty()) {
        AddTaskDowning(highQueue.front());
    } else if (!tasksQueue.empty() && !isPause) {
        AddTaskDowning(tasksQueue.front());
    }
    m_commpleteList.emplace(task->Data().url, task);
    OnTaskComletedEvent(task->Data().fileName);
    // Asked after the handlers have run, so a handler that adds further tasks holds the final
    // event back. Failed tasks stay in `tasksQueue` and hold it back as well.
    if (tasksQueue.empty()) {
        OnAllCompletedEvent();
    }
}

void DownloadManager::OnLoadFailed(const std::string& fileName) const {
    LogProxy::Error("Manager OnLoadFailed:");
    OnLoadFailedEvent(fileName);
}

// The task stays in `tasksQueue`, so it can be started again later. A high one also returns to
// `highQueue`, to be considered before normal tasks at the next completion. If nothing else runs
// and there is no pause, the last call starts the front of the queue anew, which may include this
// task.
void DownloadManager::OnTaskLoadFail(const TaskPtr& task) {
    Withdraw(currentDowningQueue, task);
    if (task->IsHighTask() && !Holds(highQueue, task)) {
        highQueue.push_back(task);
    }
    ChangeAllTaskIsRun(true);
}

// The name stays in `allTaskSet`, so offering it again is ignored until `ForgetFetched` or
// `Reset`.
void DownloadManager::OnTaskRemove(const TaskPtr& task) {
    Unlist(task);
    m_commpleteList.erase(task->Data().url);
}

void DownloadManager::Unlist(const TaskPtr& task) {
    // From every queue: a finished task left in one would be played again, a removed one would hold a slot.
    Withdraw(tasksQueue, task);
    Withdraw(highQueue, task);
    Withdraw(currentDowningQueue, task);
    tasksQueueQuickFind.erase(task->Data().fileName);
}

// The old downloader takes its event subscriptions with it, so the manager has to subscribe to the
// new one. `isPause` is left as it is: a paused manager stays paused.
void DownloadManager::Reset() {
    HttpDownload::Reset();
    // Before `InitManager` no downloader may exist, or it would refuse its counts.
    if (m_isInitialised) {
        ListenToDownloader();
    }
    priority_seed = 0;
    perSecondTime = 0;
    tasksQueueQuickFind.clear();
    allTaskSet.clear();
    tasksQueue.clear();
    highQueue.clear();
    m_commpleteList.clear();
    currentDowningQueue.clear();
}

// Stops the workers but keeps the task lists and the stopped downloader; it takes `Reset` to get a
// fresh one.
void DownloadManager::OnManagerQuit() {
    priority_seed = 0;
    HttpDownload::Exit();
}

DownloadManager::TaskPtr DownloadManager::FindRunning(const std::string& fileName) const {
    const auto found = std::ranges::find_if(currentDowningQueue,
                                            [&](const TaskPtr& task) { return task->Data().fileName == fileName; });
    return found == currentDowningQueue.end() ? nullptr : *found;
}

float DownloadManager::GetTaskProcess(const std::string& fileName) const {
    const TaskPtr task = FindRunning(fileName);
    return task ? task->File()->progress() : -1;
}

// Three tasks left and one complete give 1 - 3 / 4 = 0.25. An empty queue gives 1 even if nothing
// was ever added, which also avoids dividing 0 by 0.
float DownloadManager::GetAllTaskProcess() const {
    if (!m_isInitialised) {
        return -1;
    }
    const auto left = static_cast<float>(tasksQueue.size());
    return tasksQueue.empty() ? 1 : 1 - left / (left + static_cast<float>(m_commpleteList.size()));
}

int64_t DownloadManager::GetManagerDownloadSpeed() const {
    return HttpDownload::GetDownloadSpeed();
}

void DownloadManager::SetTimeout(int milliseconds) {
    HttpDownload::SetTimeout(milliseconds);
}

void DownloadManager::SetSpeedLimit(int64_t bytesPerSecond) {
    HttpDownload::SetSpeedLimit(bytesPerSecond);
}

void DownloadManager::SetDownloadPath(std::string folder) {
    DownloadUtil::ChangeDownloadPath(std::move(folder));
}

}  // namespace ZelvaneGT
