-- The Lua half of the binding layer, which every state runs as it opens. Member lookups are written here because the
-- compiler can trace them, and cannot trace a metamethod written in C.

local Runtime = {}

local rawPairs, rawIpairs = pairs, ipairs
local getmetatable, setmetatable, rawget, next = getmetatable, setmetatable, rawget, next
local loadstring, dump = loadstring, string.dump

-- The compiler takes a closure's upvalues for constants only where no other closure shares its prototype. Where one
-- does, as with the accessors that every class makes alike, a compiled access loads and checks each upvalue again
-- after every call into C. `ownPrototype(factory)` gives a function that makes the factory's closure from a copy of its
-- bytecode, and so from a prototype of its own. A copy has no upvalues: the factory takes all it uses as arguments.
local function ownPrototype(factory)
    assert(not debug or debug.getinfo(factory, "u").nups == 0, "a factory takes what it uses as arguments")
    local bytecode = dump(factory)
    return function(...)
        return loadstring(bytecode)(...)
    end
end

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
-- The metatables of engine objects' userdata, whose payload the fast paths below hand to C.
local objectMetatables = {}

local function inherit(class, accessors, inherited)
    for kind, own in pairs(accessors) do
        for name, accessor in pairs(inherited[kind]) do
            if own[name] == nil and rawget(class, name) == nil then
                own[name] = accessor
            end
        end
    end
end

local newClassMetatable = ownPrototype(function(base, getters, setters, rawset)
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
end)

-- The accessors of instances.
local newIndex = ownPrototype(function(getters, class)
    return function(object, key)
        local get = getters[key]
        if get then
            return get(object)
        end
        return class[key]
    end
end)

local newNewIndex = ownPrototype(function(name, setters, staticSetters, error, format, tostring)
    return function(object, key, value)
        local set = setters[key]
        if set then
            return set(object, value)
        elseif staticSetters[key] then
            return staticSetters[key](value)
        end
        error(format("%s has no field or property '%s'", name, tostring(key)), 2)
    end
end)

-- `class` holds the methods. `metatable` is that of the instances.
-- `holdsObjects` tells a class of engine objects, whose instances are the userdata that the fast paths take.
function Runtime.DefineClass(name, base, metatable, class, getters, setters, staticGetters, staticSetters, holdsObjects)
    if holdsObjects then
        objectMetatables[metatable] = true
    end
    accessorsOf[class] = { getters, setters, staticGetters, staticSetters }
    if base then
        inherit(class, accessorsOf[class], accessorsOf[base])
    end
    if next(staticGetters) == nil then
        setmetatable(class, { __index = base })
    else
        setmetatable(class, newClassMetatable(base, staticGetters, staticSetters, rawset))
    end
    metatable.__index = newIndex(getters, class)
    metatable.__newindex = newNewIndex(name, setters, staticSetters, error, string.format, tostring)

    local describe, isAlive = metatable.__tostring, Engine.IsAlive
    function metatable.__tostring(object)
        return class.ToString and isAlive(object) and object:ToString() or describe(object)
    end
end

-- Fast paths

-- The members that scripts use most are also reached through the FFI, whose calls the compiler turns into plain calls
-- of C functions (FastPaths.cpp), where it cannot compile a call through the C API. Each fast path takes only the common
-- case, and hands everything else, with exactly the arguments that it got, to the bound function that it stands in
-- front of: another kind of value or a missing field, another overload, a destroyed object, an installed call
-- observer. That one then behaves, and fails, as it always has. Values are still copied across, as new tables.

local ffi = require("ffi")
local type, select, error = type, select, error

local entries, out, failure
local Vector3, Quaternion, Color, Color32
local makeFastPath = {}

-- Answers of the entry points.
local done, failed = 0, 2

-- Where the entry points write what they read; kept alive here, as `out` only points into it.
local outValues

function Runtime.TeachFastPaths(address, vector2, vector3, vector4, quaternion, color, color32)
    entries = ffi.cast(ffi.typeof([[const struct {
        int (*getValue)(void *, const void *, double *);
        int (*setValue)(void *, const void *, double, double, double, double);
        int (*getFlag)(void *, const void *, double *);
        int (*setFlag)(void *, const void *, int);
        int (*getNumber)(const void *, double *);
        int (*translate)(void *, const void *, double, double, double, double);
        int (*rotate)(void *, const void *, double, double, double, double);
        int (*rotateAbout)(void *, const void *, double, double, double, double, double);
        int (*setPositionAndRotation)(void *, const void *, double, double, double, double, double, double, double);
        int (*setActive)(void *, const void *, int);
        const char *(*takeFailure)(void);
    } *]]), address)
    -- A pointer, small enough for the compiler to take for a constant, where the array itself is not.
    outValues = ffi.new("double[4]")
    out = ffi.cast("double *", outValues)
    local takeFailure = entries.takeFailure
    function failure()
        return ffi.string(takeFailure())
    end
    Vector3, Quaternion, Color, Color32 = vector3, quaternion, color, color32
end

-- Gives the function for `kind` that stands in front of the bound function `slow`. `target` stands for the member,
-- and `metatable` is that of the class that declares it; it is nil for a static member.
function Runtime.FastPath(kind, slow, target, metatable)
    return makeFastPath[kind](slow, ffi.cast("const void *", target), metatable)
end

-- Both the metatable of the declaring class and that of a class derived from it say that the payload is an engine
-- object's; the entry point then checks that it lives and is of the class.
local function isObject(value, metatable)
    if type(value) ~= "userdata" then
        return false
    end
    local actual = getmetatable(value)
    return actual == metatable or objectMetatables[actual] == true
end

-- Each accessor below has a prototype of its own (ownPrototype), so that compiled code takes its entry point, its
-- member and `out` for constants. `make` turns what the entry point wrote into the value.
local newValueGetter = ownPrototype(function(slow, target, metatable, get, out, make, isObject, error, failure)
    local done, failed = 0, 2
    return function(object)
        if isObject(object, metatable) then
            local status = get(object, target, out)
            if status == done then
                return make(out)
            elseif status == failed then
                error(failure(), 2)
            end
        end
        return slow(object)
    end
end)

local function vector3From(values)
    return (setmetatable({ x = values[0], y = values[1], z = values[2] }, Vector3))
end

local function quaternionFrom(values)
    return (setmetatable({ x = values[0], y = values[1], z = values[2], w = values[3] }, Quaternion))
end

local function colorFrom(values)
    return (setmetatable({ r = values[0], g = values[1], b = values[2], a = values[3] }, Color))
end

local function makeValueGetter(make)
    return function(slow, target, metatable)
        return newValueGetter(slow, target, metatable, entries.getValue, out, make, isObject, error, failure)
    end
end

makeFastPath.Vector3Get = makeValueGetter(vector3From)
makeFastPath.QuaternionGet = makeValueGetter(quaternionFrom)
makeFastPath.ColorGet = makeValueGetter(colorFrom)

-- The fields are read in order, as the bound function reads them, and only while they are numbers: anything else is
-- for that to take or refuse.
local function vector3Of(value)
    if type(value) == "table" then
        local x = value.x
        if type(x) == "number" then
            local y = value.y
            if type(y) == "number" then
                local z = value.z
                if type(z) == "number" then
                    return x, y, z
                end
            end
        end
    end
end

local function quaternionOf(value)
    local x, y, z = vector3Of(value)
    if x then
        local w = value.w
        if type(w) == "number" then
            return x, y, z, w
        end
    end
end

-- A Color32's channels are scaled to 0..1 by the bound function.
local function colorOf(value)
    if type(value) == "table" and getmetatable(value) ~= Color32 then
        local r = value.r
        if type(r) == "number" then
            local g = value.g
            if type(g) == "number" then
                local b = value.b
                if type(b) == "number" then
                    local a = value.a
                    if type(a) == "number" then
                        return r, g, b, a
                    end
                end
            end
        end
    end
end

local newValueSetter = ownPrototype(function(slow, target, metatable, set, fieldsOf, isObject, error, failure)
    local done, failed = 0, 2
    return function(object, value)
        if isObject(object, metatable) then
            local a, b, c, d = fieldsOf(value)
            if a then
                local status = set(object, target, a, b, c, d or 0)
                if status == done then
                    return
                elseif status == failed then
                    error(failure(), 2)
                end
            end
        end
        return slow(object, value)
    end
end)

local function makeValueSetter(fieldsOf)
    return function(slow, target, metatable)
        return newValueSetter(slow, target, metatable, entries.setValue, fieldsOf, isObject, error, failure)
    end
end

makeFastPath.Vector3Set = makeValueSetter(vector3Of)
makeFastPath.QuaternionSet = makeValueSetter(quaternionOf)
makeFastPath.ColorSet = makeValueSetter(colorOf)

local newFlagGetter = ownPrototype(function(slow, target, metatable, get, out, isObject, error, failure)
    local done, failed = 0, 2
    return function(object)
        if isObject(object, metatable) then
            local status = get(object, target, out)
            if status == done then
                return out[0] ~= 0
            elseif status == failed then
                error(failure(), 2)
            end
        end
        return slow(object)
    end
end)

function makeFastPath.FlagGet(slow, target, metatable)
    return newFlagGetter(slow, target, metatable, entries.getFlag, out, isObject, error, failure)
end

-- Fast only when the flag already has the value: a change runs callbacks, which may be scripts.
local newFlagSetter = ownPrototype(function(slow, target, metatable, set, isObject, type, error, failure)
    local done, failed = 0, 2
    return function(object, value)
        if isObject(object, metatable) and (value == nil or type(value) == "boolean") then
            local status = set(object, target, value and 1 or 0)
            if status == done then
                return
            elseif status == failed then
                error(failure(), 2)
            end
        end
        return slow(object, value)
    end
end)

function makeFastPath.FlagSet(slow, target, metatable)
    return newFlagSetter(slow, target, metatable, entries.setFlag, isObject, type, error, failure)
end

local newNumberGetter = ownPrototype(function(slow, target, get, out, error, failure)
    local done, failed = 0, 2
    return function()
        local status = get(target, out)
        if status == done then
            return out[0]
        elseif status == failed then
            error(failure(), 2)
        end
        return slow()
    end
end)

function makeFastPath.NumberGet(slow, target)
    return newNumberGetter(slow, target, entries.getNumber, out, error, failure)
end

-- Methods pick among their overloads as the bound function does, by the count and the kinds of the arguments.

local Self = 1 -- Space.Self, the default.

-- Translate(translation[, space]) and Translate(x, y, z[, space]).
local function movement(count, a, b, c, d)
    if count <= 2 then
        local x, y, z = vector3Of(a)
        if x and count == 1 then
            return x, y, z, Self
        elseif x then
            return x, y, z, b
        end
    elseif count <= 4 and type(a) == "number" and type(b) == "number" and type(c) == "number" then
        if count == 3 then
            return a, b, c, Self
        end
        return a, b, c, d
    end
end

local function makeMovingMethod(entry)
    return function(slow, target, metatable)
        local move = entries[entry]
        return function(self, ...)
            if isObject(self, metatable) then
                local x, y, z, space = movement(select("#", ...), ...)
                if type(space) == "number" then
                    local status = move(self, target, x, y, z, space)
                    if status == done then
                        return
                    elseif status == failed then
                        error(failure(), 2)
                    end
                end
            end
            return slow(self, ...)
        end
    end
end

makeFastPath.Translate = makeMovingMethod("translate")

-- Rotate(eulerAngles), Rotate(x, y, z[, space]), Rotate(axis, angle) and Rotate(axis, angle, space).
do
    local byEulerAngles = makeMovingMethod("rotate")

    function makeFastPath.Rotate(slow, target, metatable)
        local rotateByEulerAngles = byEulerAngles(slow, target, metatable)
        local rotateAbout = entries.rotateAbout
        return function(self, ...)
            local count = select("#", ...)
            local axis, angle, space = ...
            if (count == 2 or count == 3) and type(axis) == "table" then
                if isObject(self, metatable) and type(angle) == "number" then
                    if count == 2 then
                        space = Self
                    end
                    local x, y, z = vector3Of(axis)
                    if x and type(space) == "number" then
                        local status = rotateAbout(self, target, x, y, z, angle, space)
                        if status == done then
                            return
                        elseif status == failed then
                            error(failure(), 2)
                        end
                    end
                end
                return slow(self, ...)
            end
            return rotateByEulerAngles(self, ...)
        end
    end
end

function makeFastPath.SetPositionAndRotation(slow, target, metatable)
    local set = entries.setPositionAndRotation
    return function(self, ...)
        if select("#", ...) == 2 and isObject(self, metatable) then
            local position, rotation = ...
            local x, y, z = vector3Of(position)
            if x then
                local qx, qy, qz, qw = quaternionOf(rotation)
                if qx then
                    local status = set(self, target, x, y, z, qx, qy, qz, qw)
                    if status == done then
                        return
                    elseif status == failed then
                        error(failure(), 2)
                    end
                end
            end
        end
        return slow(self, ...)
    end
end

function makeFastPath.SetActive(slow, target, metatable)
    local setActive = entries.setActive
    return function(self, ...)
        local active = ...
        if select("#", ...) == 1 and (active == nil or type(active) == "boolean") and isObject(self, metatable) then
            local status = setActive(self, target, active and 1 or 0)
            if status == done then
                return
            elseif status == failed then
                error(failure(), 2)
            end
        end
        return slow(self, ...)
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

-- Walks the keys that the map had at the start, so the loop may change it: each is seen at most once, one
-- removed before its turn is passed over, and one added meanwhile is not seen.
local function walkMap(map, keys)
    local index = 0
    return function()
        while index < #keys do
            index = index + 1
            local key = keys[index]
            local value = map[key]
            if value ~= nil then
                return key, value
            end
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

    -- Text only: compiled code can do what no script can, and a script's string may come from any file.
    local loadText = _G.load
    function _G.load(chunk, chunkName, _, env)
        return loadText(chunk, chunkName, "t", env)
    end
    _G.loadstring = _G.load

    -- Lua's own first searcher also looks, for each module that is not preloaded, for compiled code linked into the
    -- program under a symbol of the module's name: a search through the symbols of every loaded library. The program
    -- links none, so this one only looks in the preloaded modules, and says the same when a module is not there.
    local package = package
    package.loaders[1] = function(module)
        local preload = package.preload
        if type(preload) ~= "table" then
            error("'package.preload' must be a table", 0)
        end
        local loader = preload[module]
        if loader == nil then
            return "\n\tno field package.preload['" .. module .. "']"
        end
        return loader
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
