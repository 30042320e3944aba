-- The gear walk: a zone that tells the scripts who passes, a turntable that snaps to quarter-turns, a block that is
-- drawn into its slot when dropped near it, and a 2D drop whose landing is heard. Numbers for gears are hundredths.
-- luacheck: read globals GearRotateModel GearMoveModel TriggerEvent CollisionEventListener
local Assets = require("Common.Assets")
local Log = require("Common.Log")
require("Logic.TaskManager")

local Gears = {}

function Gears:onZone(type, root)
    table.insert(self.zone, type .. ":" .. root.name)
end

function Gears:onStart(gear)
    table.insert(self.heard, "start " .. gear.gameObject.name)
end

function Gears:onEnd(gear)
    table.insert(self.heard, ("end %s %s"):format(gear.gameObject.name, gear.m_bSuccess and "on" or "off"))
end

--- Makes the walk and calls `done(walk)` once its gears are set up.
function Gears.open(done)
    local walk = setmetatable({zone = {}, heard = {}, landings = 0}, {__index = Gears})
    Assets.instantiate("GearWalk", nil, function(stage)
        walk.stage = stage
        local find = function(path) return stage.transform:Find(path) end
        walk.camera = find("Camera"):GetComponent(Engine.Camera)
        -- The walker is a character of its own: triggers see the root of what enters them.
        walk.walker = find("Walker")
        walk.walker:SetParent(nil, true)
        find("Zone"):GetComponent(TriggerEvent):SetLuaCallBack(Gears.onZone, walk)

        -- Turns about y, quarter-turns, target a half-turn, a degree a pixel, no capture beyond the cells.
        walk.wheel = find("Turntable/Disc"):GetComponent(GearRotateModel)
        walk.wheel:InitGearModel({{2, 0, 0, 0, 0, 90}, {0, 180, 0}, 100, 0})
        -- Slides along x within 1.8 of the middle; its slot at (1.2, 0.1, 0); drawn in from 0.5 away.
        walk.block = find("Blocks/Block"):GetComponent(GearMoveModel)
        walk.block:InitGearModel({{1, -180, 180}, {0, 0, 0}, {0, 0, 0}, {120, 10, 0}, 50})
        for _, gear in ipairs({walk.wheel, walk.block}) do
            gear:SetStartCallBack(walk, Gears.onStart)
            gear:SetEndCallBack(walk, Gears.onEnd)
            gear:StartOperate()
            gear.enabled = true
        end

        local listener = find("Ground2D"):GetComponent(CollisionEventListener)
        listener.onCollisionEnter2D:Add(function(other)
            walk.landings = walk.landings + 1
            Log.info(other.name .. " landed")
        end)
        done(walk)
    end)
end

function Gears:close()
    Engine.Object.Destroy(self.walker.gameObject)
    Engine.Object.Destroy(self.stage)
end

return Gears
