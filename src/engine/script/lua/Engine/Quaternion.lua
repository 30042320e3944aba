-- Angles are degrees. Euler angles apply z, x, y and are read back in [0, 360).

local ValueType = require("Engine.ValueType")
local Vector3 = require("Engine.Vector3")

local Quaternion = Engine.Quaternion

local nearlyOne = 1 - 1e-6

local function new(x, y, z, w)
    return (setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 1 }, Quaternion))
end
Quaternion.New = new

function Quaternion.Clone(q)
    return (new(q.x, q.y, q.z, q.w))
end

function Quaternion.Get(q)
    return q.x, q.y, q.z, q.w
end

function Quaternion.Set(q, x, y, z, w)
    q.x, q.y, q.z, q.w = x or 0, y or 0, z or 0, w or 1
end

local function dot(a, b)
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w
end
Quaternion.Dot = dot

local function normalize(q)
    local length = math.sqrt(dot(q, q))
    if length < ValueType.epsilon then
        return (new())
    end
    return (new(q.x / length, q.y / length, q.z / length, q.w / length))
end
Quaternion.Normalize = normalize

function Quaternion.Inverse(q)
    return (new(-q.x, -q.y, -q.z, q.w))
end

function Quaternion.Angle(a, b)
    local cosine = math.abs(dot(a, b))
    return cosine > nearlyOne and 0 or math.deg(2 * math.acos(cosine))
end

function Quaternion.AngleAxis(angle, axis)
    local half = math.rad(angle) / 2
    local v = Vector3.Normalize(axis) * math.sin(half)
    return (normalize(new(v.x, v.y, v.z, math.cos(half))))
end

-- Takes three angles or a vector of them.
function Quaternion.Euler(x, y, z)
    if type(x) == "table" then
        x, y, z = x.x, x.y, x.z
    end
    x, y, z = math.rad(x) / 2, math.rad(y) / 2, math.rad(z) / 2
    return new(0, math.sin(y), 0, math.cos(y)) * new(math.sin(x), 0, 0, math.cos(x))
        * new(0, 0, math.sin(z), math.cos(z))
end

local function wrappedDegrees(radians)
    local degrees = math.deg(radians) % 360
    return degrees > 360 - 1e-4 and 0 or degrees
end

local function eulerAngles(q)
    local x, y, z, w = Quaternion.Get(normalize(q))
    local pitchSine = 2 * (w * x - y * z)
    local pitch, yaw, roll
    if math.abs(pitchSine) > nearlyOne then
        -- Looking straight up or down, roll and yaw turn about the same axis.
        pitch, yaw, roll = (pitchSine > 0 and 1 or -1) * math.pi / 2, 2 * math.atan2(y, w), 0
    else
        pitch = math.asin(pitchSine)
        yaw = math.atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y))
        roll = math.atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z))
    end
    return (Vector3.New(wrappedDegrees(pitch), wrappedDegrees(yaw), wrappedDegrees(roll)))
end

function Quaternion.FromToRotation(from, to)
    from, to = Vector3.Normalize(from), Vector3.Normalize(to)
    local cosine = Vector3.Dot(from, to)
    if cosine < -nearlyOne then
        local other = math.abs(from.x) < 0.9 and Vector3.right or Vector3.up
        return (Quaternion.AngleAxis(180, Vector3.Cross(from, other)))
    end
    local axis = Vector3.Cross(from, to)
    return (normalize(new(axis.x, axis.y, axis.z, 1 + cosine)))
end

function Quaternion.LookRotation(forward, up)
    local aim = Quaternion.FromToRotation(Vector3.forward, forward)
    local wantedUp = Vector3.Normalize(Vector3.ProjectOnPlane(up or Vector3.up, forward))
    return Quaternion.AngleAxis(Vector3.SignedAngle(aim * Vector3.up, wantedUp, forward), forward) * aim
end

-- Along the shorter way round.
local function blend(a, b, weightOfA, weightOfB)
    if dot(a, b) < 0 then
        weightOfB = -weightOfB
    end
    return (normalize(new(
        a.x * weightOfA + b.x * weightOfB,
        a.y * weightOfA + b.y * weightOfB,
        a.z * weightOfA + b.z * weightOfB,
        a.w * weightOfA + b.w * weightOfB
    )))
end

function Quaternion.Lerp(a, b, t)
    t = ValueType.Clamp(t, 0, 1)
    return (blend(a, b, 1 - t, t))
end

function Quaternion.Slerp(a, b, t)
    local cosine = math.abs(dot(a, b))
    if cosine > nearlyOne then
        return (Quaternion.Lerp(a, b, t))
    end
    t = ValueType.Clamp(t, 0, 1)
    local arc = math.acos(cosine)
    return (blend(a, b, math.sin((1 - t) * arc), math.sin(t * arc)))
end

function Quaternion.RotateTowards(from, to, maxDegrees)
    local angle = Quaternion.Angle(from, to)
    return angle == 0 and Quaternion.Clone(to) or Quaternion.Slerp(from, to, maxDegrees / angle)
end

-- Combines two rotations, or rotates a vector.
function Quaternion.__mul(a, b)
    if b.w == nil then
        local twice = Vector3.Cross(a, b) * 2
        return twice * a.w + Vector3.Cross(a, twice) + b
    end
    return (new(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z
    ))
end

function Quaternion.__eq(a, b)
    return dot(a, b) > nearlyOne
end

function Quaternion.__tostring(q)
    return (string.format("(%.7g, %.7g, %.7g, %.7g)", q.x, q.y, q.z, q.w))
end

return ValueType.Define(Quaternion, { eulerAngles = eulerAngles, normalized = normalize }, {
    identity = { 0, 0, 0, 1 },
})
