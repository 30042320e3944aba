local ValueType = require("Engine.ValueType")

local Vector2 = Engine.Vector2

local function new(x, y)
    return (setmetatable({ x = x or 0, y = y or 0 }, Vector2))
end
Vector2.New = new

function Vector2.Clone(v)
    return (new(v.x, v.y))
end

function Vector2.Get(v)
    return v.x, v.y
end

function Vector2.Set(v, x, y)
    v.x, v.y = x or 0, y or 0
end

function Vector2.Dot(a, b)
    return a.x * b.x + a.y * b.y
end

function Vector2.Scale(a, b)
    return (new(a.x * b.x, a.y * b.y))
end

function Vector2.Min(a, b)
    return (new(math.min(a.x, b.x), math.min(a.y, b.y)))
end

function Vector2.Max(a, b)
    return (new(math.max(a.x, b.x), math.max(a.y, b.y)))
end

-- In degrees, positive counter-clockwise.
function Vector2.SignedAngle(from, to)
    local angle = Vector2.Angle(from, to)
    return from.x * to.y - from.y * to.x < 0 and -angle or angle
end

function Vector2.__add(a, b)
    return (new(a.x + b.x, a.y + b.y))
end

function Vector2.__sub(a, b)
    return (new(a.x - b.x, a.y - b.y))
end

function Vector2.__mul(v, factor)
    if type(v) == "number" then
        v, factor = factor, v
    end
    return (new(v.x * factor, v.y * factor))
end

function Vector2.__tostring(v)
    return (string.format("(%.7g, %.7g)", v.x, v.y))
end

return ValueType.DefineVector(Vector2, {
    zero = { 0, 0 },
    one = { 1, 1 },
    right = { 1, 0 },
    left = { -1, 0 },
    up = { 0, 1 },
    down = { 0, -1 },
})
