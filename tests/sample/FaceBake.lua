-- The face bakes on the face stage: makeup written into a shaped high face's block is baked into a low face's 1024
-- picture, and the low face drawn from it beside the high face with its live layering looks the same; after the mesh
-- bake the low face keeps that shape with its morph bones back at rest, turns with its head bone and keeps its blend
-- shapes; recycled through the object cache and baked for another face, it shows that one. Then twelve players stand
-- in a row beside the own one: the face baker bakes only the nearest, one request a frame, as many as the grade allows,
-- hands the textures on from the farthest to the new nearest when they move, and takes them all back when they leave.
-- luacheck: read globals KneadFaceConfigLoader KneadFaceQualityController SSSSManager PostProcessing

local Assets = require("Common.Assets")

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local V3 = Engine.Vector3.New
local HEAD = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head"

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
Scenario.WaitUntil(function() return find(login) end, 30)
local viewNode = find("BraskManager/UIManager/ViewNode")
viewNode:SetActive(false)

local stage
Assets.instantiate("FaceStage", nil, function(made) stage = made end)
Scenario.WaitUntil(function() return stage end, 20)
local camera = stage.transform:Find("Camera"):GetComponent(Engine.Camera)
local FACE = Engine.Layers.NameToLayer("Face")
KneadFaceConfigLoader.Load()

local function loaded(name)
    local asset
    Assets.load(name, function(made) asset = made end)
    return Scenario.WaitUntil(function() return asset end, 20)
end
local blush, lip = loaded("makeup_blush"), loaded("makeup_lip")

-- A shaped high face with blush and lips in its block; `side` sets which way its nose and eyes go.
local function highFace(side)
    local model = CC.AssetsManager.GetModel(stage.transform:Find("Left"))
    PerfTuner.SetLayer(model, FACE)
    local data = model:GetComponent(CC.FaceModelDataHigh)
    for _, tool in ipairs(data.boneControlTools) do
        local name = tool.gameObject.name
        if name == "Morphs_Eye_Core_L" then
            tool.transform.localPosition = V3(0.006 * side, 0.006, 0.003)
            tool:ChangeBonePoint(true)
        elseif name == "Morphs_Nose_Core" then
            tool.transform.localPosition = V3(0, -0.01 * side, 0.012 * side)
            tool:ChangeBonePoint(true)
        end
    end
    local block = Engine.MaterialPropertyBlock.New()
    data.skinnedMeshRenderer:GetPropertyBlock(block)
    block:SetTexture("_BlushTex", blush)
    block:SetColor("_Blush_Color", Engine.Color.New(0.9, 0.15, 0.2, 1))
    block:SetFloat("_BlushDensity", 1)
    block:SetTexture("_lipStyleTex", lip)
    block:SetColor("_lipStyle_Color", Engine.Color.New(0.6, 0.05, 0.3, 1))
    block:SetFloat("_lipStyleDensity", 0.9)
    data.skinnedMeshRenderer:SetPropertyBlock(block)
    return model, data
end

local cache = LRUGoCache.New("Faces", 1, false, true)
local function lowFace(parent)
    local made
    cache:GetGameObject("PlayerFace", function(go) made = go end, parent, false, false)
    Scenario.WaitUntil(function() return made end, 20)
    made.transform.localPosition = V3(0, 0, 0)
    PerfTuner.SetLayer(made, FACE)
    return made, made:GetComponent(CC.FaceModelDataLow)
end

local function posed(renderer)
    local mesh = Engine.Mesh.New()
    renderer:BakeMesh(mesh)
    return mesh.vertices
end
local function distance(a, b)
    return (a - b).magnitude
end
-- A fresh low face with the morph bones posed as the high face's, unbaked: the shape that a bake must keep.
local function reference(highData)
    local model = CC.AssetsManager.GetLowModel()
    local data = model:GetComponent(CC.FaceModelDataLow)
    local poses = {}
    for _, bone in ipairs(highData.skinnedMeshRenderer.bones) do
        poses[bone.name] = bone
    end
    for _, bone in ipairs(data.skinnedMeshRenderer.bones) do
        local from = poses[bone.name]
        if from and bone.name:sub(1, 6) == "Morphs" then
            bone.localPosition, bone.localRotation, bone.localScale = from.localPosition, from.localRotation,
                from.localScale
        end
    end
    local vertices = posed(data.skinnedMeshRenderer)
    Engine.Object.Destroy(model)
    return vertices
end

local high, highData = highFace(1)
local low, lowData = lowFace(stage.transform:Find("Right"))
local lowRenderer = lowData.skinnedMeshRenderer
local rest, before = {}, posed(lowRenderer)
for _, bone in ipairs(lowRenderer.bones) do
    if bone.name:sub(1, 6) == "Morphs" then
        rest[#rest + 1] = {bone, bone.localPosition, bone.localRotation, bone.localScale}
    end
end
local function screen(model, path)
    local point = model.transform:Find(HEAD .. "/" .. path).position
    local at = camera:WorldToScreenPoint(point + V3(0, 0, 0.012))
    return math.floor(at.x), math.floor(at.y)
end
local function pixel(model, path)
    return Scenario.Pixel(screen(model, path))
end
local function near(a, b, limit)
    return math.abs(a.r - b.r) < limit and math.abs(a.g - b.g) < limit and math.abs(a.b - b.b) < limit
end
Scenario.WaitFrames(2)
local cheek = "Morphs_All_Core/Morphs_Cheek_R"
local bare = pixel(low, cheek)

-- Both bakes at once: the picture first, then the mesh.
lowData.faceBakedRT = Engine.RenderTexture.GetTemporary(1024, 1024, 0)
CC.FaceBakeHelp.Instance:Bake(lowData, highData)
local baked = lowData.faceBakedRT
check(baked and baked.width == 1024 and baked.height == 1024, "the face is baked into a 1024 picture")
check(lowRenderer.material:GetTexture("_Diffuse") == baked, "the low face reads its diffuse from the bake")
check(CC.FaceBakeHelp.Instance.makeUps.BlushDensity == 1, "the bake reads the makeup back for the scripts")
Scenario.WaitFrames(2)
local live, fromBake = pixel(high, cheek), pixel(low, cheek)
check(not near(bare, live, 0.1), ("the blush shows live: %s against %s"):format(tostring(live), tostring(bare)))
check(near(live, fromBake, 0.06), ("the baked cheek %s matches the live one %s"):format(tostring(fromBake),
                                                                                     tostring(live)))
local lips = "Morphs_All_Core/Morphs_UpLip_Mid"
check(near(pixel(high, lips), pixel(low, lips), 0.06), "the baked lips match the live ones")
Scenario.Screenshot("face-baked.png")

-- A baker component on the high face keeps a baked copy of its makeup: the face shows it once the makeup has been still
-- for 0.3 s, and its live layering again while the makeup changes.
local highRenderer = highData.skinnedMeshRenderer
highRenderer.gameObject:AddComponent(CC.KneadFaceTextureBaker)
local highMaterial = highRenderer.materials[1]
local function usesBake()
    return highMaterial:IsKeywordEnabled("_USING_BAKED_TEX")
end
check(usesBake() and highMaterial:GetTexture("_BakedMainTex"), "the baker bakes as it starts")
-- Its first look at the block finds the makeup new, so it shows the layering for 0.3 s and bakes again.
Scenario.WaitSeconds(0.45)
check(usesBake(), "the baker bakes again once the makeup is still")
check(near(pixel(high, cheek), live, 0.03), "the baked copy looks as the live layering did")
local block = Engine.MaterialPropertyBlock.New()
highRenderer:GetPropertyBlock(block)
block:SetFloat("_BlushDensity", 0.4)
highRenderer:SetPropertyBlock(block)
Scenario.WaitFrames(2)
check(not usesBake(), "a change shows the live layering")
local paler = pixel(high, cheek)
check(not near(paler, live, 0.05), "the lighter blush shows at once")
Scenario.WaitSeconds(0.45)
check(usesBake() and near(pixel(high, cheek), paler, 0.03), "0.3 s after the change the face is baked again")
block:SetFloat("_BlushDensity", 1)
highRenderer:SetPropertyBlock(block)
Scenario.WaitSeconds(0.45)

-- Turning the texture baker off shows the live layering until it is on and the makeup changes again.
CC.FaceBakeHelp.ToggleTextureBaker(false)
check(not usesBake() and not CC.FaceBakeHelp.isUseTextureBaker, "with the baker off the face is layered live")
CC.FaceBakeHelp.ToggleTextureBaker(true)

-- The makeup bake: the record read from the block, drawn over the face's skin texture, layer by layer.
local makeup = CC.FaceMakeup.New()
makeup:SetData(highRenderer)
local skinTexture = highMaterial:GetTexture("_MainTex")
local drawn = CC.FaceBakeHelp.Instance:BakeTexture(nil, makeup, skinTexture)
check(drawn and drawn.width == skinTexture.width and drawn.height == skinTexture.height,
      "the makeup bake draws into a texture of the skin's size")
check(CC.FaceBakeHelp.Instance.makeUps == makeup, "the makeup bake keeps its record")
Engine.RenderTexture.ReleaseTemporary(drawn)

-- The shape is in the mesh now: the morph bones back at rest change nothing, and the low face is the high one's.
local shaped = posed(lowRenderer)
local moved, most = 1, 0
for i = 1, #shaped do
    local by = distance(shaped[i], before[i])
    if by > most then
        moved, most = i, by
    end
end
check(most > 0.004, "the bake moved the face by " .. most)
for _, bone in ipairs(rest) do
    bone[1].localPosition, bone[1].localRotation, bone[1].localScale = bone[2], bone[3], bone[4]
end
check(distance(posed(lowRenderer)[moved], shaped[moved]) < 1e-5, "the shape stays with the morph bones at rest")
check(distance(reference(highData)[moved], shaped[moved]) < 1e-4, "the low face has the high one's shape")
for _, bone in ipairs(lowRenderer.bones) do
    check(bone.name:sub(1, 6) ~= "Morphs" or #bone.name == 6, "no morph bone is left in the skin: " .. bone.name)
end

-- The head bone still turns the face.
local head = low.transform:Find(HEAD)
local pivot, turn = head.position, Engine.Quaternion.AngleAxis(25, Engine.Vector3.up)
local world = lowRenderer.transform:TransformPoint(shaped[moved])
head.rotation = turn * head.rotation
local turned = lowRenderer.transform:TransformPoint(posed(lowRenderer)[moved])
check(distance(turned, pivot + turn * (world - pivot)) < 1e-4, "the face turns with the head bone")
head.rotation = Engine.Quaternion.Inverse(turn) * head.rotation

-- The blend shapes came through: the smile moves the mouth as it did before the bake.
local mesh = lowRenderer.sharedMesh
check(mesh.blendShapeCount == 3 and mesh:GetBlendShapeName(0) == "Smile", "the baked mesh keeps its blend shapes")
lowRenderer:SetBlendShapeWeight(0, 100)
local smiling = posed(lowRenderer)
lowRenderer:SetBlendShapeWeight(0, 0)
local widest = 0
for i = 1, #smiling do
    widest = math.max(widest, distance(smiling[i], shaped[i]))
end
check(widest > 0.002, "the smile still moves the face, by " .. widest)

-- Recycled through the cache and baked for another face, the same low model shows that one.
Engine.Object.Destroy(high)
cache:RecycleGameObject(low)
local again, againData = lowFace(stage.transform:Find("Right"))
check(again == low, "the cache hands the same low model out again")
check(againData.skinnedMeshRenderer.sharedMesh ~= mesh, "the recycled face has its first mesh back")
local other, otherData = highFace(-1)
Scenario.WaitFrames(1)
againData.faceBakedRT = baked
CC.FaceBakeHelp.Instance:Bake(againData, otherData)
local reshaped = posed(againData.skinnedMeshRenderer)
check(distance(reshaped[moved], reference(otherData)[moved]) < 1e-4, "it wears the new face")
check(distance(reshaped[moved], shaped[moved]) > 0.004, "and not the last wearer's")
Scenario.WaitFrames(2)
Scenario.Screenshot("face-recycled.png")
Engine.Object.Destroy(other)
cache:RecycleGameObject(again)

-- Twelve players in a row beside the own one, nearest first, each with a low face from the cache.
local row = Engine.GameObject.New("Players")
row.transform:SetParent(stage.transform, false)
row.transform.localPosition = V3(0, 0, -2.4)
camera.transform.localPosition = V3(0, 1.5, 2.4)
camera.fieldOfView = 40
local own = Engine.GameObject.New("Own")
own.transform:SetParent(row.transform, false)
own.transform.localPosition = V3(-1.7, 0, 0)
local players, byId = {}, {}
-- One shaped high face serves every player; it bakes out of sight.
local sharedModel, sharedHigh = highFace(1)
sharedModel:SetActive(false)
local requests = {}

local manager = BraskClient.AOIManager.instance
check(manager, "the area-of-interest manager comes from its template")
local baker = manager.kneadFaceBaker
baker.luaPrepareBakeDataCallback = function(id)
    requests[#requests + 1] = {id = tostring(id), frame = Engine.Time.frameCount}
    baker:SetBakeData(id, byId[tostring(id)].data, sharedHigh)
end
for i = 1, 12 do
    local object = Engine.GameObject.New("Player" .. i)
    object.transform:SetParent(row.transform, false)
    object.transform.localPosition = V3(-1.7 + 0.28 * i, 0, 0)
    local face, data = lowFace(object.transform)
    face.transform.localEulerAngles = V3(0, 0, 0)
    local player = {id = Engine.Int64.New(1000 + i), object = object, face = face, data = data,
                    raw = data.skinnedMeshRenderer.material:GetTexture("_Diffuse")}
    players[i], byId[tostring(player.id)] = player, player
    manager:OnPlayerEnter(player.id, object.transform)
end

local function bakedOnes()
    local textures, count, list = {}, 0, {}
    for i, player in ipairs(players) do
        local texture = player.data.skinnedMeshRenderer.material:GetTexture("_Diffuse")
        if texture ~= player.raw then
            list[#list + 1] = i
            if not textures[texture] then
                textures[texture], count = true, count + 1
            end
        end
    end
    return list, count, textures
end
local function waitBakes(count)
    Scenario.WaitUntil(function() return #bakedOnes() == count end, 10)
    Scenario.WaitFrames(15)
end

Grade.instance.gradeLevelInt = 5
manager:OnEnterLevel()
manager:SetPlayer(Engine.Int64.New(1), own.transform)
waitBakes(5)
local list, count = bakedOnes()
check(#list == 5 and list[1] == 1 and list[5] == 5 and count == 5, "grade Five bakes the five nearest")
for i = 2, #requests do
    check(requests[i].frame > requests[i - 1].frame, "one request a frame")
end
local first = players[1].data.skinnedMeshRenderer.material:GetTexture("_Diffuse")
baker:SetBakeData(players[1].id, players[1].data, sharedHigh)
check(players[1].data.skinnedMeshRenderer.material:GetTexture("_Diffuse") == first and select(2, bakedOnes()) == 5,
      "baking a player again adds no texture")
Scenario.Screenshot("face-players.png")

-- The own player walks to the other end: the textures go from the farthest to the new nearest.
local _, _, bakedBefore = bakedOnes()
own.transform.localPosition = V3(1.9, 0, 0)
Scenario.WaitUntil(function()
    local now = bakedOnes()
    return #now == 5 and now[1] == 8
end, 10)
local after, afterCount, textures = bakedOnes()
check(after[1] == 8 and after[5] == 12 and afterCount == 5, "the five nearest at the other end are baked")
for texture in pairs(textures) do
    check(bakedBefore[texture], "each texture was handed on, none made")
end

-- On grade One only two.
Grade.instance.gradeLevelInt = 1
manager:OnEnterLevel()
own.transform.localPosition = V3(-1.7, 0, 0)
Scenario.WaitUntil(function()
    local now = bakedOnes()
    return now[1] == 1 and now[2] == 2
end, 10)
Scenario.WaitFrames(15)
check(#bakedOnes() >= 2 and bakedOnes()[1] == 1 and bakedOnes()[2] == 2, "grade One bakes the two nearest")

-- All leave: every face has its first diffuse back, and a newcomer gets a texture from the pool.
for _, player in ipairs(players) do
    manager:OnPlayerLeave(player.id, player.object.transform)
end
check(#bakedOnes() == 0, "every texture is back with the baker")
manager:OnPlayerEnter(players[1].id, players[1].object.transform)
waitBakes(1)
local newcomer = players[1].data.skinnedMeshRenderer.material:GetTexture("_Diffuse")
check(before[newcomer] or textures[newcomer], "the newcomer's texture comes from the pool")
manager:OnPlayerLeave(players[1].id, players[1].object.transform)
manager:OnLevelLevel()
baker.luaPrepareBakeDataCallback = nil
Grade.instance.gradeLevelInt = 5

-- The face's render quality follows the grade where the quality controller stands.
local quality
Assets.instantiate("FaceQualityStage", stage.transform, function(made) quality = made end)
Scenario.WaitUntil(function() return quality end, 20)
Scenario.WaitFrames(2)
local controller = KneadFaceQualityController.instance
check(controller and controller.qualityLevel == 5, "the controller follows grade Five")
local settings = Halvar.SRP.CustomGraphicsSettings
check(SSSSManager.instance.enabled and settings.shadowMapResolution == 2048, "grade Five scatters, with a 2048 map")
check(Engine.Shader.IsKeywordEnabled("_ADD_SECOND_DIRLIGHT"), "grade Five lights the face twice")
-- A red second light from the camera's side shows on the faces only while the keyword is on.
Engine.Shader.SetGlobalVector("_SecondDirLight", Engine.Vector4.New(0, 0, -1, 0))
Engine.Shader.SetGlobalColor("_SecondLightColor", Engine.Color.New(1, 0, 0, 1))
Engine.Shader.SetGlobalFloat("_SecondLightIndensity", 1.5)
local faceAt = camera:WorldToScreenPoint(players[9].face.transform:Find(HEAD).position + V3(0, 0, 0.1))
local function facePixel()
    Scenario.WaitFrames(2)
    return Scenario.Pixel(math.floor(faceAt.x), math.floor(faceAt.y))
end
local twice = facePixel()
Scenario.Screenshot("face-grade-five.png")
local volume = quality.transform:Find("Post"):GetComponent(PostProcessing.PostProcessVolume)
local effects = #volume.sharedProfile.settings
check(effects > 0, "the volume's profile has its effects")
Grade.instance.gradeLevelInt = 1
local once = facePixel()
check(twice.r > once.r + 0.1 and math.abs(twice.g - once.g) < 0.05,
      ("the red second light goes on grade One: %s to %s"):format(tostring(twice), tostring(once)))
Scenario.Screenshot("face-grade-one.png")
check(not SSSSManager.instance.enabled and settings.shadowMapResolution == 512, "grade One does not scatter")
check(not Engine.Shader.IsKeywordEnabled("_ADD_SECOND_DIRLIGHT"), "grade One has one light")
local secondShadow = quality.transform:Find("SecondShadow"):GetComponent(Halvar.SRP.MWExtraShadowMapCreator)
check(not secondShadow.enabled, "grade One has no second shadow")
check(#volume.profile.settings == 0 and #volume.sharedProfile.settings == effects,
      "grade One empties the volume's own copy and leaves the shared profile whole")
Grade.instance.gradeLevelInt = 5
Engine.Object.Destroy(quality)

-- In the yard the others wear low faces, and the nearest of them get baked ones.
local World = require("Logic.World")
local PlayerFaces = require("Logic.PlayerFaces")
Engine.Object.Destroy(stage)
cache:Destroy()
viewNode:SetActive(true)
Scenario.Include("EnterYard.lua")
local wearer = Scenario.WaitUntil(function()
    for _, object in ipairs(Engine.Object.FindObjectsOfType(CC.FaceModelDataLow)) do
        if object.transform.parent and object.transform.parent.name == "Bip001 Head" then
            return object
        end
    end
end, 30)
-- The hero steps up to him, face to face.
local heroTransform = World.hero.object.transform
local his = wearer.transform.parent.parent.parent.parent.parent.parent.parent
heroTransform.position = his.position + his.forward * 1.6
heroTransform.rotation = Engine.Quaternion.LookRotation(his.position - heroTransform.position, Engine.Vector3.up)
local bakedFace = Scenario.WaitUntil(function() return PlayerFaces.baked()[1] end, 10)
check(bakedFace.skinnedMeshRenderer.material:GetTexture("_Diffuse").width == manager.kneadFaceBaker.mainTexSize,
      "a player near the hero wears a face baked for him")
Scenario.WaitFrames(10)
Scenario.Screenshot("face-in-play.png")
-- A close look at the face he wears, from a camera of its own just before it.
local closeUp = Engine.GameObject.New("CloseUp")
local lens = closeUp:AddComponent(Engine.Camera)
lens.depth, lens.fieldOfView, lens.nearClipPlane = 50, 30, 0.05
local hisHead = bakedFace.transform:Find(HEAD)
local facing = hisHead.forward
closeUp.transform.position = hisHead.position + facing * 1.2 + V3(0, 0.05, 0)
closeUp.transform.rotation = Engine.Quaternion.LookRotation(facing * -1, Engine.Vector3.up)
Scenario.WaitFrames(1)
Scenario.Screenshot("face-in-play-close.png")
Engine.Object.Destroy(closeUp)

-- The yard's post effects change the picture on grade Five, and none is left on grade One.
local places = {}
for y = 60, 300, 40 do
    for x = 60, 580, 65 do
        places[#places + 1] = {x, y}
    end
end
check(Engine.Camera.main:GetComponent(PostProcessing.PostProcessLayer), "the yard's camera draws post effects")
-- The share of the places whose colour the post volumes change: the picture is taken with them, without them and
-- with them again. A player walking past changes a place by himself, so a place that is not the same in both pictures
-- with the volumes is left out.
local function postChange()
    local volumes = Engine.Object.FindObjectsOfType(PostProcessing.PostProcessVolume)
    local function picture()
        Scenario.WaitFrames(3)
        local colours = {}
        for i, place in ipairs(places) do
            colours[i] = Scenario.Pixel(place[1], place[2])
        end
        return colours
    end
    local function enable(on)
        for _, each in ipairs(volumes) do
            each.enabled = on
        end
    end
    local with = picture()
    enable(false)
    local without = picture()
    enable(true)
    local withAgain = picture()
    local changed, steady = 0, 0
    for i in ipairs(places) do
        if near(with[i], withAgain[i], 0.03) then
            steady = steady + 1
            if not near(with[i], without[i], 0.03) then
                changed = changed + 1
            end
        end
    end
    check(steady > #places / 2, "most of the yard moves between two pictures")
    return changed / steady
end
Assets.instantiate("FaceQualityStage", nil, function(made) quality = made end)
Scenario.WaitUntil(function() return Engine.IsAlive(quality) end, 20)
local onFive = postChange()
check(onFive > 0.5, "on grade Five the post effects change the yard, at a share of " .. onFive)
Grade.instance.gradeLevelInt = 1
local onOne = postChange()
check(onOne < 0.1, "on grade One the post effects are gone, leaving a share of " .. onOne)
Scenario.Screenshot("face-yard-grade-one.png")
local volumes = Engine.Object.FindObjectsOfType(PostProcessing.PostProcessVolume)
check(#volumes >= 2, "the yard's volume and the stage's")
for _, yardVolume in ipairs(volumes) do
    check(#yardVolume.profile.settings == 0 and #yardVolume.sharedProfile.settings > 0,
          "grade One empties each volume's own profile, and the shared one keeps its effects")
end
Grade.instance.gradeLevelInt = 5
