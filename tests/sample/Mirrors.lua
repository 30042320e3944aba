-- Mirrors and screen grabs in the yard: before the hero a floor and a pool, each with a planar reflection, show a red
-- box under a green cap upside down where the plane puts it, and so does a preview camera's own reflection in a raw
-- image; in the floor's place the mirror manager's wet ground does so once Lua gives it a role, and a role whose first
-- child has no child leaves the frame drawn with normal culling until Lua mends it; the hero's floor mirror shows a
-- box that the hero carries, and only while the quality switch is on. Then a full-screen backdrop is fetched, blurred
-- and upright, with one call of Lua per enable; a grab gives a raw image equal to the frame; two grab controls keep
-- the grab pass on until both are off; a model preview holds the shadow distance at 35; and an image of alpha 0.5
-- blends as 0.268.
-- luacheck: read globals MirrorManager TAMirrorManagerSRP MWFetchRenderBuffer MWGrabToRawImg GrabRTControl
-- luacheck: read globals MWRenderTexture ModelRTTSettings ImageAlphaToLinear ShaderManager
-- luacheck: globals FUIManager

-- The yard's clock stands still, so that the sun stays where it was between the pictures compared.
require("Logic.YardDay").dayMinutes = math.huge
local Assets = require("Common.Assets")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find

Scenario.Include("EnterYard.lua")
-- The pond's surface, a reflection volume too, is put away, so that every reflection here takes the show's.
find("Water"):SetActive(false)
Scenario.WaitFrames(30)

local camera = Engine.Camera.main
local up = Engine.Vector3.New(0, 1, 0)

local function screen(position)
    local point = camera:WorldToScreenPoint(position)
    return point.x, point.y
end

local function describe(colour)
    return string.format("(%.3f, %.3f, %.3f)", colour.r, colour.g, colour.b)
end

local function isRed(colour) return colour.r > 0.7 and colour.g < 0.35 and colour.b < 0.35 end
local function isGreen(colour) return colour.g > 0.7 and colour.r < 0.35 and colour.b < 0.35 end

-- The show, five and a half metres before the camera on the ground, facing it.
local show
Assets.instantiate("MirrorShow", nil, function(object) show = object end)
Scenario.WaitUntil(function() return show end, 20)
local forward = camera.transform.forward
forward.y = 0
local flat = math.sqrt(forward.x * forward.x + forward.z * forward.z)
local ahead = Engine.Vector3.New(forward.x / flat, 0, forward.z / flat)
local base = World.hero.transform.position + ahead * 5.5
show.transform.position = Engine.Vector3.New(base.x, World.hero.transform.position.y, base.z)
show.transform.rotation = Engine.Quaternion.LookRotation(ahead, up)
Scenario.WaitFrames(10)

-- Where the plane at height `height` under the named box shows the middle of its front face, and of its cap's.
local function mirrored(name, height)
    local box = show.transform:Find(name)
    local front = box.position - ahead * 0.26
    local cap = show.transform:Find((name:gsub("Box", "Cap"))).position - ahead * 0.26
    front.y = 2 * height - front.y
    cap.y = 2 * height - cap.y
    return front, cap
end

local function expectUpsideDown(what, name, height)
    local front, cap = mirrored(name, height)
    local boxColour = Scenario.Pixel(screen(front))
    local capColour = Scenario.Pixel(screen(cap))
    check(isRed(boxColour), what .. ": the mirrored box is not red but " .. describe(boxColour))
    check(isGreen(capColour), what .. ": the mirrored cap is not green but " .. describe(capColour))
    local _, boxY = screen(front)
    local _, capY = screen(cap)
    check(capY < boxY, what .. ": the mirrored cap is not below the box")
end

local floorHeight = show.transform:Find("Floor").position.y
Scenario.Screenshot("mirrors_planar.png")
expectUpsideDown("the floor's reflection", "FloorBox", floorHeight)
expectUpsideDown("the pool's reflection", "PoolBox", floorHeight)

-- Full-screen images on a canvas of the UI camera.
local uiCamera = find("BraskManager/UIManager/UICamera"):GetComponent(Engine.Camera)
local board = Engine.GameObject.New("MirrorBoard")
board.layer = 5
local canvas = board:AddComponent(Engine.Canvas)
canvas.renderMode = Engine.RenderMode.ScreenSpaceCamera
canvas.worldCamera = uiCamera
canvas.sortingOrder = 1000
local function fullScreen(name)
    local object = Engine.GameObject.New(name)
    object.layer = 5
    object:SetActive(false)
    local rect = object:AddComponent(Engine.RectTransform)
    rect:SetParent(board.transform, false)
    rect.anchorMin = Engine.Vector2.New(0, 0)
    rect.anchorMax = Engine.Vector2.New(1, 1)
    rect.sizeDelta = Engine.Vector2.New(0, 0)
    return object
end

-- A preview camera a metre to the left draws into a raw image over the screen, with a reflection of the floor of its
-- own, which the render texture drives while the show's reflections are off.
show.transform:Find("FloorReflection").gameObject:SetActive(false)
show.transform:Find("PoolReflection").gameObject:SetActive(false)
local previewObject = show.transform:Find("Preview").gameObject
previewObject:SetActive(true)
local preview = previewObject:GetComponent(Engine.Camera)
preview:CopyFrom(camera)
preview.enabled = false
previewObject.transform.position = camera.transform.position - camera.transform.right
local previewImage = fullScreen("PreviewImage")
previewImage:AddComponent(Engine.RawImage).enabled = false
previewImage:SetActive(true)
local renderTexture = camera.gameObject:AddComponent(MWRenderTexture)
renderTexture:InitRenderTexture(Engine.Screen.width, Engine.Screen.height, preview)
renderTexture:AssignTargetUIImage(previewImage:GetComponent(Engine.RawImage))
Scenario.WaitFrames(3)
Scenario.Screenshot("mirrors_preview.png")
check(previewImage:GetComponent(Engine.RawImage).enabled, "the preview's image is not shown")
do
    local front, cap = mirrored("FloorBox", floorHeight)
    local function seen(position)
        local point = preview:WorldToScreenPoint(position)
        return Scenario.Pixel(point.x, point.y)
    end
    check(isRed(seen(front)), "the preview's reflection shows no red box: " .. describe(seen(front)))
    check(isGreen(seen(cap)), "the preview's reflection shows no green cap: " .. describe(seen(cap)))
end
Engine.Object.Destroy(renderTexture)
Engine.Object.Destroy(previewImage)
previewObject:SetActive(false)
Scenario.WaitFrames(2)

-- The wet ground takes the floor's place, and shows nothing of the mirror until the manager has a role and a picture.
for _, name in ipairs({"Floor", "FloorBox", "FloorCap", "FloorReflection",
                       "Pool", "PoolBox", "PoolCap", "PoolReflection"}) do
    show.transform:Find(name).gameObject:SetActive(false)
end
for _, name in ipairs({"Wet", "WetBox", "WetCap"}) do
    show.transform:Find(name).gameObject:SetActive(true)
end
Scenario.WaitFrames(2)
local manager = show.transform:Find("MirrorManager"):GetComponent(MirrorManager)
check(MirrorManager.Instance == manager, "the show's mirror manager is not the instance")
local red = show.transform:Find("FloorBox"):GetComponent(Engine.MeshRenderer).sharedMaterial
local green = show.transform:Find("FloorCap"):GetComponent(Engine.MeshRenderer).sharedMaterial
local wetFront = mirrored("WetBox", floorHeight)
check(not isRed(Scenario.Pixel(screen(wetFront))), "the wet ground shows a mirror before it has a role")
local role = show.transform:Find("WetRole")
local roleRoot = show.transform:Find("WetRoleRoot")
manager.role = role.gameObject
Scenario.WaitFrames(3)
check(not manager.s_InsideRendering, "a broken role leaves the mirror's guard set")
check(not Engine.Graphics.invertCulling, "a broken role leaves inverted culling on")
local boxColour = Scenario.Pixel(screen(show.transform:Find("WetBox").position - ahead * 0.26))
check(isRed(boxColour), "with a broken role the box itself is drawn " .. describe(boxColour))
roleRoot:SetParent(role:Find("Model"), false)
Scenario.WaitFrames(3)
check(manager.roleRoot == roleRoot, "the mended role's root is not the mirror's")
Scenario.Screenshot("mirrors_wet.png")
expectUpsideDown("the wet ground", "WetBox", floorHeight)

Engine.Object.Destroy(show)
Scenario.WaitFrames(2)

-- The hero's floor mirror: a box that the hero carries on its layer, ahead to one side, over a mirror floor.
local hero = World.hero.transform
local playerLayer = Engine.Layers.NameToLayer("LocalPlayer")
local side = Engine.Vector3.Cross(up, ahead) * 1.5
local function part(name, offset, scale, material)
    local object = Engine.GameObject.CreatePrimitive(Engine.PrimitiveType.Cube)
    object.name = name
    object.layer = playerLayer
    object.transform:SetParent(hero, true)
    object.transform.position = hero.position + side + ahead * 2.5 + offset
    object.transform.localScale = scale
    object:GetComponent(Engine.MeshRenderer).sharedMaterial = material
    return object
end
local carried = part("CarriedBox", up * 0.6, Engine.Vector3.New(0.5, 0.5, 0.5), red)
local carriedCap = part("CarriedCap", up * 0.95, Engine.Vector3.New(0.5, 0.2, 0.5), green)
local floor = Engine.GameObject.CreatePrimitive(Engine.PrimitiveType.Quad)
floor.name = "HeroFloor"
floor.layer = Engine.Layers.NameToLayer("Floor")
floor.transform.position = hero.position + side + ahead * 1.75 + up * 0.35
floor.transform.rotation = Engine.Quaternion.LookRotation(-up, ahead)
floor.transform.localScale = Engine.Vector3.New(2, 3.5, 1)
floor:GetComponent(Engine.MeshRenderer).sharedMaterial = Engine.Material.New(ShaderManager.Find("TR/Scene/MirrorFloor"))
floor:GetComponent(Engine.MeshRenderer).sharedMaterial.color = Engine.Color.New(0, 0, 0, 1)
-- The mirror lies at the height of the hero's foot point, which the floor's surface takes.
local foot = Engine.GameObject.New("centroid")
foot.transform:SetParent(hero, false)
foot.transform.position = hero.position + up * 0.35
-- The grade of this machine may have the switch off.
local settings = Halvar.SRP.CustomGraphicsSettings
local mirrorSwitch = settings.enableMirrorReflection
settings.enableMirrorReflection = true
-- The follower finds the hero through the local player's controller, which the game puts on the hero.
local heroObject = World.hero.transform.gameObject
local controller = heroObject:GetComponent(BraskEngine.PlayerController)
local addedController = not controller
if addedController then
    controller = heroObject:AddComponent(BraskEngine.PlayerController)
end
local follower = Engine.GameObject.New("FloorMirror"):AddComponent(TAMirrorManagerSRP)
Scenario.WaitFrames(3)
Scenario.Screenshot("mirrors_hero.png")
local carriedFront = carried.transform.position - ahead * 0.26
local capFront = carriedCap.transform.position - ahead * 0.26
local footHeight = hero.position.y
local centroid = hero:Find("centroid")
if centroid then
    footHeight = centroid.position.y
end
carriedFront.y = 2 * footHeight - carriedFront.y
capFront.y = 2 * footHeight - capFront.y
check(isRed(Scenario.Pixel(screen(carriedFront))), "the hero's floor mirror does not show the box: "
    .. describe(Scenario.Pixel(screen(carriedFront))))
check(isGreen(Scenario.Pixel(screen(capFront))), "the hero's floor mirror does not show the cap")
settings.enableMirrorReflection = false
Scenario.WaitFrames(2)
check(not isRed(Scenario.Pixel(screen(carriedFront))), "the hero's floor mirror shows with the quality switch off")
settings.enableMirrorReflection = mirrorSwitch
Engine.Object.Destroy(follower.gameObject)
if addedController then
    Engine.Object.Destroy(controller)
end
Engine.Object.Destroy(floor)
Engine.Object.Destroy(carried)
Engine.Object.Destroy(carriedCap)
Engine.Object.Destroy(foot)
Scenario.WaitFrames(2)

local places = {}
for y = 100, 300, 50 do
    for x = 100, 500, 100 do
        places[#places + 1] = {x, y}
    end
end
local function picture()
    local colours = {}
    for i, place in ipairs(places) do
        colours[i] = Scenario.Pixel(place[1], place[2])
    end
    return colours
end
local function near(a, b, tolerance)
    return math.abs(a.r - b.r) <= tolerance and math.abs(a.g - b.g) <= tolerance and math.abs(a.b - b.b) <= tolerance
end

local shots = 0
FUIManager = {onBlurScreenshot = function() shots = shots + 1 end}
local backdropObject = fullScreen("Backdrop")
backdropObject:AddComponent(Engine.RawImage)
local backdrop = backdropObject:AddComponent(MWFetchRenderBuffer)
backdrop.blurRt = Engine.Material.New(ShaderManager.Find("Hidden/MWFetch/Blur"))
backdrop.copyRt = Engine.Material.New(ShaderManager.Find("Hidden/MWFetch/Copy"))
backdrop.copyRTui = Engine.Material.New(ShaderManager.Find("Hidden/MWFetch/UIOverlay"))
backdrop.copyRawimg = Engine.Material.New(ShaderManager.Find("UI/MWFetch/RawImage"))
backdrop.currentPanelIndex = "mirrors"
-- How much the colour changes from pixel to pixel along a row through the hero: a blur lowers it.
local function variation()
    local total, previous = 0, nil
    for x = 250, 390 do
        local colour = Scenario.Pixel(x, 150)
        if previous then
            total = total + math.abs(colour.r - previous.r) + math.abs(colour.g - previous.g)
                + math.abs(colour.b - previous.b)
        end
        previous = colour
    end
    return total
end
local plain = picture()
local sharpness = variation()
for round = 1, 2 do
    backdropObject:SetActive(true)
    Scenario.WaitFrames(3)
    check(shots == round, "the backdrop called Lua " .. shots .. " times after " .. round .. " enables")
    backdropObject:SetActive(false)
    Scenario.WaitFrames(1)
end
backdropObject:SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("mirrors_backdrop.png")
check(MWFetchRenderBuffer.getRenderBuffer() ~= nil, "no fetched backdrop")
-- Upright: the sky above stays above and the ground below, each about its own colour.
local blurred = picture()
local kept = 0
for i, colour in ipairs(blurred) do
    kept = kept + (near(colour, plain[i], 0.2) and 1 or 0)
end
check(kept >= #plain * 0.6, "the backdrop is not the frame's picture, upright: " .. kept .. " of " .. #plain)
local blurredness = variation()
check(blurredness < sharpness * 0.7, string.format("the backdrop is not blurred: %.3f against the frame's %.3f",
    blurredness, sharpness))
Engine.Object.Destroy(backdropObject)
Scenario.WaitFrames(2)

-- A sharp grab, equal to the frame.
local grabObject = fullScreen("Grab")
grabObject:AddComponent(Engine.RawImage).enabled = false
grabObject:AddComponent(MWGrabToRawImg)
local before = picture()
grabObject:SetActive(true)
Scenario.WaitFrames(3)
Scenario.Screenshot("mirrors_grab.png")
local same = 0
for i, colour in ipairs(picture()) do
    same = same + (near(colour, before[i], 0.03) and 1 or 0)
end
check(same >= #before - 1, "the grab differs from the frame at " .. (#before - same) .. " places")
Engine.Object.Destroy(grabObject)
Scenario.WaitFrames(2)

-- Two grab controls, each enable matched by a disable.
local first = Engine.GameObject.New("Grab1"):AddComponent(GrabRTControl)
local second = Engine.GameObject.New("Grab2"):AddComponent(GrabRTControl)
check(settings.enablePPGrabPass, "two grab controls leave the grab pass off")
first.enabled = false
check(settings.enablePPGrabPass, "one grab control left switches the grab pass off")
second.enabled = false
check(not settings.enablePPGrabPass, "the grab pass stays on with both controls off")

-- A model preview holds the shadow distance at 35 and then gives it back.
local distance = Engine.QualitySettings.shadowDistance
local holder = Engine.GameObject.New("Preview"):AddComponent(ModelRTTSettings)
check(Engine.QualitySettings.shadowDistance == 35, "the preview's shadow distance is not 35")
holder.enabled = false
check(Engine.QualitySettings.shadowDistance == distance, "the shadow distance did not come back")

-- An image of alpha 0.5 over black blends as 0.268.
local backing = fullScreen("Black")
backing:AddComponent(Engine.Image).color = Engine.Color.New(0, 0, 0, 1)
backing:SetActive(true)
local veil = fullScreen("Veil")
veil:AddComponent(Engine.Image).color = Engine.Color.New(1, 1, 1, 0.5)
veil:AddComponent(ImageAlphaToLinear)
veil:SetActive(true)
Scenario.WaitFrames(2)
Scenario.Screenshot("mirrors_alpha.png")
local alpha = veil:GetComponent(Engine.Image).color.a
check(math.abs(alpha - 0.268) < 0.001, "the corrected alpha is " .. alpha)
local veiled = Scenario.Pixel(300, 200)
check(math.abs(veiled.r - 0.268) < 0.02, "alpha 0.5 blends as " .. describe(veiled))
Engine.Object.Destroy(board)
Scenario.WaitFrames(2)
