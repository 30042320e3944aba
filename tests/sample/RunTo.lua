-- Running the hero by the keys, as the camera faces: `local runTo = Scenario.Include("RunTo.lua")`.

local World = require("Logic.World")

--- Runs the hero by the keys until he stands within `near` of `target` or `done()` is true, and lets the keys go.
--- The keys give eight ways to go; between the two nearest the way to the target, each frame takes the one that keeps
--- the way run so far straight.
local function runTo(hero, target, near, done)
    local sectors = {{"W"}, {"W", "D"}, {"D"}, {"S", "D"}, {"S"}, {"S", "A"}, {"A"}, {"W", "A"}}
    local held, share = {}, 0
    Scenario.WaitUntil(function()
        local way = Engine.Vector3.New(target.x - hero.position.x, 0, target.z - hero.position.z)
        local arrived = way.magnitude < near or (done and done())
        local yaw = math.rad(World.camera:yaw())
        local right = way.x * math.cos(yaw) - way.z * math.sin(yaw)
        local forward = way.x * math.sin(yaw) + way.z * math.cos(yaw)
        local sector = (math.deg(math.atan2(right, forward)) % 360) / 45
        share = share + sector % 1
        local chosen = math.floor(sector) + (share >= 1 and 1 or 0)
        share = share % 1
        local wanted = {LeftShift = true}
        for _, key in ipairs(sectors[chosen % 8 + 1]) do
            wanted[key] = true
        end
        for _, key in ipairs({"W", "A", "S", "D", "LeftShift"}) do
            local down = not arrived and wanted[key] == true
            if (held[key] or false) ~= down then
                held[key] = down
                Scenario.Key(key, down)
            end
        end
        return arrived
    end, 20)
end

return runTo
