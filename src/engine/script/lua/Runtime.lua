-- The Lua half of the binding layer, which every state runs as it opens. Member lookups are written here because the
-- compiler can trace them, and cannot trace a metamethod written in C.

local Runtime = {}

local rawPairs, rawIpairs = pairs, ipairs
local getmetatable, setmetatable, rawget, next = getmetatable, setmetatable, rawget, next

function Runtime.Get(container, key)
    return container[key]
end

function Runtime.Set(container, key, value)
    container[key] = value
end

Runtime.ToString = tostring

function Runtime.Find(path)
    local value = _G
    for name in path:gmatch("[^.]+") do
        if type(value) ~= "table" then
            return nil
        end
        value = value[name]
    end
    return value
end

-- A namespace whose classes are bound when a script first reaches them has the metatable `waitingScope`. `waitingIn`
-- maps it to its classes that wait, by name, and `publish` binds one.
local waitingScope, waitingIn, publish

local function publishAllWaiting(scope)
    local names = waitingIn[scope]
    if names then
        waitingIn[scope] = nil
        for _, class in rawPairs(names) do
            publish(class)
        end
    end
end

-- Gives the metatable for such namespaces. A walk over one binds all that it still waits for.
function Runtime.TeachWaiting(waiting, publishOne)
    waitingIn, publish = waiting, publishOne
    waitingScope = {
        __index = function(scope, name)
            local names = waitingIn[scope]
            local class = names and names[name]
            if class ~= nil then
                names[name] = nil
                publish(class)
                return rawget(scope, name)
            end
        end,
    }
    return waitingScope
end

-- Classes

-- A class table whose members are bound at its first use has the metatable `pendingClass`, and `bindPending` binds
-- one. A script that walks it, also with `next`, reads it raw, or reads or sets its metatable, also through the debug
-- library, finds the class as any other first use would leave it, and the binding never replaces a metatable that a
-- script has set.
-- Written here, so that the compiler can still trace these functions.
local pendingClass, bindPending

-- The base gets exactly the arguments that the script gave, so that a missing one is refused as the base refuses it.
local function bindingBefore(base)
    return function(...)
        local value = ...
        if getmetatable(value) == pendingClass then
            bindPending(value)
        end
        return base(...)
    end
end

function Runtime.TeachPending(classMetatable, bind)
    pendingClass, bindPending = classMetatable, bind
    _G.getmetatable = bindingBefore(getmetatable)
    _G.setmetatable = bindingBefore(setmetatable)
    _G.rawget = bindingBefore(rawget)
    _G.next = bindingBefore(next)
    if debug then
        debug.getmetatable = bindingBefore(debug.getmetatable)
        debug.setmetatable = bindingBefore(debug.setmetatable)
    end
end

local accessorsOf = {}

local function inherit(class, accessors, inherited)
    for kind, own in pairs(accessors) do
        for name, accessor in pairs(inherited[kind]) do
            if own[name] == nil and rawget(class, name) == nil then
                own[name] = accessor
            end
        end
    end
end

local function newClassMetatable(base, getters, setters)
    if next(getters) == nil then
        return { __index = base }
    end
    return {
        __index = function(_, key)
            local get = getters[key]
            if get then
                return get()
            end
            return base and base[key]
        end,
        __newindex = function(class, key, value)
            local set = setters[key]
            if set then
                return set(value)
            end
            rawset(class, key, value)
        end,
    }
end

-- `class` holds the methods. `metatable` is that of the instances.
function Runtime.DefineClass(name, base, metatable, class, getters, setters, staticGetters, staticSetters)
    accessorsOf[class] = { getters, setters, staticGetters, staticSetters }
    if base then
        inherit(class, accessorsOf[class], accessorsOf[base])
    end
    setmetatable(class, newClassMetatable(base, staticGetters, staticSetters))

    function metatable.__index(object, key)
        local get = getters[key]
        if get then
            return get(object)
        end
        return class[key]
    end

    function metatable.__newindex(object, key, value)
        local set = setters[key]
        if set then
            return set(object, value)
        elseif staticSetters[key] then
            return staticSetters[key](value)
        end
        error(string.format("%s has no field or property '%s'", name, tostring(key)), 2)
    end

    local describe, isAlive = metatable.__tostring, Engine.IsAlive
    function metatable.__tostring(object)
        return class.ToString and isAlive(object) and object:ToString() or describe(object)
    end
end

-- Views of containers


local function nextElement(list, index)
    if index < #list then
        return index + 1, list[index + 1]
    end
end

local function walkList(list)
    return nextElement, list, 0
end

-- Walks the keys that the map had at the start, so the loop may change it.
local function walkMap(map, keys)
    local index = 0
    return function()
        index = index + 1
        if index <= #keys then
            return keys[index], map[keys[index]]
        end
    end
end

local function nextUntilNil(map, index)
    local value = map[index + 1]
    if value ~= nil then
        return index + 1, value
    end
end

function Runtime.TeachIteration(listMetatable, bytesMetatable, mapMetatable, keysOf)
    local isSequence = { [listMetatable] = true, [bytesMetatable] = true }

    function _G.pairs(value)
        if type(value) == "userdata" then
            local metatable = getmetatable(value)
            if isSequence[metatable] then
                return walkList(value)
            elseif metatable == mapMetatable then
                return walkMap(value, keysOf(value))
            end
        else
            local metatable = getmetatable(value)
            if metatable == nil then
                return rawPairs(value)
            elseif metatable == pendingClass then
                bindPending(value)
            elseif metatable == waitingScope then
                publishAllWaiting(value)
            end
        end
        return rawPairs(value)
    end

    function _G.ipairs(value)
        if type(value) == "userdata" then
            local metatable = getmetatable(value)
            if isSequence[metatable] then
                return walkList(value)
            elseif metatable == mapMetatable then
                return nextUntilNil, value, 0
            end
        end
        return rawIpairs(value)
    end
end

-- Pairs a function with its self, for wherever a delegate is expected.
function Runtime.DefineDelegate(metatable)
    function metatable.__call(method, ...)
        return method[1](method[2], ...)
    end

    function Runtime.Delegate(func, owner)
        return owner == nil and func or setmetatable({ func, owner }, metatable)
    end
    Engine.Delegate = Runtime.Delegate
end

-- Loading

-- `load` compiles a script by its name, or gives nil when there is none. Returns Lua's own search path.
function Runtime.InstallLoader(load)
    local function searchSource(module)
        local name = module:gsub("%.lua$", ""):gsub("%.", "/")
        return load(name) or "\n\tcannot open " .. name
    end

    function _G.loadfile(name)
        local succeeded, result = pcall(load, name)
        if succeeded and result then
            return result
        end
        return nil, result or "cannot open " .. name
    end

    function _G.dofile(name)
        return (load(name) or error("cannot open " .. name, 2))()
    end

    -- After the preloaded modules, and in place of Lua's own search for files.
    package.loaders[2] = searchSource

    -- Native code is not taken from whatever folder the program was started in.
    package.cpath = package.cpath:gsub("^%./%?%.so;", "")

    local path = package.path
    package.path = ""
    return path
end

function Runtime.OpenExternal(name)
    local path = package.searchpath(name, package.cpath) or error("module '" .. name .. "' not found", 0)
    return select("#", assert(package.loadlib(path, "luaopen_" .. name))(name))
end

return Runtime
