-- A list of listeners, raised by calling it. A listener that is added during a call waits for the next one.

local Event = {}
Event.__index = Event

function Event.New()
    return setmetatable({ listeners = {} }, Event)
end

-- The list is replaced and never changed, so that a call in progress keeps walking its own.
local function copyWithout(listeners, func, owner)
    local kept = {}
    for _, listener in ipairs(listeners) do
        if listener.func == func and listener.owner == owner then
            listener.removed = true
        else
            kept[#kept + 1] = listener
        end
    end
    return kept
end

-- `owner` is optional, and becomes the function's first argument. A pair is listed once.
function Event:Add(func, owner)
    if type(func) ~= "function" then
        error("a listener must be a function, not " .. type(func), 2)
    end
    local listeners = copyWithout(self.listeners, func, owner)
    listeners[#listeners + 1] = { func = func, owner = owner, removed = false }
    self.listeners = listeners
end

function Event:Remove(func, owner)
    self.listeners = copyWithout(self.listeners, func, owner)
end

function Event:Clear()
    for _, listener in ipairs(self.listeners) do
        listener.removed = true
    end
    self.listeners = {}
end

function Event:Count()
    return #self.listeners
end

local function notify(listener, ...)
    if listener.owner == nil then
        return xpcall(listener.func, debug.traceback, ...)
    end
    return xpcall(listener.func, debug.traceback, listener.owner, ...)
end

-- The same for up to three arguments, passed one by one. The compiler can follow those into the listeners, and so
-- compile a frame's worth of them as one loop, which it cannot do with `...`.
local function notifyWith(listener, count, a, b, c)
    local func, owner, traceback = listener.func, listener.owner, debug.traceback
    local succeeded, message
    if owner == nil then
        if count == 0 then
            succeeded, message = xpcall(func, traceback)
        elseif count == 1 then
            succeeded, message = xpcall(func, traceback, a)
        elseif count == 2 then
            succeeded, message = xpcall(func, traceback, a, b)
        else
            succeeded, message = xpcall(func, traceback, a, b, c)
        end
    elseif count == 0 then
        succeeded, message = xpcall(func, traceback, owner)
    elseif count == 1 then
        succeeded, message = xpcall(func, traceback, owner, a)
    elseif count == 2 then
        succeeded, message = xpcall(func, traceback, owner, a, b)
    else
        succeeded, message = xpcall(func, traceback, owner, a, b, c)
    end
    return succeeded, message
end

-- A failing listener does not starve the others: the errors are raised together once all have run.
function Event:__call(...)
    local listeners, errors = self.listeners, nil
    local count = select("#", ...)
    local a, b, c = ...
    for index = 1, #listeners do
        local listener = listeners[index]
        if not listener.removed then
            local succeeded, message
            if count <= 3 then
                succeeded, message = notifyWith(listener, count, a, b, c)
            else
                succeeded, message = notify(listener, ...)
            end
            if not succeeded then
                errors = (errors and errors .. "\n" or "") .. tostring(message)
            end
        end
    end
    if errors then
        error(errors, 0)
    end
end

return Event
