/*
 * Steps queued tasks within a per-frame time budget and hands back those that end. Update runs the
 * raised list first, then the normal list, with the immediate tasks stepped ahead of each normal
 * one. A raised or normal task that reports its end leaves an empty node behind and waits in
 * m_recyles until LateUpdate. Leaving a list means emptying a place, not erasing it, so tasks can
 * add and remove others while a pass walks the lists. While m_lockLogic is set, Update and the
 * calls that add or remove tasks return without effect.
 */
#include "assets/tasks/AsyncTaskManager.h"

#include <algorithm>
#include <utility>

#include "assets/tasks/AsyncTask.h"
#include "core/CustomTimer.h"
#include "core/Debugger.h"
#include "engine/base/StackTrace.h"

using namespace engine;

namespace BraskEngine {
namespace {

// Matches by address and empties the first place that holds the task. The place itself stays, so
// iterators and indexes of a walk in progress remain valid.
template <class Tasks>
void EmptyPlaceOf(const AsyncTask& task, Tasks& tasks) {
    const auto place = std::ranges::find(tasks, &task, &AsyncTaskManager::Task::get);
    if (place != tasks.end()) {
        place->reset();
    }
}

template <class Tasks>
bool HoldsNoTask(const Tasks& tasks) {
    return std::ranges::all_of(tasks, [](const AsyncTaskManager::Task& task) { return !task; });
}

void PrintTasks(const std::list<AsyncTaskManager::Task>& tasks, std::string_view each, std::string_view total) {
    int count = 0;
    for (const AsyncTaskManager::Task& task : tasks) {
        if (task) {
            Debugger::Log(Concat(each, task->name()));
            ++count;
        }
    }
    Debugger::Log(Concat(total, count));
}

}  // namespace

void AsyncTaskManager::Update() {
    if (m_lockLogic) {
        return;
    }
    // Only the timer that IsTimeOut reads with m_needTimeout off is restarted here; the shared
    // timer is left as it is.
    CustomTimer::MaxTimer().Reset();
    RunFastTasks();
    // RunNormalTasks steps the immediate tasks itself, so they get their own run only when it
    // stepped nothing. Otherwise they would be stepped once more in the same frame.
    if (const int count = RunNormalTasks(); count > 0) {
        Trace("AsyncTaskManager loader execute: ", ToText(count));
    } else if (!IsTimeOut()) {
        RunImmediateTasks();
    }
}

void AsyncTaskManager::RunFastTasks() {
    // The budget is checked between tasks, so a long step is not cut short. The next pass starts
    // again from the front of the list.
    for (auto node = SkipEmpty(m_fastloaders, m_fastloaders.begin()); node != m_fastloaders.end() && !IsTimeOut();
         node = SkipEmpty(m_fastloaders, std::next(node))) {
        // The copy keeps the task alive if its own Update empties this node, for example through
        // RemoveLoader.
        const Task task = *node;
        Trace("AsyncTaskManager fast update 1", *task);
        if (!task->Update(m_debug)) {
            Trace("AsyncTaskManager fast update 2", *task);
            Finish(*node, task);
        }
    }
}

int AsyncTaskManager::RunNormalTasks() {
    int count = 0;
    for (auto node = SkipEmpty(m_loaders, m_loaders.begin()); node != m_loaders.end() && !IsTimeOut();
         node = SkipEmpty(m_loaders, std::next(node))) {
        const Task task = *node;
        // A raised task keeps its node in this list too, so later passes meet it again. It is
        // neither stepped here nor counted, and RunFastTasks takes it from the next frame on.
        if (task->IsFast()) {
            Debugger::LogError("AsyncTaskManager m_loaders update 0 " + task->name());
            // Scripts can set the flag alone, which would leave the task to neither pass.
            AddFastLoaders(task);
            continue;
        }
        Trace("AsyncTaskManager update 1", *task);
        RunImmediateTasks();
        // An immediate task may just have removed this one, so the node is checked again before
        // the step.
        if (*node && !task->Update(m_debug)) {
            Trace("AsyncTaskManager update 2", *task);
            Finish(*node, task);
        }
        ++count;
    }
    return count;
}

void AsyncTaskManager::RunImmediateTasks() {
    // Walking down by index survives a push_back that reallocates. With three entries the order is
    // 2, 1, 0, and a task added meanwhile lands at 3 and waits for the next run.
    for (size_t index = m_ImmediateAry.size(); index-- > 0;) {
        if (const Task task = m_ImmediateAry[index]) {
            Trace("AsyncTaskManager m_ImmediateAry=>", *task);
            if (!task->Update(m_debug)) {
                // Unlisted rather than finished, so an immediate task never enters m_recyles from
                // here.
                Unlist(*task);
            }
        }
    }
    // Emptied slots go only after the walk, since erasing earlier would shift the indexes still to
    // come.
    std::erase(m_ImmediateAry, nullptr);
}

// `task` must be a separate pointer, not a reference to `place`, because the reset comes before
// its last use.
void AsyncTaskManager::Finish(Task& place, const Task& task) {
    place.reset();
    // Only a raised task can be in two lists.
    if (task->m_isInFastList) {
        Unlist(*task);
    }
    AddRecycle(task);
}

void AsyncTaskManager::LateUpdate() {
    // The size is read anew each turn, so tasks that are queued during a Recycle are handled in
    // the same call. An entry already marked m_isRecycle is dropped without a second Recycle.
    for (size_t index = 0; index < m_recyles.size(); ++index) {
        if (const Task task = std::move(m_recyles[index]); task && !task->m_isRecycle) {
            task->Recycle();
        }
    }
    m_recyles.clear();
}

void AsyncTaskManager::Append(TaskList& list, const Task& task) {
    if (m_nodeCache.empty()) {
        m_nodeCache.emplace_back();
    }
    // Moves a spare node over instead of allocating one. It goes to the end, where a pass in
    // progress can still reach it.
    list.splice(list.end(), m_nodeCache, m_nodeCache.begin());
    list.back() = task;
}

AsyncTaskManager::TaskList::iterator AsyncTaskManager::SkipEmpty(TaskList& list, TaskList::iterator node) {
    while (node != list.end() && !*node) {
        // The iterator must advance before the splice, since the moved node then belongs to the
        // cache.
        m_nodeCache.splice(m_nodeCache.begin(), list, node++);
    }
    return node;
}

void AsyncTaskManager::Unlist(AsyncTask& task) {
    // The lists may hold the last references, and emptying them must not destroy the task halfway.
    // The task has to be owned by a shared_ptr already.
    const Task pinned = task.shared_from_this();
    if (std::exchange(task.m_isInFastList, false)) {
        EmptyPlaceOf(task, m_fastloaders);
    }
    EmptyPlaceOf(task, m_loaders);
    EmptyPlaceOf(task, m_ImmediateAry);
}

// `putFirst` outweighs IsFast. A call made under the lock is dropped, not postponed.
void AsyncTaskManager::ScheduleLoader(const Task& task, bool putFirst) {
    if (m_lockLogic) {
        return;
    }
    if (putFirst) {
        m_ImmediateAry.push_back(task);
    } else if (task->IsFast()) {
        AddFastLoaders(task);
    } else {
        Append(m_loaders, task);
    }
}

void AsyncTaskManager::AddFastLoaders(const Task& task) {
    // The lock is tested before the exchange, so a refused task is not marked as listed.
    if (!m_lockLogic && !std::exchange(task->m_isInFastList, true)) {
        Append(m_fastloaders, task);
    }
}

void AsyncTaskManager::RemoveLoader(AsyncTask& task) {
    if (!m_lockLogic) {
        Unlist(task);
    }
}

void AsyncTaskManager::CleanCurrentLoaderCallback() {
    Debugger::LogWarning(Concat("AsyncTaskManager CleanCurrentLoaderCallback lockLogic:", m_lockLogic));
    m_lockLogic = true;
    try {
        for (const Task& task : m_loaders) {
            if (task) {
                Trace("AsyncTaskManager loader.CleanCallback ", *task);
                task->CleanCallback();
            }
        }
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("资源清理回调异常:", error.what()));
        Debugger::LogError("资源清理回调异常:" + CurrentStackTrace());
    }
    m_lockLogic = false;
}

void AsyncTaskManager::Clear() {
    m_lockLogic = false;
    std::vector<Task> dropped;
    // All tasks are taken out before the first Abandon, so whatever that calls finds the list
    // already emptied. A task in the fast list as well loses only its place here and goes on
    // running there.
    for (Task& place : m_loaders) {
        if (Task task = std::move(place); task && !task->m_isInFastList) {
            dropped.push_back(std::move(task));
        }
    }
    for (const Task& task : dropped) {
        task->Abandon();
    }
}

void AsyncTaskManager::SetMaxLoadingTimePreFrame(uint32_t milliSecond) {
    CustomTimer::SharedTimer().SetLimitTime(milliSecond);
}

bool AsyncTaskManager::IsTimeOut() const {
    return (m_needTimeout ? CustomTimer::SharedTimer() : CustomTimer::MaxTimer()).TimeOut();
}

bool AsyncTaskManager::IsIdle() const {
    return HoldsNoTask(m_loaders) && HoldsNoTask(m_fastloaders) && HoldsNoTask(m_ImmediateAry);
}

void AsyncTaskManager::PrintInfo() const {
    Debugger::Log(Concat("AsyncTaskManager PrintInfo:", m_lockLogic));
    PrintTasks(m_loaders, "AsyncTaskManager PrintInfo:", "AsyncTaskManager Count:");
    PrintTasks(m_fastloaders, "AsyncTaskManager fast PrintInfo:", "AsyncTaskManager fast Count:");
}

void AsyncTaskManager::Trace(std::string_view text, std::string_view subject) const {
    if (m_debug) {
        Debugger::LogWarning(Concat(text, subject));
    }
}

void AsyncTaskManager::Trace(std::string_view text, const AsyncTask& subject) const {
    // Tested here too, so that name() does not build a string while tracing is off.
    if (m_debug) {
        Trace(text, subject.name());
    }
}

}  // namespace BraskEngine
