-- The player's hero. The keys and the stick move him relative to the camera; a tap on the ground walks him along the
-- navigation map. He keeps his feet on whatever solid ground lies beneath him, and his animator follows his speed.
local Hero = {}
Hero.__index = Hero

local Vector3, Quaternion = Engine.Vector3, Engine.Quaternion
local Input, KeyCode, Physics = Engine.Input, Engine.KeyCode, Engine.Physics
local SOLID = bit.bnot(bit.lshift(1, 8))  -- All layers but the player's.
-- What stands on the ground, such as furniture, but not the ground itself, its floors, steps and the ruins' platform.
local STANDING = bit.band(SOLID, bit.bnot(Engine.Layers.GetMask({"Terrain", "Floor"})))
-- Trigger volumes, such as the ruins' sound zones, neither stop him nor bear him.
local PASS = Engine.QueryTriggerInteraction.Ignore

local WALK, RUN = 1.6, 4.0  -- Metres a second.
local TURN = 540  -- Degrees a second.
-- The highest ledge of the ground that he climbs without a stair, such as the edge of the ruins' platform.
local STEP_UP = 0.75
-- What stands on the ground and rises as high as STEP_UP above his feet, such as the corner's table of 0.75 m, stops
-- him; anything lower he steps onto. A centimetre short of STEP_UP, so that a table of just that height stops him
-- whatever the rounding.
local LEDGE = STEP_UP - 0.01
local REACH = 0.35  -- How close a wall may come.
local CHEST = 1.0  -- The height of the ray that finds walls.
-- Anything lower than the chest's ray is found by looking down on the ground ahead from this height above his feet.
local LOOK_DOWN = 1.2
local ARRIVED = 0.15
local STICK_DEAD, STICK_RUN = 0.1, 0.7  -- Of the stick's offset, which is a hundredth of its drag.

local function keyAxis(positive, negative, positive2, negative2)
    local value = 0
    if Input.GetKey(positive) or Input.GetKey(positive2) then value = value + 1 end
    if Input.GetKey(negative) or Input.GetKey(negative2) then value = value - 1 end
    return value
end

function Hero.new(object)
    local self = setmetatable({object = object, transform = object.transform, speed = 0, path = nil}, Hero)
    self.animator = object:GetComponent(Engine.Animator)
    self.feet = object:GetComponent(IdleAnimatorFloorIK)
    UpdateBeat:Add(Hero.update, self)
    return self
end

function Hero:destroy()
    UpdateBeat:Remove(Hero.update, self)
    if Engine.IsAlive(self.object) then
        Engine.Object.Destroy(self.object)
    end
end

--- Walks to `target` along the navigation map; returns whether a way was found.
function Hero:walkTo(target)
    local path = Engine.NavMeshPath.New()
    local found = Engine.NavMesh.CalculatePath(self.transform.position, target, Engine.NavMesh.AllAreas, path)
    if not found or #path.corners < 2 then
        return false
    end
    self.path, self.corner = path.corners, 2
    return true
end

-- A tap or a click on the ground, but not on the HUD, walks him there.
function Hero:takeTap()
    if not Input.GetMouseButtonDown(0) or (self.hud and self.hud.isPointerOver()) then
        return
    end
    local camera = Engine.Camera.main
    if not camera then
        return
    end
    local ray = camera:ScreenPointToRay(Input.mousePosition)
    local found, hit = Physics.Raycast(ray, nil, 200, SOLID, PASS)
    if found then
        self:walkTo(hit.point)
    end
end

-- What the stick or the keys ask for: the direction on the ground, turned to face as the camera does, and whether to
-- run. The stick runs when pushed to its rim.
function Hero:steering()
    local right, forward, running = 0, 0, Input.GetKey(KeyCode.LeftShift)
    local stick = self.hud and self.hud.stick()
    if stick and stick.IsDrag and stick.Offset.magnitude > STICK_DEAD then
        right, forward = stick.Offset.x, stick.Offset.y
        running = stick.Offset.magnitude >= STICK_RUN
    elseif not (self.hud and self.hud.isTyping()) then
        forward = keyAxis(KeyCode.W, KeyCode.S, KeyCode.UpArrow, KeyCode.DownArrow)
        right = keyAxis(KeyCode.D, KeyCode.A, KeyCode.RightArrow, KeyCode.LeftArrow)
    end
    if forward == 0 and right == 0 then
        return nil
    end
    local yaw = self.camera and self.camera:yaw() or 0
    return (Quaternion.Euler(0, yaw, 0) * Vector3.New(right, 0, forward)).normalized, running
end

function Hero:pathDirection()
    if not self.path then
        return nil
    end
    local position = self.transform.position
    local corner = self.path[self.corner]
    local flat = Vector3.New(corner.x - position.x, 0, corner.z - position.z)
    if flat.magnitude < ARRIVED then
        self.corner = self.corner + 1
        if self.corner > #self.path then
            self.path = nil
            return nil
        end
        return self:pathDirection()
    end
    return flat.normalized
end

-- Whether something stands `offset` from his feet that rises too high above the ground under him to step onto, as
-- low furniture does. His feet stand on that ground, so a ray down from LOOK_DOWN above them that ends on such a
-- thing LEDGE or more above them has met one. The ground's own rises are left to `stand`: where it dips before the
-- ruins' platform, the platform's edge stands higher above it than the table does above the corner's floor.
function Hero:tooHighAt(offset)
    local above = self.transform.position + offset + Vector3.New(0, LOOK_DOWN, 0)
    return Physics.Raycast(above, Vector3.New(0, -1, 0), nil, LOOK_DOWN - LEDGE, STANDING, PASS)
end

-- How far he may go along `direction` before a wall, or anything too high to step onto, stops him, and whether one
-- does.
function Hero:clearance(direction, distance)
    local chest = self.transform.position + Vector3.New(0, CHEST, 0)
    local walled, hit = Physics.Raycast(chest, direction, nil, distance + REACH, SOLID, PASS)
    if walled then
        distance = math.max(0, hit.distance - REACH)
    end
    if self:tooHighAt(direction * (distance + REACH)) then
        return 0, true
    end
    return distance, walled
end

-- Puts his feet on the highest ground within a step of where they are.
function Hero:stand()
    local position = self.transform.position
    local above = Vector3.New(position.x, position.y + STEP_UP, position.z)
    local found, hit = Physics.Raycast(above, Vector3.New(0, -1, 0), nil, STEP_UP + 3, SOLID, PASS)
    if found then
        self.transform.position = Vector3.New(position.x, hit.point.y, position.z)
    end
end

--- While held, as in a cut-scene, he takes no orders from taps, the stick or the keys, and stops where he is.
function Hero:hold(held)
    self.held = held
    self.path = nil
end

function Hero:update(deltaTime)
    local steered, running
    if not self.held then
        self:takeTap()
        steered, running = self:steering()
    end
    if steered then
        self.path = nil
    end
    local direction = steered or self:pathDirection()
    local wanted = 0
    if direction then
        -- A walk to a tapped place runs.
        wanted = (running or not steered) and RUN or WALK
        local turned = Quaternion.LookRotation(direction, Vector3.New(0, 1, 0))
        self.transform.rotation = Quaternion.RotateTowards(self.transform.rotation, turned, TURN * deltaTime)
        local distance, stopped = self:clearance(direction, wanted * deltaTime)
        self.transform.position = self.transform.position + direction * distance
        if stopped and distance == 0 then
            -- Against a wall or a table he stands, and a walk to a tapped place ends there.
            wanted, self.path = 0, nil
        end
    end
    self.speed = self.speed + (wanted - self.speed) * math.min(1, deltaTime * 8)
    self:stand()
    if self.animator then
        self.animator:SetFloat("Speed", self.speed)
    end
    -- Standing still on a slope or a stair, each foot finds its own footing.
    if self.feet then
        self.feet:IsOpen(self.speed < 0.2)
    end
end

return Hero
