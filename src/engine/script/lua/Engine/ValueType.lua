-- What vectors, quaternions and colours have in common. The state makes their class tables, which are also the
-- metatables of their values.
--
-- Their functions return a call's result in parentheses. A tail call counts against the compiler's limit on unrolled
-- loops, so that a loop doing a few sums of vectors would otherwise never be compiled; inlined as plain calls, the
-- temporaries of `a + b * 2` are never allocated.

local ValueType = {}

ValueType.epsilon = 1e-5

-- `properties` are computed from a value (`v.magnitude`). `constants` list arguments for `New`: each read
-- (`Vector3.zero`) makes a fresh value, since values can be changed in place.
function ValueType.Define(class, properties, constants)
    function class.__index(value, key)
        local member = rawget(class, key)
        if member ~= nil then
            return member
        end
        local property = properties[key]
        return property and property(value)
    end

    setmetatable(class, {
        __index = function(_, key)
            local constant = constants[key]
            return constant and class.New(constant[1], constant[2], constant[3], constant[4])
        end,
        __call = function(_, ...)
            return (class.New(...))
        end,
    })
    return class
end

function ValueType.Clamp(value, low, high)
    return (math.max(low, math.min(high, value)))
end

-- Adds what follows from `Dot`, `New`, `Clone` and the operators, whatever the number of components.
function ValueType.DefineVector(class, constants)
    local dot, add, subtract, scale = class.Dot, class.__add, class.__sub, class.__mul

    function class.SqrMagnitude(v)
        return (dot(v, v))
    end

    function class.Magnitude(v)
        return (math.sqrt(dot(v, v)))
    end

    function class.Normalize(v)
        local length = class.Magnitude(v)
        return length > ValueType.epsilon and scale(v, 1 / length) or class.New()
    end

    function class.Distance(a, b)
        return (class.Magnitude(subtract(a, b)))
    end

    -- In degrees.
    function class.Angle(a, b)
        local lengths = math.sqrt(dot(a, a) * dot(b, b))
        return lengths < 1e-15 and 0 or math.deg(math.acos(ValueType.Clamp(dot(a, b) / lengths, -1, 1)))
    end

    function class.LerpUnclamped(a, b, t)
        return (add(a, scale(subtract(b, a), t)))
    end

    function class.Lerp(a, b, t)
        return (class.LerpUnclamped(a, b, ValueType.Clamp(t, 0, 1)))
    end

    function class.MoveTowards(current, target, maxDistance)
        local distance = class.Distance(current, target)
        if distance == 0 or distance <= maxDistance then
            return (class.Clone(target))
        end
        return (class.LerpUnclamped(current, target, maxDistance / distance))
    end

    function class.ClampMagnitude(v, maxLength)
        local length = class.Magnitude(v)
        return length > maxLength and scale(v, maxLength / length) or class.Clone(v)
    end

    function class.Project(v, onto)
        local square = dot(onto, onto)
        return square < 1e-15 and class.New() or scale(onto, dot(v, onto) / square)
    end

    function class.Reflect(direction, normal)
        return (subtract(direction, scale(normal, 2 * dot(direction, normal))))
    end

    function class.__div(v, divisor)
        return (scale(v, 1 / divisor))
    end

    function class.__unm(v)
        return (scale(v, -1))
    end

    function class.__eq(a, b)
        return class.SqrMagnitude(subtract(a, b)) < ValueType.epsilon ^ 2
    end

    local properties = { magnitude = class.Magnitude, sqrMagnitude = class.SqrMagnitude, normalized = class.Normalize }
    return (ValueType.Define(class, properties, constants))
end

return ValueType
