-- The task modules' side of task points: the sample only notes which points the player reached.
-- luacheck: globals TaskManager AnecdoteDataMgr

TaskManager = TaskManager or {reached = {}}
AnecdoteDataMgr = AnecdoteDataMgr or {reached = {}}

function TaskManager.taskMovePointTrigger(taskId, step)
    table.insert(TaskManager.reached, taskId .. ":" .. step)
end

function AnecdoteDataMgr.taskMovePointTrigger(taskId, taskType, step)
    table.insert(AnecdoteDataMgr.reached, taskId .. ":" .. taskType .. ":" .. step)
end

return TaskManager
