local ValueType = require("Engine.ValueType")

local Vector3 = Engine.Vector3

local function new(x, y, z)
    return (setmetatable({ x = x or 0, y = y or 0, z = z or 0 }, Vector3))
end
Vector3.New = new

function Vector3.Clone(v)
    return (new(v.x, v.y, v.z))
end

function Vector3.Get(v)
    return v.x, v.y, v.z
end

function Vector3.Set(v, x, y, z)
    v.x, v.y, v.z = x or 0, y or 0, z or 0
end

function Vector3.Dot(a, b)
    return a.x * b.x + a.y * b.y + a.z * b.z
end

function Vector3.Scale(a, b)
    return (new(a.x * b.x, a.y * b.y, a.z * b.z))
end

function Vector3.Min(a, b)
    return (new(math.min(a.x, b.x), math.min(a.y, b.y), math.min(a.z, b.z)))
end

function Vector3.Max(a, b)
    return (new(math.max(a.x, b.x), math.max(a.y, b.y), math.max(a.z, b.z)))
end

function Vector3.Cross(a, b)
    return (new(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x))
end

function Vector3.ProjectOnPlane(v, normal)
    return v - Vector3.Project(v, normal)
end

-- In degrees, positive clockwise when seen from the tip of `axis`.
function Vector3.SignedAngle(from, to, axis)
    local angle = Vector3.Angle(from, to)
    return Vector3.Dot(axis, Vector3.Cross(from, to)) < 0 and -angle or angle
end

function Vector3.__add(a, b)
    return (new(a.x + b.x, a.y + b.y, a.z + b.z))
end

function Vector3.__sub(a, b)
    return (new(a.x - b.x, a.y - b.y, a.z - b.z))
end

function Vector3.__mul(v, factor)
    if type(v) == "number" then
        v, factor = factor, v
    end
    return (new(v.x * factor, v.y * factor, v.z * factor))
end

function Vector3.__tostring(v)
    return (string.format("(%.7g, %.7g, %.7g)", v.x, v.y, v.z))
end

return ValueType.DefineVector(Vector3, {
    zero = { 0, 0, 0 },
    one = { 1, 1, 1 },
    right = { 1, 0, 0 },
    left = { -1, 0, 0 },
    up = { 0, 1, 0 },
    down = { 0, -1, 0 },
    forward = { 0, 0, 1 },
    back = { 0, 0, -1 },
})
