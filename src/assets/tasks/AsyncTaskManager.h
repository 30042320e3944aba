#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

namespace BraskEngine {

class AsyncTask;

/// Advances all asset work a little each frame, until the frame's budget is spent: first the tasks whose priority was
/// raised, then the others in order. A task may call anything here while it is being stepped. Main thread only.
class AsyncTaskManager {
public:
    using Task = std::shared_ptr<AsyncTask>;

    void Update();
    /// Recycles the tasks that have ended in this frame.
    void LateUpdate();

    /// With `putFirst`, the task is stepped before each ordinary one, and is not recycled.
    void ScheduleLoader(const Task& task, bool putFirst = false);
    /// Does nothing for a task that is already there.
    void AddFastLoaders(const Task& task);
    /// The task is not recycled.
    void RemoveLoader(AsyncTask& task);
    /// For a task that ends outside a pass.
    void AddRecycle(Task task) { m_recyles.push_back(std::move(task)); }

    /// Drops the callbacks of the normal list's tasks. Meanwhile the lists refuse all changes.
    void CleanCurrentLoaderCallback();
    /// Empties the normal list, and abandons those of its tasks that are not in the fast list too.
    void Clear();

    static void SetMaxLoadingTimePreFrame(uint32_t milliSecond);
    bool IsTimeOut() const;
    bool IsIdle() const;
    void PrintInfo() const;

    /// Writes the text and its subject as a warning, while `m_debug` is on.
    void Trace(std::string_view text, std::string_view subject) const;
    void Trace(std::string_view text, const AsyncTask& subject) const;

    bool m_debug = true;
    /// Off, a pass runs against `CustomTimer::MaxTimer` instead of the frame's budget.
    bool m_needTimeout = true;

private:
    /// A task that leaves only empties its node, which the pass takes out: so no walk loses its place.
    using TaskList = std::list<Task>;

    void RunFastTasks();
    /// Gives the number of tasks that were stepped.
    int RunNormalTasks();
    void RunImmediateTasks();
    void Finish(Task& place, const Task& task);

    void Append(TaskList& list, const Task& task);
    /// The first node from `node` on that holds a task.
    TaskList::iterator SkipEmpty(TaskList& list, TaskList::iterator node);
    void Unlist(AsyncTask& task);

    TaskList m_loaders;
    TaskList m_fastloaders;
    TaskList m_nodeCache;
    bool m_lockLogic = false;
    std::vector<Task> m_recyles;
    std::vector<Task> m_ImmediateAry;
};

}  // namespace BraskEngine
