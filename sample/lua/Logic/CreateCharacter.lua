-- The character that a player makes before he enters the yard. "Create a character" on the login screen opens the
-- face editor, whose own save button appends the result to its four result files in the persistent folder; closing
-- it returns to the login. Whenever the hero enters the yard with a saved result, the editor is loaded once more out
-- of sight, the last saved result is applied as its presets apply one, and the hero wears a low face baked from the
-- editor's head, with its ear shapes, its eyes and brows, and the chosen hair, on a body without the hero's own head.
-- A player who never saved one keeps the hero's own face.
local Assets = require("Common.Assets")
local Log = require("Common.Log")
local PlayerFaces = require("Logic.PlayerFaces")

local CreateCharacter = {}

local CC = CharacterCustomize
local ResourcesManager = BraskEngine.ResourcesManager
local EDITOR = "FaceEditor"
local CLOSE = "PanelCharacter"  -- The way back to the login, laid over the editor's own screens.
local SAVED = "boneResult.csv"  -- One line a save; the other three result files grow with it.
local BUILT_WITHIN = 300  -- Frames for the editor's start to build its screens and presets.
local HEADLESS = "hero_body"  -- The hero's body without his head and hair, on his skeleton.

local open  -- {refSet, onClosed, panel} while the player edits
local busy = false  -- While the editor is loaded, shown or not.

-- Loads the editor's scene beside the others and calls `ready(screens)` once its start has built the screens and read
-- the presets, or `ready(nil)` when it did not. Out of sight, neither its canvas nor its camera draws.
local function loadEditor(hidden, ready)
    local refSet = BraskEngine.RefSet.New()
    busy = true
    ResourcesManager.LoadSceneAsync(EDITOR, Engine.LoadSceneMode.Additive, refSet, function()
        local canvas = Engine.GameObject.Find("FaceEditorCanvas")
        local manager = Engine.GameObject.Find("CCManager")
        if not canvas or not manager then
            Log.error("The face editor did not load")
            ready(nil, refSet)
            return
        end
        if hidden then
            canvas:GetComponent(Engine.Canvas).enabled = false
            Engine.GameObject.Find("CameraControl/Camera"):GetComponent(Engine.Camera).enabled = false
        end
        local frames = 0
        local function wait()
            frames = frames + 1
            local screens = Engine.IsAlive(manager) and manager:GetComponent(CC.CCManager)._constructBuilder
            local built = screens and screens.builder and screens._loadPresetUI
            if built or frames > BUILT_WITHIN then
                UpdateBeat:Remove(wait)
                if not built then
                    Log.error("The face editor did not build its screens")
                end
                ready(built and screens or nil, refSet)
            end
        end
        UpdateBeat:Add(wait)
    end)
end

local function unloadEditor()
    -- The highlight of a chosen bone is a global keyword; a save turns it off, a close without one does not.
    CC.BaseConstructBuilder.DisableMaskKeywords()
    local scene = Engine.SceneManager.GetSceneByName(EDITOR)
    if scene and scene.isLoaded then
        ResourcesManager.UnloadSceneAsync(EDITOR, function()
            busy = false
            BraskClient.BKUtil.ClearMemory()
        end)
    else
        busy = false
    end
end

--- Whether a result has been saved in this persistent folder.
function CreateCharacter.saved()
    return BraskClient.BKUtil.ReadFile(SAVED):find("[^\r\n]") ~= nil
end

--- Opens the editor over the login screen; `onClosed()` follows its close button.
function CreateCharacter.open(onClosed)
    if busy then
        return false
    end
    open = {onClosed = onClosed}
    loadEditor(false, function()
        -- An editor that never came leaves nothing to close but the way back.
        if not Engine.GameObject.Find("FaceEditorCanvas") then
            CreateCharacter.close()
        end
    end)
    -- The close button goes on the editor's canvas, which is drawn over the login's.
    Assets.instantiate(CLOSE, nil, function(panel)
        local canvas = Engine.GameObject.Find("FaceEditorCanvas")
        if not open or not canvas then
            Engine.Object.Destroy(panel)
            return
        end
        panel.transform:SetParent(canvas.transform, false)
        open.panel = panel
        panel.transform:Find("Close"):GetComponent(Engine.Button).onClick:Add(CreateCharacter.close)
    end)
    return true
end

function CreateCharacter.isOpen()
    return open ~= nil
end

function CreateCharacter.close()
    if not open then
        return
    end
    local closing = open
    open = nil
    unloadEditor()
    Assets.release(CLOSE)
    if closing.onClosed then
        closing.onClosed()
    end
end

-- The last row of the presets, which is the last save, applied as its preset button would.
local function applyLastSave(presets)
    local count = presets._presetCount
    local rows = {presets._bonePresetData, presets._makeupPresetData, presets._hairPresetData,
                  presets._clothPresetData}
    for _, list in ipairs(rows) do
        if not list or #list ~= count then
            Log.error("The saved character's result files do not hold one line a save each")
            return false
        end
    end
    presets:Preset(rows[1][count], rows[2][count], rows[3][count], rows[4][count])
    return true
end

-- The editor's chosen hair moves onto the worn face: its bones on the face's head bone, where they hung on the
-- editor's, and its mesh beside the face.
local function moveHair(hair, low)
    local mesh, bones = hair:GetSelectHairMesh(), hair:GetSelectHairBone()
    local head = low.transform:Find(PlayerFaces.HEAD)
    if not mesh or not bones or not head then
        return
    end
    bones:SetParent(head, false)
    mesh:SetParent(low.transform, false)
    mesh.gameObject:SetActive(true)
    bones.gameObject:SetActive(true)
end

local function bonesByName(transform, found)
    found[transform.name] = transform
    for index = 0, transform.childCount - 1 do
        bonesByName(transform:GetChild(index), found)
    end
    return found
end

-- The low head is a face alone: the editor's eyes, lashes and brows, with the makeup and brow values of their own
-- renderers, move onto the worn face, skinned to its bones of the same names.
local function moveEyes(head, low)
    local face = CC.OriginModelData.skinnedMeshRenderer
    local bones = bonesByName(low.transform:Find("Bip001"), {})
    local mesh = head.transform:GetChild(0)
    for _, renderer in ipairs(mesh.gameObject:GetComponentsInChildren(Engine.SkinnedMeshRenderer, true)) do
        local side = low.transform:Find("Mesh/" .. renderer.transform.parent.name)
        if renderer ~= face and side then
            local worn = {}
            for index, bone in ipairs(renderer.bones) do
                worn[index] = bone and bones[bone.name]
            end
            renderer.bones = worn
            renderer.rootBone = renderer.rootBone and bones[renderer.rootBone.name]
            renderer.transform:SetParent(side, false)
        end
    end
end

-- The ear shapes are the face's last blend shapes; the bake keeps the shapes, the worn face's renderer their weights.
local function copyBlendShapes(from, to)
    local count = from.sharedMesh and from.sharedMesh.blendShapeCount or 0
    if not to.sharedMesh or to.sharedMesh.blendShapeCount ~= count then
        return
    end
    for index = 0, count - 1 do
        to:SetBlendShapeWeight(index, from:GetBlendShapeWeight(index))
    end
end

-- The hero's head and hair are part of his body's mesh, and would cover the worn face: his body takes the mesh of the
-- same body without them, skinned to his own bones of the same names.
local function behead(hero, template)
    local own = hero.transform:Find("Body")
    local renderer = own and own:GetComponent(Engine.SkinnedMeshRenderer)
    local body = template and template.transform:Find("Body")
    local headless = body and body:GetComponent(Engine.SkinnedMeshRenderer)
    if not renderer or not headless then
        Log.error("The hero's body without his head is missing; he keeps his own head over the saved face")
        return false
    end
    local bones = bonesByName(hero.transform:Find("Bip001"), {})
    local worn = {}
    for index, bone in ipairs(headless.bones) do
        worn[index] = bone and bones[bone.name]
    end
    renderer.sharedMesh = headless.sharedMesh
    renderer.bones = worn
    renderer.rootBone = headless.rootBone and bones[headless.rootBone.name] or renderer.rootBone
    return true
end

local function dressFrom(screens, hero)
    if not applyLastSave(screens._loadPresetUI) then
        return nil
    end
    local head = CC.OriginModelData.originHeadModel
    local high = head and head:GetComponent(CC.FaceModelDataHigh)
    local low = PlayerFaces.wear(hero)
    if not high or not low then
        Log.error("The saved character has no face to bake from, or the hero none to wear")
        return nil
    end
    CC.FaceBakeHelp.Instance:Bake(low, high)
    copyBlendShapes(CC.OriginModelData.skinnedMeshRenderer, low.skinnedMeshRenderer)
    moveEyes(head, low)
    for _, field in ipairs(screens.builder.hair.morphFields) do
        for _, item in ipairs(field.morphItems) do
            moveHair(item, low)
        end
    end
    return low
end

--- Dresses `hero` (his object) with the last saved character, then calls `done()`; at once when none was saved.
function CreateCharacter.dress(hero, done)
    CreateCharacter.face = nil
    if not CreateCharacter.saved() then
        done()
        return
    end
    -- An editor that the player has just closed is still on its way out.
    if busy then
        local function later()
            if not busy then
                UpdateBeat:Remove(later)
                CreateCharacter.dress(hero, done)
            end
        end
        UpdateBeat:Add(later)
        return
    end
    loadEditor(true, function(screens)
        if screens and Engine.IsAlive(hero) then
            CreateCharacter.face = dressFrom(screens, hero)
        end
        unloadEditor()
        if not CreateCharacter.face then
            -- A yard left while the editor loaded has taken the hero with it.
            if Engine.IsAlive(hero) then
                done()
            end
            return
        end
        Assets.load(HEADLESS, function(template)
            if not Engine.IsAlive(hero) then
                return
            end
            behead(hero, template)
            Log.info("The hero wears the saved character")
            done()
        end)
    end)
end

--- Gives back the texture baked for the hero's face before he leaves the yard; the face itself goes with him.
function CreateCharacter.undress()
    local face = CreateCharacter.face
    if face and Engine.IsAlive(face) and face.faceBakedRT then
        face:releaseBakeTex(face.faceBakedRT)
        face.faceBakedRT = nil
    end
    if face then
        Assets.release(HEADLESS)
    end
    CreateCharacter.face = nil
end

return CreateCharacter
