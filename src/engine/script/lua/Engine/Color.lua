local ValueType = require("Engine.ValueType")

local Color = Engine.Color

local function new(r, g, b, a)
    return (setmetatable({ r = r or 0, g = g or 0, b = b or 0, a = a or 1 }, Color))
end
Color.New = new

function Color.Clone(c)
    return (new(c.r, c.g, c.b, c.a))
end

function Color.Get(c)
    return c.r, c.g, c.b, c.a
end

function Color.Set(c, r, g, b, a)
    c.r, c.g, c.b, c.a = r or 0, g or 0, b or 0, a or 1
end

function Color.__add(p, q)
    return (new(p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a))
end

function Color.__sub(p, q)
    return (new(p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a))
end

function Color.__mul(p, q)
    if type(p) == "number" then
        p, q = q, p
    end
    if type(q) == "number" then
        return (new(p.r * q, p.g * q, p.b * q, p.a * q))
    end
    return (new(p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a))
end

function Color.__div(c, divisor)
    return c * (1 / divisor)
end

function Color.__eq(p, q)
    return (p.r - q.r) ^ 2 + (p.g - q.g) ^ 2 + (p.b - q.b) ^ 2 + (p.a - q.a) ^ 2 < ValueType.epsilon ^ 2
end

function Color.__tostring(c)
    return (string.format("RGBA(%.7g, %.7g, %.7g, %.7g)", c.r, c.g, c.b, c.a))
end

function Color.Lerp(p, q, t)
    return (Color.__add(p, Color.__sub(q, p) * ValueType.Clamp(t, 0, 1)))
end

local function toLinear(channel)
    return channel <= 0.04045 and channel / 12.92 or ((channel + 0.055) / 1.055) ^ 2.4
end

local function toGamma(channel)
    return channel <= 0.0031308 and channel * 12.92 or 1.055 * channel ^ (1 / 2.4) - 0.055
end

local properties = {}

function properties.linear(c)
    return (new(toLinear(c.r), toLinear(c.g), toLinear(c.b), c.a))
end

function properties.gamma(c)
    return (new(toGamma(c.r), toGamma(c.g), toGamma(c.b), c.a))
end

function properties.grayscale(c)
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b
end

return ValueType.Define(Color, properties, {
    clear = { 0, 0, 0, 0 },
    black = { 0, 0, 0 },
    gray = { 0.5, 0.5, 0.5 },
    white = { 1, 1, 1 },
    red = { 1, 0, 0 },
    green = { 0, 1, 0 },
    blue = { 0, 0, 1 },
    cyan = { 0, 1, 1 },
    magenta = { 1, 0, 1 },
    yellow = { 1, 235 / 255, 4 / 255 },
})
