local ValueType = require("Engine.ValueType")

local Vector4 = Engine.Vector4

local function new(x, y, z, w)
    return (setmetatable({ x = x or 0, y = y or 0, z = z or 0, w = w or 0 }, Vector4))
end
Vector4.New = new

function Vector4.Clone(v)
    return (new(v.x, v.y, v.z, v.w))
end

function Vector4.Get(v)
    return v.x, v.y, v.z, v.w
end

function Vector4.Set(v, x, y, z, w)
    v.x, v.y, v.z, v.w = x or 0, y or 0, z or 0, w or 0
end

function Vector4.Dot(a, b)
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w
end

function Vector4.Scale(a, b)
    return (new(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w))
end

function Vector4.Min(a, b)
    return (new(math.min(a.x, b.x), math.min(a.y, b.y), math.min(a.z, b.z), math.min(a.w, b.w)))
end

function Vector4.Max(a, b)
    return (new(math.max(a.x, b.x), math.max(a.y, b.y), math.max(a.z, b.z), math.max(a.w, b.w)))
end

function Vector4.__add(a, b)
    return (new(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w))
end

function Vector4.__sub(a, b)
    return (new(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w))
end

function Vector4.__mul(v, factor)
    if type(v) == "number" then
        v, factor = factor, v
    end
    return (new(v.x * factor, v.y * factor, v.z * factor, v.w * factor))
end

function Vector4.__tostring(v)
    return (string.format("(%.7g, %.7g, %.7g, %.7g)", v.x, v.y, v.z, v.w))
end

return ValueType.DefineVector(Vector4, {
    zero = { 0, 0, 0, 0 },
    one = { 1, 1, 1, 1 },
})
