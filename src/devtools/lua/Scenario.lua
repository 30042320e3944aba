-- Makes the table `Scenario`, and returns the function that steps `script` once a frame.
local script, round, native = ...

local Time = Engine.Time

Scenario = { Round = round, Tap = native.Tap, Key = native.Key, Wheel = native.Wheel, Turn = native.Turn,
             Pixel = native.Pixel, Screenshot = native.Screenshot, GpuObjects = native.GpuObjects }

function Scenario.WaitFrames(count)
    for _ = 1, count or 1 do
        coroutine.yield()
    end
end

function Scenario.WaitSeconds(seconds)
    local deadline = Time.unscaledTime + seconds
    repeat
        coroutine.yield()
    until Time.unscaledTime >= deadline
end

--- Returns what `condition` gave. The time-out is in seconds of the game's clock.
function Scenario.WaitUntil(condition, timeout)
    timeout = timeout or 30
    local deadline = Time.unscaledTime + timeout
    local result = condition()
    while not result do
        if Time.unscaledTime >= deadline then
            error(("the condition was not met within %g s"):format(timeout), 2)
        end
        coroutine.yield()
        result = condition()
    end
    return result
end

--- `phase` is one of Engine.TouchPhase, or its name in either case.
function Scenario.Touch(id, phase, x, y)
    if type(phase) == "string" then
        phase = Engine.TouchPhase[phase:lower():gsub("^.", string.upper)] or error("no touch phase " .. phase, 2)
    end
    native.Touch(id, phase, x, y)
end

local routine = coroutine.create(script)

--- Returns whether the script is over, and the traceback if it failed. `failure` ends it where it stands.
return function(failure)
    if not failure then
        local ok, message = coroutine.resume(routine)
        failure = not ok and tostring(message)
    end
    if failure then
        return true, debug.traceback(routine, failure)
    end
    return coroutine.status(routine) == "dead"
end
