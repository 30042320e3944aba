-- A list of listeners, raised by calling it. A call walks the list as it was when the call began: a listener added or
-- removed during a call is added or removed for the next one.

local Event = {}
Event.__index = Event

-- Listener `i` is `funcs[i]` with `owners[i]`, which is `nobody` for none, so that both stay arrays. A removed one
-- leaves `false` in `funcs` until the list is packed.
-- `alone[func]` and `owned[func][owner]` give the place of a listener, so that adding and removing take constant time.
-- While a call walks the arrays they are `shared`, and the first change makes new ones.
function Event.New()
    return setmetatable(
        { funcs = {}, owners = {}, size = 0, count = 0, alone = {}, owned = {}, calls = 0, shared = false },
        Event
    )
end

-- Fewer holes than this are left in place.
local kMostHoles = 32
-- A function rather than a table, so that telling an owner from none never looks for `__eq` in the owner's metatable.
local function nobody() end

local function placeOf(event, func, owner)
    if owner == nil then
        return event.alone[func]
    end
    local places = event.owned[func]
    return places and places[owner]
end

local function setPlace(event, func, owner, place)
    if owner == nil then
        event.alone[func] = place
    elseif owner == owner then
        local places = event.owned[func]
        if not places then
            places = {}
            event.owned[func] = places
        end
        places[owner] = place
        if place == nil and next(places) == nil then
            event.owned[func] = nil
        end
    end
    -- NaN cannot be a key, and equals nothing, so such a listener is never found again: it stays until cleared.
end

-- Moves the listeners to the front, into new arrays when a call walks the old ones.
local function pack(event)
    local funcs, owners, size = event.funcs, event.owners, event.size
    local packedFuncs, packedOwners = funcs, owners
    if event.shared then
        packedFuncs, packedOwners = {}, {}
        event.funcs, event.owners, event.shared = packedFuncs, packedOwners, false
    end
    local count = 0
    for index = 1, size do
        local func = funcs[index]
        if func then
            count = count + 1
            local owner = owners[index]
            packedFuncs[count], packedOwners[count] = func, owner
            if count ~= index and owner == nobody then
                setPlace(event, func, nil, count)
            elseif count ~= index then
                setPlace(event, func, owner, count)
            end
        end
    end
    for index = count + 1, size do
        packedFuncs[index], packedOwners[index] = nil, nil
    end
    event.size, event.count = count, count
end

-- Makes the arrays the event's own before they change.
local function ownArrays(event)
    if event.shared then
        pack(event)
    end
end

local function removeAt(event, func, owner)
    ownArrays(event)
    local place = placeOf(event, func, owner)
    event.funcs[place] = false
    event.owners[place] = nobody
    setPlace(event, func, owner, nil)
    event.count = event.count - 1
    local holes = event.size - event.count
    if holes > kMostHoles and holes > event.count then
        pack(event)
    end
end

-- `owner` is optional, and becomes the function's first argument. A pair is listed once, where it was added last.
function Event:Add(func, owner)
    if type(func) ~= "function" then
        error("a listener must be a function, not " .. type(func), 2)
    end
    if placeOf(self, func, owner) then
        removeAt(self, func, owner)
    end
    ownArrays(self)
    local size = self.size + 1
    self.funcs[size] = func
    if owner == nil then
        self.owners[size] = nobody
    else
        self.owners[size] = owner
    end
    self.size, self.count = size, self.count + 1
    setPlace(self, func, owner, size)
end

function Event:Remove(func, owner)
    if placeOf(self, func, owner) then
        removeAt(self, func, owner)
    end
end

-- A call in progress keeps the arrays that it walks.
function Event:Clear()
    self.funcs, self.owners, self.size, self.count = {}, {}, 0, 0
    self.alone, self.owned, self.shared = {}, {}, false
end

function Event:Count()
    return self.count
end

local function notify(func, owner, ...)
    if owner == nobody then
        return xpcall(func, debug.traceback, ...)
    end
    return xpcall(func, debug.traceback, owner, ...)
end

-- The same for up to three arguments, passed one by one. The compiler can follow those into the listeners, and so
-- compile a frame's worth of them as one loop, which it cannot do with `...`.
local function notifyWith(func, owner, count, a, b, c)
    local traceback = debug.traceback
    local succeeded, message
    if owner == nobody then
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
    local funcs, owners, size = self.funcs, self.owners, self.size
    self.calls, self.shared = self.calls + 1, true
    local errors
    local count = select("#", ...)
    local a, b, c = ...
    for index = 1, size do
        local func = funcs[index]
        if func then
            local succeeded, message
            if count <= 3 then
                succeeded, message = notifyWith(func, owners[index], count, a, b, c)
            else
                succeeded, message = notify(func, owners[index], ...)
            end
            if not succeeded then
                errors = errors or {}
                errors[#errors + 1] = message
            end
        end
    end
    self.calls = self.calls - 1
    if self.calls == 0 then
        self.shared = false
    end
    if errors then
        for index = 1, #errors do
            errors[index] = tostring(errors[index])
        end
        error(table.concat(errors, "\n"), 0)
    end
end

return Event
