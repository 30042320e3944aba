-- The client makes a script object for each Lua behaviour, such as a list's cell, by calling createLuaBehaviour with
-- the name of a global class table. The object reaches its component as `component`.
function createLuaBehaviour(className, component)
    local class = _G[className] or error("There is no Lua class " .. tostring(className), 2)
    return setmetatable({component = component}, {__index = class})
end
