-- A character made before the yard, over two starts with one persistent folder. The first start taps "Create a
-- character" on the login screen: the face editor opens, a preset and a dragged slider reshape the face at once, an
-- undo and a redo take the drag back and forward, the editor's save keeps the result, and the way back leads to the
-- login; entering the yard, the hero wears the saved face. The second start enters the yard directly, and the hero
-- wears the same face without the editor being opened.
local CreateCharacter = require("Logic.CreateCharacter")
local PlayerFaces = require("Logic.PlayerFaces")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local Scene = Scenario.Include("FaceEditorScene.lua")
local Phase = Engine.TouchPhase
local Vector3 = Engine.Vector3
-- What the first start saw at its save, for the second start to compare with.
local EXPECTED = Engine.Application.persistentDataPath .. "/created-face.txt"

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
local function tap(object)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end
local function tapAt(object)
    local p = object.transform.position
    Scenario.Tap(p.x, p.y)
    Scenario.WaitFrames(2)
end
local function drag(object, dx)
    local p = object.transform.position
    Scenario.Touch(0, Phase.Began, p.x, p.y)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Phase.Moved, p.x + dx / 2, p.y)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Phase.Moved, p.x + dx, p.y)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Phase.Ended, p.x + dx, p.y)
    Scenario.WaitFrames(2)
end
-- A bone of a face's skeleton, not the rig's control point of the same name.
local function bone(face, name)
    return Scene.FindDeep(face.transform:Find("Bip001"), name)
end
-- A bone's local position and scale, which the shaping channels change.
local function pose(transform)
    local p, s = transform.localPosition, transform.localScale
    return {p.x, p.y, p.z, s.x, s.y, s.z}
end
local function near(a, b)
    for i = 1, 6 do
        if math.abs(a[i] - b[i]) > 1e-4 then
            return false
        end
    end
    return true
end
local function text(values)
    return ("%.6f %.6f %.6f %.6f %.6f %.6f"):format(unpack(values))
end

-- The mean colour of the few pixels about a point of the face, and how it compares with the face in the editor: the
-- same skin, each channel's share of the colour within a few hundredths of the editor's, with red over green over blue,
-- and at least half as light, for the yard's sun stands behind the hero where he starts. The point is the middle of
-- the face, which the light from the horizon reaches in both places; the chin takes the yard's brown ground. The
-- hero's own head drawn over the worn face, or makeup baked black, gives a browner or a darker one.
local function meanAt(x, y)
    local sum = {0, 0, 0}
    for dx = -4, 4, 4 do
        for dy = -4, 4, 4 do
            local c = Scenario.Pixel(math.floor(x) + dx, math.floor(y) + dy)
            sum = {sum[1] + c.r / 9, sum[2] + c.g / 9, sum[3] + c.b / 9}
        end
    end
    return sum
end
local SHARE_WITHIN = 0.045
local function skinLike(yard, editor)
    local yardSum, editorSum = yard[1] + yard[2] + yard[3], editor[1] + editor[2] + editor[3]
    for i = 1, 3 do
        if math.abs(yard[i] / yardSum - editor[i] / editorSum) > SHARE_WITHIN then
            return false
        end
    end
    return yardSum >= 0.5 * editorSum and yard[1] >= yard[2] and yard[2] >= yard[3]
end
-- The middle of the face, this far above the head bone.
local MID_FACE = Vector3.New(0, 0.1, 0)
local function colourText(c)
    return ("%.2f %.2f %.2f"):format(c[1], c[2], c[3])
end
local EDITOR_FACE = Engine.Application.persistentDataPath .. "/editor-face.txt"

-- The hero's face from in front, by a camera of the scenario's own.
local function closeUp(path)
    local hero = World.hero.transform
    local head = hero:Find(PlayerFaces.HEAD)
    local object = Engine.GameObject.New("CloseUp")
    local camera = object:AddComponent(Engine.Camera)
    camera.depth = 50
    camera.fieldOfView = 30
    camera.nearClipPlane = 0.05
    object.transform.position = head.position + hero.forward * 1.2 + Vector3.New(0, 0.1, 0)
    object.transform:LookAt(head.position)
    Scenario.WaitFrames(3)
    Scenario.Screenshot(path)
    local seen = camera:WorldToScreenPoint(head.position + MID_FACE)
    local face = meanAt(seen.x, seen.y)
    Engine.Object.Destroy(object)
    Scenario.WaitFrames(1)
    return face
end

local function enterYard()
    tap(Scenario.WaitUntil(function() return find(login .. "/LogIn") end, 10))
    tap(Scenario.WaitUntil(function() return find(login .. "/Servers/Content/Item(Clone)") end, 10))
    tap(find(login .. "/Enter"))
    Scenario.WaitUntil(function() return World.hero end, 30)
    Scenario.WaitFrames(20)
end

local loginPanel = Scenario.WaitUntil(function() return find(login) end, 30)
Scenario.WaitFrames(5)
local file = io.open(EXPECTED, "r")
local first = file == nil

if first then
    check(not CreateCharacter.saved(), "a new player has no saved character")
    Scenario.Screenshot("create-login.png")
    tap(find(login .. "/Create"))
    local manager = Scenario.WaitUntil(function() return find("CCManager") end, 20)
    local screens = Scenario.WaitUntil(function()
        local built = manager:GetComponent(CC.CCManager)._constructBuilder
        return built and built._loadPresetUI and built
    end, 20)
    check(not loginPanel.activeSelf, "the login screen makes way for the editor")
    local close = Scenario.WaitUntil(function() return find("FaceEditorCanvas/PanelCharacter/Close") end, 10)
    Scenario.WaitFrames(5)
    Scenario.Screenshot("create-select.png")

    -- The presets: the second widens the eyes.
    tapAt(screens._nextStepBtnSToP)
    local head = CC.OriginModelData.originHeadModel
    local eye = Scene.ItemNamed(screens.builder.shaping, "Morphs_Eye_Core_")
    local eyeBone = bone(head, eye.workingName)
    local rest = pose(eyeBone)
    tapAt(screens._loadPresetUI._presetBtns[2])
    local makeup = screens.builder:GetAllMakeupSliders()[1][1]
    check(eye:GetSliders()[1].value == 6 and makeup.value == 10,
        ("the preset set the eye's first slider and the first makeup layer: %g %g"):format(eye:GetSliders()[1].value,
            makeup.value))
    check(not near(pose(eyeBone), rest), "the preset moved the eye's bone: " .. text(pose(eyeBone)))
    Scenario.Screenshot("create-preset.png")
    local seen = Engine.GameObject.Find("CameraControl/Camera"):GetComponent(Engine.Camera)
        :WorldToScreenPoint(bone(head, "Bip001 Head").position + MID_FACE)
    local editorFace = assert(io.open(EDITOR_FACE, "w"))
    editorFace:write(colourText(meanAt(seen.x, seen.y)))
    editorFace:close()

    -- The morphing screen's shaping tab, which shows its first item: its first channel that may be edited is dragged.
    tapAt(screens._nextStepBtnPToM)
    tapAt(screens._categoryTabs[1])
    local shown = Scene.ShownItem(screens.builder.shaping)
    local slider
    check(shown, "the shaping tab shows an item")
    for _, each in ipairs(shown:GetSliders()) do
        if each.interactable and not slider then
            slider = each
        end
    end
    local shaped = bone(head, shown.workingName)
    local before, atBefore = slider.value, pose(shaped)
    drag(slider, -40)
    local dragged, atDragged = slider.value, pose(shaped)
    check(dragged < before and not near(atDragged, atBefore),
        ("the drag moved %s's slider from %g to %g and its bone"):format(shown:GetName(), before, dragged))
    Scenario.Screenshot("create-shaped.png")
    tapAt(screens._undoBtn)
    check(slider.value == before and near(pose(shaped), atBefore), "the undo took the drag back")
    tapAt(screens._redoBtn)
    check(slider.value == dragged and near(pose(shaped), atDragged), "the redo made it again")

    -- The editor's save appends the result; the way back leads to the login.
    local eyeSaved, shapedSaved = pose(eyeBone), pose(shaped)
    tapAt(screens._saveBtn)
    Scenario.WaitFrames(3)
    check(CreateCharacter.saved(), "the save wrote the result")
    Scenario.Screenshot("create-saved.png")
    local out = assert(io.open(EXPECTED, "w"))
    out:write(eye.workingName .. " " .. text(eyeSaved) .. "\n")
    out:write(shown.workingName .. " " .. text(shapedSaved) .. "\n")
    out:close()
    tap(close)
    Scenario.WaitUntil(function() return loginPanel.activeSelf and not find("CCManager") end, 10)
    check(not CreateCharacter.isOpen(), "the editor closed")
    file = assert(io.open(EXPECTED, "r"))
end

-- Either start: the hero in the yard wears the saved face, which the editor never showed in this start if it is
-- the second.
local opened = CreateCharacter.isOpen()
enterYard()
check(not opened and not find("FaceEditorCanvas"), "the editor is out of the yard")
local face = CreateCharacter.face
check(face and Engine.IsAlive(face), "the hero wears the saved character's face")
local up = face and face.transform.parent
while up and up ~= World.hero.transform do
    up = up.parent
end
check(up, "on his own head")
for line in file:lines() do
    local name, rest = line:match("^(%S+) (.*)$")
    local saved = {}
    for value in rest:gmatch("%S+") do
        saved[#saved + 1] = tonumber(value)
    end
    local worn = bone(face, name)
    check(worn and near(pose(worn), saved),
        ("the hero's %s has the pose %s, as saved: %s"):format(name, worn and text(pose(worn)) or "-", rest))
end
file:close()
-- The makeup is baked into the worn face's diffuse, in place of the low head's own.
local plain = CC.AssetsManager.GetLowModel()
local raw = plain:GetComponent(CC.FaceModelDataLow).skinnedMeshRenderer.material:GetTexture("_Diffuse")
check(face.skinnedMeshRenderer.material:GetTexture("_Diffuse") ~= raw, "the hero's face has its makeup baked")
Engine.Object.Destroy(plain)
-- His body, whose mesh held his own head and hair, stops at his neck (1.44 m; his head reached 1.7 m).
local body = World.hero.object.transform:Find("Body"):GetComponent(Engine.SkinnedMeshRenderer)
local top = body.sharedMesh.bounds.max.y
check(top < 1.5, "the hero's own head is gone from his body, which reaches " .. top .. " m")
local hair = face.transform:GetComponentsInChildren(Engine.SkinnedMeshRenderer)
check(#hair >= 2, "the hero's face has its hair: " .. #hair)
local worn = closeUp(first and "create-yard.png" or "create-yard-again.png")
local edited = {}
for value in assert(io.open(EDITOR_FACE, "r")):read("*a"):gmatch("%S+") do
    edited[#edited + 1] = tonumber(value)
end
local compared = ("the hero's face in the yard, %s, has the colour of the face in the editor, %s"):format(
    colourText(worn), colourText(edited))
print(compared)
check(skinLike(worn, edited), compared)

-- Leaving the yard gives back what the face was baked into, and takes the face with the hero.
local left = face
World.leave()
Scenario.WaitFrames(3)
check(not World.hero and not CreateCharacter.face and not Engine.IsAlive(left), "the face went with the hero")
