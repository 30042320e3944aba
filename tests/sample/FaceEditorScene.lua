-- The face editor's scene as its scenarios open it: `Scenario.Include("FaceEditorScene.lua")` returns these steps.

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize

local Scene = {}

--- Waits for the login screen, hides its views and loads the editor's scene over it; returns two frames after the
--- load, when the editor's start has run.
function Scene.Open()
    local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
    Scenario.WaitUntil(function() return find(login) end, 30)
    find("BraskManager/UIManager/ViewNode"):SetActive(false)
    local loaded = false
    BraskEngine.ResourcesManager.LoadSceneAsync("FaceEditor", Engine.LoadSceneMode.Additive,
        BraskEngine.RefSet.New(), function() loaded = true end)
    Scenario.WaitUntil(function() return loaded end, 30)
    Scenario.WaitFrames(2)
end

--- Sets the screens that the editor's start built aside, with the character that they chose, so that a scenario can
--- build its own; returns their builder.
function Scene.SetOwnScreensAside()
    local screens = find("CCManager"):GetComponent(CC.CCManager)._constructBuilder
    screens._selectUI:SetActive(false)
    screens._characterData:DisableCharacter()
    return screens
end

--- The transform named `name` at or below `transform`, at any depth.
function Scene.FindDeep(transform, name)
    if transform.name == name then
        return transform
    end
    for i = 0, transform.childCount - 1 do
        local found = Scene.FindDeep(transform:GetChild(i), name)
        if found then
            return found
        end
    end
end

--- The last item of a category of the editor (its shaping, makeup or hair), across its fields, for which `wanted`
--- is true.
function Scene.ItemWhere(category, wanted)
    local found
    for _, field in ipairs(category.morphFields) do
        for _, item in ipairs(field.morphItems) do
            if wanted(item) then
                found = item
            end
        end
    end
    return found
end

--- The item of a category named `name`.
function Scene.ItemNamed(category, name)
    return Scene.ItemWhere(category, function(item) return item:GetName() == name end)
end

--- The item whose controls the category's tab shows.
function Scene.ShownItem(category)
    return Scene.ItemWhere(category, function(item) return item._controlObj and item._controlObj.activeInHierarchy end)
end

--- A tap where an object of the canvas stands, and two frames for the event system to pass it on.
function Scene.Tap(object)
    local p = object.transform.position
    Scenario.Tap(p.x, p.y)
    Scenario.WaitFrames(2)
end

--- A press where an object of the canvas stands, moved by `dx` pixels to the right in two steps, and let go there.
function Scene.Drag(object, dx)
    local p = object.transform.position
    Scenario.Touch(0, Engine.TouchPhase.Began, p.x, p.y)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Engine.TouchPhase.Moved, p.x + dx / 2, p.y)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Engine.TouchPhase.Moved, p.x + dx, p.y)
    Scenario.WaitFrames(1)
    Scenario.Touch(0, Engine.TouchPhase.Ended, p.x + dx, p.y)
    Scenario.WaitFrames(2)
end

--- The editor camera's rig, set up on a model: `pivot` as its head and the face's landmarks found under `head`.
--- Returns the rig and the camera that it drives.
function Scene.RigOn(pivot, head)
    local rigObject = find("CameraControl")
    local rig = rigObject:GetComponent(CC.CameraControl)
    rig.head = pivot
    rig.morphRoot = Scene.FindDeep(head, "Morphs_All_Core")
    rig.rightEye = Scene.FindDeep(head, "Jnt_Eye_R")
    rig.nose = Scene.FindDeep(head, "Morphs_Nose_Core")
    rig.mouth = Scene.FindDeep(head, "Morphs_UpLip_Mid")
    check(rig.morphRoot and rig.rightEye and rig.nose and rig.mouth, "the face's landmarks are found")
    rig:Init()
    return rig, rigObject.transform:GetChild(0):GetComponent(Engine.Camera)
end

return Scene
