-- The overdraw view in the yard: every camera draws its objects as grey steps, the overdraw camera's
-- picture is shown full screen in red, and switching the view off brings the cameras' own drawing back.

local check = Scenario.Check

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(30)

--- Samples the screen on a grid: the shares of pixels that are grey (not black), and that have no green or blue.
local function survey()
    local total, grey, redOnly = 0, 0, 0
    local width, height = Engine.Screen.width, Engine.Screen.height
    for x = 4, width - 1, 16 do
        for y = 4, height - 1, 16 do
            local c = Scenario.Pixel(x, y)
            total = total + 1
            if math.max(c.r, c.g, c.b) - math.min(c.r, c.g, c.b) < 0.03 and c.r > 0.03 then
                grey = grey + 1
            end
            if c.g < 0.02 and c.b < 0.02 then
                redOnly = redOnly + 1
            end
        end
    end
    return grey / total, redOnly / total
end

Scenario.Screenshot("overdraw_plain.png")
local plain = survey()
check(plain < 0.3, "the yard is grey already: " .. plain)

local setup = Halvar.SRP.OverdrawRendererSetup.Instance
setup.enableOverdrawRenderMode = true
Scenario.WaitFrames(5)
Scenario.Screenshot("overdraw.png")
local counted = survey()
check(counted > 0.8, "the overdraw view left the yard's colours: " .. counted .. " of the screen is grey")

-- A camera above the origin draws into a texture; the visualiser shows it over the screen in red.
local rig = Engine.GameObject.New("OverdrawCamera")
rig.transform.eulerAngles = Engine.Vector3(90, 0, 0)
local camera = rig:AddComponent(Engine.Camera)
camera.targetTexture = Engine.RenderTexture.New(320, 180, 24)
local overdrawCamera = rig:AddComponent(Halvar.SRP.OverdrawCamera)
check(Halvar.SRP.OverdrawCamera.Instance == overdrawCamera, "the overdraw camera is not the instance")
local position = rig.transform.position
check(math.abs(position.y - 8.99) < 1e-3 and math.abs(position.x) < 1e-3 and math.abs(position.z) < 1e-3,
      "the overdraw camera does not stand above the origin: " .. tostring(position))
local shown = Engine.GameObject.New("OverdrawVisualizer")
shown:AddComponent(Halvar.SRP.OverdrawVisulizeCamera)
Scenario.WaitFrames(5)
Scenario.Screenshot("overdraw_visualized.png")
local _, red = survey()
check(red > 0.9, "the visualiser does not cover the screen in red: " .. red)

Engine.Object.Destroy(shown)
Engine.Object.Destroy(rig)
setup.enableOverdrawRenderMode = false
Scenario.WaitFrames(5)
local after = survey()
check(after < 0.3, "the cameras did not get their own drawing back: " .. after .. " of the screen is grey")
check(not setup.enableOverdrawRenderMode, "the view is still on")
