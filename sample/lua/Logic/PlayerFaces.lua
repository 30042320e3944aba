-- The faces of the other players nearest the hero. Each other player wears a low face on his head bone in place of his
-- own; the area-of-interest manager asks for the nearest ones, one a frame, and each is baked from a high head shaped
-- after his id, which stays out of sight. The faces go with the copies of the object cache, which puts back their
-- first mesh when it takes a copy back.
-- luacheck: read globals KneadFaceConfigLoader BraskClient
local PlayerFaces = {}

local CC = CharacterCustomize
local Vector3, Quaternion = Engine.Vector3, Engine.Quaternion
local HEAD = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head"
PlayerFaces.HEAD = HEAD
-- The control points that make one player's face differ from another's, and how far each may move.
local SHAPED = {Morphs_Nose_Core = Vector3.New(0, 0.008, 0.01), Morphs_Eye_Core_L = Vector3.New(0.005, 0.005, 0.003),
                Morphs_Cheek_L = Vector3.New(0.006, 0.004, 0.006)}

local manager, baker
local high, highData  -- The hidden high head that every bake is drawn from.
-- The manager counts players by number; a wanderer's id, "w3", is no number, so such an id gets a negative one.
local numbers, named = {}, {}
local lastNamed = 0
local worn = {}  -- id text -> {low = the FaceModelDataLow that he wears, raw = its diffuse before any bake}

local function number(id)
    local found = numbers[id]
    if not found then
        found = tonumber(id)
        if not found or found ~= math.floor(found) then
            lastNamed = lastNamed - 1
            found = lastNamed
        end
        numbers[id], named[tostring(found)] = found, id
    end
    return Engine.Int64.New(found)
end

-- A number in [-1, 1) from an id and a salt, the same on every run.
local function spread(id, salt)
    local value = (tonumber(id) or 0) * 7919 + salt * 104729
    return (value % 2000) / 1000 - 1
end

local function shape(id)
    for _, tool in ipairs(highData.boneControlTools) do
        local reach = SHAPED[tool.gameObject.name]
        if reach then
            local salt = #tool.gameObject.name
            tool.transform.localPosition = Vector3.New(reach.x * spread(id, salt), reach.y * spread(id, salt + 1),
                                                       reach.z * spread(id, salt + 2))
            tool:ChangeBonePoint(true)
        end
    end
end

local function prepare(id, _)
    local text = named[tostring(id)]
    local face = text and worn[text]
    local low = face and face.low
    if not low or not Engine.IsAlive(low) or not highData then
        return
    end
    shape(tostring(id))
    baker:SetBakeData(id, low, highData)
end

--- Puts a low face on the copy's head bone, with the face's own head bone where his is, and hides his own face.
function PlayerFaces.wear(object)
    local head = object.transform:Find(HEAD)
    local face = head and head:Find("PlayerFace")
    if face then
        return face:GetComponent(CC.FaceModelDataLow)
    end
    if not head then
        return nil
    end
    local made = CC.AssetsManager.GetLowModel()
    if not made then
        return nil
    end
    made.name = "PlayerFace"
    made.transform:SetParent(head, false)
    local ownHead = made.transform:Find(HEAD)
    local turn = Quaternion.Inverse(Quaternion.Inverse(head.rotation) * ownHead.rotation)
    local offset = head:InverseTransformPoint(ownHead.position)
    made.transform.localRotation = turn
    made.transform.localPosition = Vector3.New(0, 0, 0) - turn * offset
    local own = object.transform:Find("Face")
    local renderer = own and own:GetComponent(Engine.SkinnedMeshRenderer)
    if renderer then
        renderer.enabled = false
    end
    return made:GetComponent(CC.FaceModelDataLow)
end

--- Starts baking the faces of those nearest `hero` (a transform), the own player `ownId`.
function PlayerFaces.start(ownId, hero)
    manager = BraskClient.AOIManager.instance
    if not manager then
        return
    end
    KneadFaceConfigLoader.Load()
    high = CC.AssetsManager.GetModel(nil)
    highData = high and high:GetComponent(CC.FaceModelDataHigh)
    if high then
        high:SetActive(false)
    end
    baker = manager.kneadFaceBaker
    baker.luaPrepareBakeDataCallback = prepare
    manager:OnEnterLevel()
    manager:SetPlayer(number(ownId or "0"), hero)
end

--- A copy has come for the player `id`: he wears a low face, and the manager knows him.
function PlayerFaces.enter(id, object)
    if not manager then
        return
    end
    local low = PlayerFaces.wear(object)
    if low then
        worn[id] = {low = low, raw = low.skinnedMeshRenderer.material:GetTexture("_Diffuse")}
        manager:OnPlayerEnter(number(id), object.transform)
    end
end

-- Also for a copy that is gone already, so that the texture baked for him goes back to the pool.
function PlayerFaces.leave(id, object)
    if manager and worn[id] then
        worn[id] = nil
        manager:OnPlayerLeave(number(id), Engine.IsAlive(object) and object.transform or nil)
    end
end

function PlayerFaces.stop()
    if not manager then
        return
    end
    manager:OnLevelLevel()
    baker.luaPrepareBakeDataCallback = nil
    if Engine.IsAlive(high) then
        Engine.Object.Destroy(high)
    end
    manager, baker, high, highData, worn = nil, nil, nil, nil, {}
end

--- The low faces that the others wear with a face baked for them.
function PlayerFaces.baked()
    local list = {}
    for _, face in pairs(worn) do
        local material = Engine.IsAlive(face.low) and face.low.skinnedMeshRenderer.material
        if material and material:GetTexture("_Diffuse") ~= face.raw then
            list[#list + 1] = face.low
        end
    end
    return list
end

return PlayerFaces
