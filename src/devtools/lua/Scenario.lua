-- Makes the table `Scenario`, and returns the function that steps `script` once a frame.
local script, round, native = ...

local Time = Engine.Time

Scenario = { Round = round, Tap = native.Tap, Key = native.Key, Wheel = native.Wheel, Turn = native.Turn,
             Pixel = native.Pixel, Screenshot = native.Screenshot,
             Objects = native.Objects, ObjectsByClass = native.ObjectsByClass, LiveObjects = native.LiveObjects,
             MergedMeshes = native.MergedMeshes, Voices = native.Voices }

--- All the GL objects the engine holds, or those of one `kind`: "textures", "buffers", "vertexArrays", "programs",
--- "framebuffers" or "renderbuffers".
function Scenario.GpuObjects(kind)
    if kind == nil then
        return native.GpuObjects()
    end
    return native.GpuObjectsOf(kind)
end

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

--- Raises `message` at the caller's line when `condition` is false or nil.
function Scenario.Check(condition, message)
    if not condition then
        error(message, 2)
    end
end

--- The screen point at the middle of an object's rectangle.
function Scenario.Centre(object)
    local rect = object:GetComponent(Engine.RectTransform).rect
    local middle = Engine.Vector3.New(rect.x + rect.width / 2, rect.y + rect.height / 2, 0)
    local point = object.transform:TransformPoint(middle)
    return point.x, point.y
end

--- An image under `canvas`, placed in screen pixels from the lower left, made asleep so that what is added to it wakes
--- with its fields set.
function Scenario.Image(canvas, name, minimum, maximum, colour)
    local object = Engine.GameObject.New(name)
    object:SetActive(false)
    local rect = object:AddComponent(Engine.RectTransform)
    rect:SetParent(canvas.transform, false)
    rect.anchorMin, rect.anchorMax = Engine.Vector2.New(0, 0), Engine.Vector2.New(0, 0)
    rect.offsetMin, rect.offsetMax = minimum, maximum
    object:AddComponent(Engine.Image).color = colour
    return object
end

--- Records the next `seconds` of the sound output, waiting frames until they are rendered. Returns the rate and the
--- left and right channels, as lists of samples.
function Scenario.Record(seconds)
    local id = native.Record(seconds)
    while not native.IsRecorded(id) do
        coroutine.yield()
    end
    local left, right = native.RecordedChannel(id, 1), native.RecordedChannel(id, 2)
    native.ForgetRecording(id)
    return native.SoundRate, left, right
end

--- Runs `name`, a file in the scenario's own folder, with the arguments that follow, and returns what it returns: a
--- set-up that several scenarios share.
function Scenario.Include(name, ...)
    local path = native.Folder .. "/" .. name
    local file = io.open(path, "rb")
    if not file then
        error(("Scenario.Include finds no file %s beside the scenario"):format(path), 2)
    end
    local code = file:read("*a")
    file:close()
    local chunk, problem = load(code, "@" .. path)
    if not chunk then
        error(problem, 2)
    end
    return chunk(...)
end

--- Writes what `Record` returned as a stereo WAV file: `Scenario.SaveWav(path, Scenario.Record(1))`.
function Scenario.SaveWav(path, rate, left, right)
    native.SaveWav(path, rate, left, right)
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
