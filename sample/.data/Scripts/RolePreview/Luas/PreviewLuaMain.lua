-- luacheck: globals PreviewFrames CreateLuaObj
-- luacheck: read globals PreviewEditor
-- The role preview's main script, run in the preview's own Lua state after the editor's. It makes the Lua object of
-- each previewed role, and counts the frames that the preview's looper raises.
local Role = require("PreviewRole")

PreviewFrames = 0
UpdateBeat:Add(function()
    PreviewFrames = PreviewFrames + 1
end)

function CreateLuaObj(object, name)
    return Role.New(object, name, PreviewEditor.skills[name] or {})
end
