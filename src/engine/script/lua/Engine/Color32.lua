-- A colour whose channels run from 0 to 255.

local ValueType = require("Engine.ValueType")

local Color32 = Engine.Color32

function Color32.New(r, g, b, a)
    return (setmetatable({ r = r or 0, g = g or 0, b = b or 0, a = a or 255 }, Color32))
end

function Color32.__eq(p, q)
    return p.r == q.r and p.g == q.g and p.b == q.b and p.a == q.a
end

function Color32.__tostring(c)
    return (string.format("RGBA(%d, %d, %d, %d)", c.r, c.g, c.b, c.a))
end

return (ValueType.Define(Color32, {}, {}))
