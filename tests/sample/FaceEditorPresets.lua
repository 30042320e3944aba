-- The face editor's presets and result files over two starts of the client with one persistent folder. The first
-- start applies a built-in preset through its button, shapes the face by dragging two sliders and saves: the save
-- appends one line to each of the four result files. The second start offers the saved result as the last preset,
-- and applying it gives every slider its saved value to the digits written; a saved row whose texture, hair style and
-- outfit no item has is refused with an error line each, and the items keep their choice.

local check = Scenario.Check
local find = Engine.GameObject.Find
local CC = CharacterCustomize
local Scene = Scenario.Include("FaceEditorScene.lua")
local folder = Engine.Application.persistentDataPath
local kinds = {"boneResult", "makeupResult", "hairResult", "clothResult"}

local function read(path)
    local file = io.open(path, "r")
    if not file then
        return nil
    end
    local text = file:read("*a")
    file:close()
    return text
end
local function split(text, separator)
    local parts = {}
    for part in (text .. separator):gmatch("(.-)" .. separator) do
        parts[#parts + 1] = part
    end
    return parts
end
-- The lines of a result file, each ended by "\n".
local function savedLines(kind)
    local text = read(folder .. "/" .. kind .. ".csv") or ""
    check(text == "" or text:sub(-1) == "\n", kind .. " ends its last line")
    local lines = {}
    for line in text:gmatch("([^\n]*)\n") do
        lines[#lines + 1] = line
    end
    return lines
end
local first = read(folder .. "/boneResult.csv") == nil

Scene.Open()

local screens = find("CCManager"):GetComponent(CC.CCManager)._constructBuilder
check(screens and screens.builder and screens._loadPresetUI, "the start built the screens, categories and presets")
local builder, presets = screens.builder, screens._loadPresetUI

local tap, drag = Scene.Tap, Scene.Drag
local function label(object)
    return object.transform:GetChild(0):GetComponent(Engine.Text).text
end

-- Every slider in the order of the result lines, and the items whose choices the lines keep.
local function flat(lists)
    local all = {}
    for _, list in ipairs(lists) do
        for _, slider in ipairs(list) do
            all[#all + 1] = slider
        end
    end
    return all
end
local boneSliders, makeupSliders = flat(builder:GetAllBoneSliders()), flat(builder:GetAllMakeupSliders())
check(#boneSliders == 262, "262 bone sliders: " .. #boneSliders)
local function itemsOf(category)
    local items = {}
    for _, field in ipairs(category.morphFields) do
        for _, item in ipairs(field.morphItems) do
            items[#items + 1] = item
        end
    end
    return items
end
local makeupItems, hair, preview = itemsOf(builder.makeup), itemsOf(builder.hair)[1], itemsOf(builder.preview)[1]
local eye = Scene.ItemNamed(builder.shaping, "Morphs_Eye_Core_")
check(eye, "the eye cores' item")
local eyeSliders = eye:GetSliders()
local makeupLength = #makeupSliders + 4 * #makeupItems
local function choices()
    local chosen = {}
    for i, item in ipairs(makeupItems) do
        chosen[i] = item:GetIndex()
    end
    chosen[#chosen + 1] = hair:GetIndex()
    chosen[#chosen + 1] = preview:GetIndex()
    return table.concat(chosen, ",")
end

-- Sliders hold floats; a value read back matches the text within the float's own rounding.
local function same(value, text)
    local number = tonumber(text)
    return number ~= nil and math.abs(value - number) <= 6e-8 * math.abs(number) + 1e-12
end
local function slidersMatch(sliders, values, from)
    for i, slider in ipairs(sliders) do
        if not same(slider.value, values[from + i - 1]) then
            return false, ("slider %d holds %.9g, the line %s"):format(i, slider.value, values[from + i - 1])
        end
    end
    return true
end

tap(screens._nextStepBtnSToP)
check(screens._presetUI.activeSelf, "the preset screen shows")
local buttons = presets._presetBtns
for i, button in ipairs(buttons) do
    check(button.name == "预设" .. (i - 1) and label(button) == "预设" .. (i - 1), "preset button " .. (i - 1))
end

if first then
    check(#buttons == 2, "the two built-in presets: " .. #buttons)
    Scenario.Screenshot("face-editor-preset-0.png")
    tap(buttons[2])
    check(eyeSliders[1].value == 6 and eyeSliders[2].value == 5 and makeupSliders[1].value == 10,
        ("preset 1 widens the eyes and deepens the first makeup layer: %g %g %g"):format(eyeSliders[1].value,
            eyeSliders[2].value, makeupSliders[1].value))
    check(hair:GetIndex() == 1 and preview:GetIndex() == 1, "and chooses the second hair style and outfit")
    Scenario.Screenshot("face-editor-preset-1.png")
    tap(buttons[1])
    check(eyeSliders[1].value == 0 and hair:GetIndex() == 0 and preview:GetIndex() == 0, "preset 0 is the default")
    tap(buttons[2])

    -- A damaged row, as a file that another hand changed would hold: a short bone row, and a makeup texture, a hair
    -- style and an outfit that no item has. It comes before this start's save.
    local makeupRow = {}
    for i = 1, #makeupSliders do
        makeupRow[i] = "5"
    end
    for _ = 1, #makeupItems do
        makeupRow[#makeupRow + 1] = "99,0,0.5,0.5"
    end
    local damaged = {"1.5", table.concat(makeupRow, ","), "99,0,0,0,0,0,0,0,0,0", "99"}
    for k, kind in ipairs(kinds) do
        local file = assert(io.open(folder .. "/" .. kind .. ".csv", "w"))
        file:write(damaged[k] .. "\n")
        file:close()
    end

    -- The morphing screen; the shaping tab and its eye field, whose sliders are dragged to values of many digits.
    tap(screens._nextStepBtnPToM)
    check(screens._morphingUI.activeSelf, "the morphing screen shows")
    tap(screens._categoryTabs[1])
    local shown = Scene.ShownItem(builder.shaping)
    check(shown, "the shaping tab shows its first field's first item")
    -- Two of its channels that may be edited, dragged to values of many digits.
    local dragged = {}
    for i, slider in ipairs(shown:GetSliders()) do
        if slider.interactable and #dragged < 2 then
            dragged[#dragged + 1] = i
        end
    end
    check(#dragged == 2, "two of its channels may be edited")
    local shownSliders = shown:GetSliders()
    local a, b = shownSliders[dragged[1]], shownSliders[dragged[2]]
    -- Between pixels, so that the values take all seven digits.
    drag(a, -37.1234567)
    drag(b, 23.4567891)
    Scenario.Screenshot("face-editor-shaped.png")
    check(a.value ~= 0 and b.value ~= 0, ("the drags moved %s: %.9g %.9g"):format(shown:GetName(), a.value, b.value))

    tap(screens._saveBtn)
    Scenario.WaitFrames(2)
    Scenario.Screenshot("face-editor-saved.png")
    local lengths = {262, makeupLength, 10, 1}
    local line = {}
    for k, kind in ipairs(kinds) do
        local all = savedLines(kind)
        check(#all == 2 and all[1] == damaged[k], kind .. " holds the damaged row and one line of the save: " .. #all)
        line[k] = split(all[2], ",")
        check(#line[k] == lengths[k], ("%s's line holds %d values: %d"):format(kind, lengths[k], #line[k]))
        for _, text in ipairs(line[k]) do
            local digits = text:gsub("E[-+]%d+$", ""):gsub("[-.]", ""):gsub("^0+", "")
            check(text:match("^%-?%d+%.?%d*E?[-+]?%d*$") and #digits <= 7 and not text:find(" "),
                kind .. ": a number of seven significant digits at most: " .. text)
        end
    end
    check(slidersMatch(boneSliders, line[1], 1))
    check(slidersMatch(makeupSliders, line[2], 1))
    check(line[4][1]:match("^%d+$") and tonumber(line[4][1]) == preview:GetIndex(), "the cloth line is the outfit")
    check(tonumber(line[3][1]) == hair:GetIndex(), "the hair line begins with the style")
    local at = 0
    for i, slider in ipairs(boneSliders) do
        if slider == shownSliders[1] then
            at = i
        end
    end
    check(at > 0 and same(a.value, line[1][at + dragged[1] - 1]) and same(b.value, line[1][at + dragged[2] - 1]),
        "the dragged values are saved")
    return
end

-- The second start: the built-in presets, the damaged row and the save, in that order.
check(#buttons == 4, "the built-in presets, then both saved rows: " .. #buttons)
local line = {}
for k, kind in ipairs(kinds) do
    local all = savedLines(kind)
    check(#all == 2, kind .. " holds two lines")
    line[k] = split(all[2], ",")
end
tap(buttons[4])
check(slidersMatch(boneSliders, line[1], 1))
check(slidersMatch(makeupSliders, line[2], 1))
local saved = {}
for i = 1, #makeupItems do
    saved[i] = line[2][#makeupSliders + 4 * (i - 1) + 1]
end
saved[#saved + 1] = line[3][1]
saved[#saved + 1] = line[4][1]
check(choices() == table.concat(saved, ","), "the textures, style and outfit are the saved ones: " .. choices())
Scenario.Screenshot("face-editor-preset-saved.png")

local before = choices()
local log = #(read(folder .. "/TRLog.txt") or "")
tap(buttons[3])
check(boneSliders[1].value == 1.5, "the short row's one value reaches the first slider")
local rest = {}
for i = 2, #boneSliders do
    rest[#rest + 1] = boneSliders[i]
end
check(slidersMatch(rest, line[1], 2))
check(choices() == before, "the damaged row's choices are refused: " .. choices())
local lines = (read(folder .. "/TRLog.txt") or ""):sub(log + 1)
check(lines:find("the preset's texture 99 is not one of", 1, true), "a makeup item says it refused the texture")
check(lines:find("the preset's style 99 is not one of", 1, true), "the hair item says it refused the style")
check(lines:find("the preset's outfit 99 is not one of", 1, true), "the preview says it refused the outfit")
Scenario.Screenshot("face-editor-preset-damaged.png")
