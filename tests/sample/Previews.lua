-- The artists' previews and the heat maps: the player reload preview builds its role in "Vudizeze_up", switches to
-- "Vudizeze_down" from its panel, sets parameters and rebuilds; the heat-map window colours quads by overdraw and by
-- level of detail, and gives the picture back; the role preview runs its own Lua state and plays a skill through it;
-- the measuring grid draws its numbered lines.

local check = Scenario.Check
local find = Engine.GameObject.Find
local Assets = require("Common.Assets")
local Tools = MorwenKit.MorwenTools
local Mode = Tools.HeatmapViewMode

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 30)
find("BraskManager/UIManager/ViewNode"):SetActive(false)
local height = Engine.Screen.height

local function near(a, b, tolerance)
    return Engine.Vector3.Distance(a, b) < (tolerance or 1e-3)
end

-- The preview takes the main camera along; it clears to black, so that heat maps add up from zero.
local eye = Engine.GameObject.New("PreviewCamera")
eye.tag = "MainCamera"
local camera = eye:AddComponent(Engine.Camera)
camera.clearFlags = Engine.CameraClearFlags.SolidColor
camera.backgroundColor = Engine.Color.New(0, 0, 0, 1)

local preview
Assets.instantiate("ReloadPreview", nil, function(object) preview = object end)
Scenario.WaitUntil(function() return preview end, 10)
local reload = preview:GetComponent(BraskClient.ReloadSystem)
local data = reload.m_reloadData
Scenario.WaitUntil(function() return data.selectScene == "Vudizeze_up" end, 10)
Scenario.WaitFrames(3)

-- The role stands in the upper scene, with its coat bound to its own bones and the blade in its hand.
local role = reload.m_rootGo
check(role.name == "ReloadRole" and near(role.transform.position, reload.m_upPos), "the role does not stand up there")
local coat = role.transform:Find("hero_coat")
check(coat, "the role has no coat")
local skin = coat:GetComponentInChildren(Engine.SkinnedMeshRenderer)
local bound = 0
for _, bone in ipairs(skin.bones) do
    if bone.root == role.transform and not bone:IsChildOf(coat) then
        bound = bound + 1
    end
end
check(bound == #skin.bones and bound > 0, "the coat's bones are not the role's: " .. bound .. " of " .. #skin.bones)
local blade = reload.m_weaponPoint:Find("ReloadBlade")
check(blade and reload.m_weaponPoint.name == "weaponpoint", "the blade is not at the weapon point")
check(eye:GetComponent(MoveCamera), "no orbit camera on the main camera")
Scenario.Screenshot("reload_up.png")

-- The scene buttons lie below the middle of the screen: "Vudizeze_down" first.
Scenario.Tap(150, height / 2 - 25)
Scenario.WaitUntil(function() return data.selectScene == "Vudizeze_down" end, 10)
Scenario.WaitFrames(3)
check(near(role.transform.position, reload.m_downPos), "the role did not follow to the lower scene")
check(eye:GetComponent(MoveCamera), "the orbit camera was not attached again")

-- A float entry that is no number changes nothing; a number resets the selected trigger first.
local animator = reload.m_animator
local confirm = {258, height - 15}
reload.m_dicField.Speed = "fast"
Scenario.Tap(confirm[1], confirm[2])
Scenario.WaitFrames(2)
check(animator:GetFloat("Speed") == 0, "a word set the speed")
-- The trigger buttons follow the bool's row: "Attack" selects itself, and pressed again lets go.
local attack = {150, height - 148}
Scenario.Tap(attack[1], attack[2])
Scenario.WaitFrames(3)
check(reload.m_selectTrigger == "Attack", "the trigger was not selected: '" .. reload.m_selectTrigger .. "'")
Scenario.Tap(attack[1], attack[2])
Scenario.WaitFrames(3)
check(reload.m_selectTrigger == "", "pressing the selected trigger kept it")
Scenario.Tap(attack[1], attack[2])
Scenario.WaitFrames(3)
check(reload.m_selectTrigger == "Attack", "the trigger was not selected again")
reload.m_dicField.Speed = "1.5"
Scenario.Tap(confirm[1], confirm[2])
Scenario.WaitFrames(2)
check(animator:GetFloat("Speed") == 1.5, "the speed is " .. animator:GetFloat("Speed"))
check(reload.m_selectTrigger == "", "the trigger stayed selected")
Scenario.Screenshot("reload_down.png")

-- A rebuild replaces the role at the same place.
data.isNeedUpdate = true
Scenario.WaitUntil(function() return not data.isNeedUpdate end, 5)
Scenario.WaitFrames(2)
check(not Engine.IsAlive(role), "the old role is still there")
check(near(reload.m_rootGo.transform.position, reload.m_downPos), "the rebuilt role stands elsewhere")

-- Heat maps, on quads that the camera sees against nothing: it looks up at the sky. The preview goes first, so that
-- its panel leaves the window alone.
Engine.Object.Destroy(reload.m_rootGo)
Engine.Object.Destroy(preview)
Scenario.WaitFrames(1)
eye:GetComponent(MoveCamera).enabled = false
eye.transform.position = Engine.Vector3.New(0, 300, 0)
eye.transform.eulerAngles = Engine.Vector3.New(-60, 0, 0)
local shared = Engine.Material.New(Engine.Shader.Find("Engine/Unlit"))
shared.color = Engine.Color.New(0.8, 0.5, 0.2, 1)
local function quad(name, size, distance, sideways)
    local object = Engine.GameObject.CreatePrimitive(Engine.PrimitiveType.Quad)
    object.name = name
    object.transform.rotation = eye.transform.rotation
    object.transform.position = eye.transform.position + eye.transform.forward * distance
        + eye.transform.right * sideways
    object.transform.localScale = Engine.Vector3.New(size, size, 1)
    object:GetComponent(Engine.MeshRenderer).sharedMaterial = shared
    return object
end
local stack = {quad("Layer1", 1.2, 3, 0.6), quad("Layer2", 0.8, 2.9, 0.6), quad("Layer3", 0.4, 2.8, 0.6)}
local function pixelAt(object)
    local point = camera:WorldToScreenPoint(object.transform.position)
    return Scenario.Pixel(math.floor(point.x), math.floor(point.y))
end
local function edgeOf(object, size)
    local point = camera:WorldToScreenPoint(object.transform.position + eye.transform.up * size)
    return Scenario.Pixel(math.floor(point.x), math.floor(point.y))
end
Scenario.WaitFrames(2)
Scenario.Screenshot("heatmap_plain.png")
local plain = {pixelAt(stack[3]), edgeOf(stack[1], 0.5)}
check(math.abs(plain[1].r - plain[2].r) < 0.02, string.format("the quads are not one colour in the normal view: %s %s",
    tostring(plain[1]), tostring(plain[2])))

Tools.HeatmapManager.SRGM_EnableHeatMapInGame()
check(Tools.HeatmapInGame.enable, "the heat-map window is not on")
Tools.HeatmapManager.SwitchHeatMapInGame(Mode.HMVM_OverDraw)
Scenario.WaitFrames(2)
Scenario.Screenshot("heatmap_overdraw.png")
local one, two, three = edgeOf(stack[1], 0.5), edgeOf(stack[2], 0.3), pixelAt(stack[3])
check(one.r > 0.05 and two.r > one.r + 0.05 and three.r > two.r + 0.05,
    string.format("the layers do not grow brighter: %.3f %.3f %.3f", one.r, two.r, three.r))
Tools.HeatmapManager.RestoreAll()
Scenario.WaitFrames(2)
check(shared.shader.name == "Engine/Unlit", "the shared material kept the view's shader")
check(math.abs(pixelAt(stack[3]).r - plain[1].r) < 0.01, "the picture did not come back")

-- Level of detail: one group shows its quad at level 0 (white), another at level 1 (red).
local function grouped(object, level)
    local holder = Engine.GameObject.New("Group" .. level)
    holder:SetActive(false)
    local group = holder:AddComponent(Morwen.LOD.MWLODGroup)
    local renderer = object:GetComponent(Engine.MeshRenderer)
    if level == 0 then
        group.LOD0Renderers = {renderer}
    else
        group.LOD1Renderers = {renderer}
    end
    holder:SetActive(true)
    group:ForceSetLodLevel(level)
    return group
end
local white = quad("Level0", 0.5, 3, -0.3)
local red = quad("Level1", 0.5, 3, 1.6)
grouped(white, 0)
grouped(red, 1)

-- The window's controls, from the top of the screen: the mode button's row below the title strip (and below the
-- legend while the LOD view shows one), the drop-down's entries under it, 20 pixels apart.
local window = Tools.HeatmapInGame.Instance
local function tapWindow(x, fromTop)
    Scenario.Tap(x, height - fromTop)
    Scenario.WaitFrames(4)
end
tapWindow(40, 47)
check(window.IsDropDownOpen and window.DropDownModes[1] == Mode.HMVM_LODColoration, "the drop-down did not open")
tapWindow(150, 67)
check(Tools.HeatmapInGame.GetHeatmap():GetViewModel() == Mode.HMVM_LODColoration, "the drop-down did not switch")
check(not window.IsDropDownOpen, "the drop-down stayed open")
Scenario.Screenshot("heatmap_lod.png")
local w, r = pixelAt(white), pixelAt(red)
check(w.r > 0.95 and w.g > 0.95 and w.b > 0.95, "level 0 is not white")
check(r.r > 0.95 and r.g < 0.05 and r.b < 0.05, "level 1 is not red")

-- With the LOD view active the drop-down lists the other three, in the window's order.
tapWindow(40, 101)
local listed = window.DropDownModes
check(#listed == 3 and listed[1] == Mode.HMVM_None and listed[2] == Mode.HMVM_OverDraw
    and listed[3] == Mode.HMVM_Mipmaps, "the drop-down lists " .. #listed .. " modes")
Scenario.Screenshot("heatmap_dropdown.png")
tapWindow(150, 121)
check(Tools.HeatmapInGame.GetHeatmap():GetViewModel() == Mode.HMVM_None, "\"关闭\" did not switch the view off")
check(math.abs(pixelAt(white).r - plain[1].r) < 0.01 and math.abs(pixelAt(red).g - plain[1].g) < 0.01,
    "the LOD colours stayed")

-- Mip-maps: the white main texture is magnified, so it is read from level 0 and takes its blue.
Tools.HeatmapInGame.Switch(Mode.HMVM_Mipmaps)
Scenario.WaitFrames(2)
Scenario.Screenshot("heatmap_mipmaps.png")
local tinted = pixelAt(stack[3])
check(tinted.b > 0.9 and tinted.r < 0.6 and tinted.g < 0.6,
      "the mip view did not tint level 0 blue: " .. tostring(tinted))
Tools.HeatmapInGame.enable = false
Scenario.WaitFrames(2)
check(not Tools.HeatmapInGame.enable and math.abs(pixelAt(stack[3]).r - plain[1].r) < 0.01, "the mip view stayed")
for _, object in ipairs({white, red, stack[1], stack[2], stack[3]}) do
    Engine.Object.Destroy(object)
end

-- The role preview: its own Lua state makes the role's object, whose skills play there.
local runtimeObject = Engine.GameObject.New("RolePreview")
local looper = runtimeObject:AddComponent(Engine.LuaLooper)
runtimeObject:SetActive(false)
local runtime = runtimeObject:AddComponent(BraskClient.PreviewRuntime)
runtime.m_luaLooper = looper
runtimeObject:SetActive(true)
Scenario.WaitFrames(2)
check(rawget(_G, "CreateLuaObj") == nil and rawget(_G, "PreviewFrames") == nil,
      "the preview's scripts ran in the game's state")
-- Far from any ground the cast misses each frame, and the role stands where it was asked to.
local nowhere = Engine.Vector3.New(5000, 20, 0)
runtime:LoadPrefab("Assets/ArtRes/Roles/PreviewHero.prefab", nowhere, Engine.Quaternion.identity, "Vudizeze_down")
local hero = runtime.go
check(hero and runtime.m_roleCtrl, "the role was not made")
Scenario.WaitFrames(3)
check(not runtime.rayCastSucc and near(hero.transform.position, nowhere), "the role left its place without ground")
runtime.go_pos = Engine.Vector3.New(-729, 20, 69)
Scenario.WaitUntil(function() return runtime.rayCastSucc end, 5)
check(math.abs(hero.transform.position.y - 0.0409) < 1e-3, "the role does not stand on the ground")
local skills = runtime.Skills
check(#skills == 3 and skills[1] == "Slash:1", "the role's skills: " .. #skills)
local names = runtime.AnimationNames
check(#names == 5 and names[1] == "Speed", "the role's animation names")
runtime:PlaySkill("Slash:1")
check(hero.name:find("^PreviewHero:Slash:%d+$") and tonumber(hero.name:match("%d+$")) > 0,
    "the skill did not play in the preview's state: " .. hero.name)
runtime:PlaySkill("Spin")
check(hero.name:find("^PreviewHero:Spin:"), "a skill without a variant did not pass whole")
runtime:LoadPrefab("Assets/ArtRes/Roles/PreviewHero.prefab", Engine.Vector3.New(-729, 20, 69),
    Engine.Quaternion.identity, "Vudizeze_down")
Scenario.WaitFrames(2)
check(not Engine.IsAlive(hero) and runtime.go, "loading again did not replace the role")
Scenario.WaitUntil(function() return runtime.rayCastSucc end, 5)
eye.transform.position = runtime.go.transform.position + Engine.Vector3.New(0, 1.2, 3.5)
eye.transform.eulerAngles = Engine.Vector3.New(8, 180, 0)
Scenario.WaitFrames(2)
Scenario.Screenshot("role_preview.png")
Engine.Object.Destroy(runtimeObject)

-- The measuring grid: red lines a unit apart from the world's origin, numbered in white.
local origin = Engine.Vector3.New(0, 0, 0)
local gridObject = Engine.GameObject.New("ReferScale")
gridObject.transform.position = origin
local grid = gridObject:AddComponent(BraskClient.ReferScale)
grid.xLength = 4
grid.zLength = 150
grid.lineWidth = 0.05
grid:ReDraw()
check(grid.zLength == BraskClient.ReferScale.MaxLength, "a length beyond the largest was not clamped")
grid.zLength = 3
grid:ReDraw()
local work = gridObject.transform:Find("WorkScale")
check(work and work.childCount == 5 + 1 + 4, "the grid has " .. (work and work.childCount or 0) .. " lines")
eye.transform.position = origin + Engine.Vector3.New(2, 5, -1.5)
eye.transform.eulerAngles = Engine.Vector3.New(60, 0, 0)
Scenario.WaitFrames(2)
Scenario.Screenshot("refer_scale.png")
local redSamples, whiteSamples = 0, 0
for x = 0, Engine.Screen.width - 1, 2 do
    for y = 0, height - 1, 2 do
        local c = Scenario.Pixel(x, y)
        if c.r > 0.6 and c.g < 0.3 and c.b < 0.3 then
            redSamples = redSamples + 1
        elseif c.r > 0.6 and c.g > 0.6 and c.b > 0.6 then
            whiteSamples = whiteSamples + 1
        end
    end
end
check(redSamples > 200 and whiteSamples > 20,
      "the grid shows " .. redSamples .. " red and " .. whiteSamples .. " white samples")
Engine.Object.Destroy(gridObject)
