-- The yard's camera: the client's player camera rig follows the hero, keeps out of walls and eases its turns and its
-- zoom. The client reads no input for it here, so this feeds it: Q and E or a right-button drag turn it, and the
-- mouse wheel zooms. Q and E typed into the chat are letters, not turns.
local Hud = require("Logic.Hud")

local CameraRig = {}
CameraRig.__index = CameraRig

local Input, KeyCode = Engine.Input, Engine.KeyCode

local TURN = 120  -- Degrees a second, by the keys.
local DRAG_TURN = 0.3  -- Degrees a pixel.

local hero  -- The transform that the rig follows.

-- The rig asks these of the game each frame, as it would of the game's units; it looks at a point above the feet.
UnitManager = {}

function UnitManager.getLocalPlayerPos()
    return hero and Engine.IsAlive(hero) and hero.position or Engine.Vector3.zero
end

function UnitManager.getLocalPlayerAngle()
    return hero and Engine.IsAlive(hero) and hero.eulerAngles.y or 0
end

--- Binds the scene's rig to `target`, a transform, and starts taking the player's turns and zoom.
function CameraRig.new(target)
    hero = target
    local rig = Engine.GameObject.Find("CameraRig"):GetComponent(BraskEngine.PlayerCameraController)
    local zoom = Engine.GameObject.Find("Img_ZoomScene"):GetComponent(BraskEngine.BaseCameraZoom)
    local self = setmetatable({rig = rig, zoom = zoom}, CameraRig)
    rig:SetCameraZoom(zoom)
    rig:SetSelfGO(target.gameObject, target.gameObject, true)
    rig:ResetLookPos()
    UpdateBeat:Add(CameraRig.update, self)
    return self
end

function CameraRig:destroy()
    UpdateBeat:Remove(CameraRig.update, self)
    hero = nil
end

--- The way the camera looks, in degrees about the vertical.
function CameraRig:yaw()
    return Engine.IsAlive(self.rig) and self.rig.ry or 0
end

function CameraRig:update(deltaTime)
    if not Engine.IsAlive(self.rig) then
        return
    end
    -- The yard has no close-ups: the wheel's nearest step stays a plain view. The rig opens them as it starts.
    if self.rig.IsCameraOpenCloseUp then
        self.rig.IsCameraOpenCloseUp = false
    end
    local degrees = 0
    if not Hud.isTyping() then
        if Input.GetKey(KeyCode.E) then degrees = degrees + TURN * deltaTime end
        if Input.GetKey(KeyCode.Q) then degrees = degrees - TURN * deltaTime end
    end
    local mouse = Input.mousePosition
    if Input.GetMouseButton(1) and self.lastMouse then
        degrees = degrees + (mouse.x - self.lastMouse.x) * DRAG_TURN
    end
    self.lastMouse = mouse
    if degrees ~= 0 then
        self.rig:ChangeRotateY(degrees / self.rig.rotateSpeed)
    end
    local wheel = Input.mouseScrollDelta.y
    if wheel ~= 0 then
        -- The distance is negative, behind the hero: a turn up brings the camera nearer.
        local zoom = self.zoom
        local wanted = zoom.Distance + wheel * zoom.stepDistance
        zoom:SetToTargetDist(math.max(zoom.m_MinDistance, math.min(zoom.m_MaxDistance, wanted)))
    end
end

return CameraRig
