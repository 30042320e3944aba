-- The face bone control table that the client pulls once (KneadFaceConfigLoader.Load): for a body and a control point
-- of the face rig, the associate groups that it moves and their key frames. A row is {number, body, control point,
-- records}; the records are nine a group, one for each channel of the control point (position x, y, z, angle x, y,
-- z, scale x, y, z), each "prefix_group,<negative key frame>,<positive key frame>&" with a key frame as its source
-- value, then position, angles and scale of the group's pivot at that value.

local PREFIX = "bcp_"

local function keyFrame(source, position, angles, scale)
    local numbers = {source}
    for _, part in ipairs({position or {0, 0, 0}, angles or {0, 0, 0}, scale or {1, 1, 1}}) do
        for _, value in ipairs(part) do
            numbers[#numbers + 1] = value
        end
    end
    return table.concat(numbers, ",")
end

-- The nine records of a group. `channels[k]` is {negative, positive} for channel k, each a key frame's arguments;
-- a channel without one gets neutral key frames at -1 and 1.
local function group(name, channels)
    local records = {}
    for channel = 1, 9 do
        local pair = channels[channel]
        local negative = pair and pair[1] or {-1}
        local positive = pair and pair[2] or {1}
        records[#records + 1] = PREFIX .. name .. "," .. keyFrame(unpack(negative)) .. "," .. keyFrame(unpack(positive))
    end
    return table.concat(records, "&") .. "&"
end

-- A cheek that follows the eye: `side` is 1 for the left, -1 for the mirrored right, whose x runs the other way.
local function cheek(name, side, strength)
    local s = strength
    return group(name, {
        {{-0.01, {-0.006 * s * side, 0, 0}}, {0.01, {0.006 * s * side, 0, 0}}},
        {{-0.01, {0, -0.008 * s, 0}}, {0.01, {0, 0.008 * s, 0}}},
        {{-0.01, {0, 0, -0.004 * s}}, {0.01, {0, 0, 0.004 * s}}},
        nil,
        nil,
        {{-20, nil, {0, 0, -10 * s * side}}, {20, nil, {0, 0, 10 * s * side}}},
        {{0.8, nil, nil, {0.85, 1, 1}}, {1.2, nil, nil, {1.15, 1, 1}}},
        {{0.8, nil, nil, {1, 0.85, 1}}, {1.2, nil, nil, {1, 1.15, 1}}},
        nil,
    })
end

local function lip(strength)
    return group("Morphs_UpLip_Mid", {
        nil,
        {{-0.01, {0, -0.006 * strength, 0}}, {0.01, {0, 0.006 * strength, 0}}},
        {{-0.01, {0, 0, -0.005 * strength}}, {0.01, {0, 0, 0.005 * strength}}},
    })
end

return {
    {1, 1, "Morphs_Eye_Core_L", cheek("Morphs_Cheek_L", 1, 1) .. cheek("Morphs_Cheek_R", -1, 1)},
    {2, 1, "Morphs_Nose_Core", lip(1)},
    {3, 2, "Morphs_Eye_Core_L", cheek("Morphs_Cheek_L", 1, 2) .. cheek("Morphs_Cheek_R", -1, 2)},
    -- A second row for a control point that the table already holds for the body is never read.
    {4, 1, "Morphs_Nose_Core", lip(3)},
}
