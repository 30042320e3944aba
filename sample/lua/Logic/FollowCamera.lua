-- The camera behind the hero. The mouse wheel zooms, Q and E or a right-button drag turn it, and it comes closer
-- rather than look through a wall.
local FollowCamera = {}
FollowCamera.__index = FollowCamera

local Vector3, Quaternion = Engine.Vector3, Engine.Quaternion
local Input, KeyCode, Physics = Engine.Input, Engine.KeyCode, Engine.Physics
local SOLID = bit.bnot(bit.lshift(1, 8))  -- All layers but the player's.

local NEAREST, FARTHEST = 2.5, 14
local PITCH = 24
local TURN = 120  -- Degrees a second, by the keys.
local DRAG_TURN = 0.3  -- Degrees a pixel.
local HEAD = 1.5
local MARGIN = 0.3

function FollowCamera.new(camera, target)
    local self = setmetatable({camera = camera, transform = camera.transform, target = target, distance = 7,
                               yaw = target.eulerAngles.y}, FollowCamera)
    LateUpdateBeat:Add(FollowCamera.lateUpdate, self)
    self:lateUpdate()
    return self
end

function FollowCamera:destroy()
    LateUpdateBeat:Remove(FollowCamera.lateUpdate, self)
end

function FollowCamera:zoom(steps)
    self.distance = math.max(NEAREST, math.min(FARTHEST, self.distance * (1 - 0.12 * steps)))
end

function FollowCamera:turn(deltaTime)
    local keys = 0
    if Input.GetKey(KeyCode.E) then keys = keys + 1 end
    if Input.GetKey(KeyCode.Q) then keys = keys - 1 end
    self.yaw = self.yaw + keys * TURN * deltaTime
    local mouse = Input.mousePosition
    if Input.GetMouseButton(1) and self.lastMouse then
        self.yaw = self.yaw + (mouse.x - self.lastMouse.x) * DRAG_TURN
    end
    self.lastMouse = mouse
end

function FollowCamera:lateUpdate()
    local deltaTime = Engine.Time.deltaTime
    if not Engine.IsAlive(self.target) or not Engine.IsAlive(self.camera) then
        return
    end
    self:turn(deltaTime)
    local wheel = Input.mouseScrollDelta.y
    if wheel ~= 0 then
        self:zoom(wheel)
    end
    local head = self.target.position + Vector3.New(0, HEAD, 0)
    local rotation = Quaternion.Euler(PITCH, self.yaw, 0)
    local back = rotation * Vector3.New(0, 0, -1)
    local distance = self.distance
    local blocked, hit = Physics.Raycast(head, back, nil, distance, SOLID)
    if blocked then
        distance = math.max(0.5, hit.distance - MARGIN)
    end
    self.transform.position = head + back * distance
    self.transform.rotation = rotation
end

return FollowCamera
