-- The developers' tools in the yard, as a developer reaches them: F1, F2 and F3 turn the profiler's window, the
-- overdraw view and the heat-map window on over the running game and off again; a Lua line that brask-serve sends to
-- the console moves the hero and answers with where he stands; F4 previews the quake from the skill editor on the
-- hero, and once its ring has been made wider and the editor's file saved and read back, the preview's ring is wider.
local DevKeys = require("Logic.DevKeys")
local Fight = require("Logic.Fight")
local World = require("Logic.World")

local check = Scenario.Check
local Profiler = MorwenKit.Profiler
local Editor = SkillsEditor.Framework

local function press(key)
    Scenario.Key(key, true)
    Scenario.WaitFrames(1)
    Scenario.Key(key, false)
    Scenario.WaitFrames(3)
end

Scenario.Include("EnterYard.lua")
local hero = World.hero.transform
Scenario.WaitUntil(function() return Fight.enemy() end, 10)
Scenario.WaitFrames(20)

local width, height = Engine.Screen.width, Engine.Screen.height

--- The screen's colours on a grid over a rectangle given from the top left, as the tools' windows are.
local function sample(area)
    local colours = {}
    for x = area.x + 2, area.x + area.width - 1, 6 do
        for fromTop = area.y + 2, area.y + area.height - 1, 6 do
            colours[#colours + 1] = Scenario.Pixel(x, height - 1 - fromTop)
        end
    end
    return colours
end
--- The share of the grid's points whose colour moved by more than `by` between two samples.
local function changed(before, after, by)
    local moved = 0
    for i, c in ipairs(before) do
        local d = after[i]
        if math.abs(c.r - d.r) + math.abs(c.g - d.g) + math.abs(c.b - d.b) > (by or 0.15) then
            moved = moved + 1
        end
    end
    return moved / #before
end
local screen = {x = 0, y = 0, width = width, height = height}

-- F1: the profiler's window at the top right.
local window = Profiler.GuiWrapper.WindowArea(width, height)
local plainWindow = sample(window)
press(DevKeys.PROFILER)
check(DevKeys.profilerShown(), "F1 did not show the profiler")
Scenario.WaitFrames(5)
Scenario.Screenshot("yardtools-profiler.png")
check(changed(plainWindow, sample(window)) > 0.2, "the profiler's window does not show")
-- Its "Start" opens the receiver's address and the modes; the tap is no order for the hero to walk there.
local standing = hero.position
Scenario.Tap(window.x + 25, height - 31)
Scenario.WaitFrames(10)
check(Profiler.ProfilerConfig.STATUS == Profiler.EGuiWrapperStatus.Initializing, "Start did not begin")
check((hero.position - standing).magnitude < 0.05, "a tap on the profiler's window walked the hero")
Scenario.Screenshot("yardtools-profiler-start.png")
press(DevKeys.PROFILER)
Scenario.WaitFrames(3)
check(not DevKeys.profilerShown(), "F1 again did not hide the profiler")
check(changed(plainWindow, sample(window)) < 0.02, "the profiler's window stayed on the screen")

-- F2: the overdraw view draws everything as grey steps.
local function greyShare()
    local grey, colours = 0, sample(screen)
    for _, c in ipairs(colours) do
        if math.max(c.r, c.g, c.b) - math.min(c.r, c.g, c.b) < 0.03 and c.r > 0.03 then
            grey = grey + 1
        end
    end
    return grey / #colours
end
local plainGrey = greyShare()
press(DevKeys.OVERDRAW)
Scenario.WaitFrames(3)
Scenario.Screenshot("yardtools-overdraw.png")
local overdrawn = greyShare()
check(overdrawn > 0.8, ("the overdraw view leaves %.2f of the yard in colour"):format(1 - overdrawn))
press(DevKeys.OVERDRAW)
Scenario.WaitFrames(3)
check(math.abs(greyShare() - plainGrey) < 0.05, "the yard did not get its colours back")

-- F3: the heat-map window at the right, whose drop-down switches the yard to the overdraw heat map.
local plainScreen = sample(screen)
local heatTop = {x = width - 490, y = 130, width = 470, height = 40}
local plainHeatTop = sample(heatTop)
press(DevKeys.HEATMAP)
Scenario.WaitFrames(3)
local heatmap = MorwenKit.MorwenTools.HeatmapInGame.Instance
check(DevKeys.heatmapShown() and heatmap, "F3 did not open the heat-map window")
check(changed(plainHeatTop, sample(heatTop)) > 0.2, "the heat-map window does not show")
Scenario.Screenshot("yardtools-heatmap-window.png")
-- The mode's button lies below the title strip, the drop-down's entries under it, 20 pixels apart.
local function tapWindow(x, fromTop)
    Scenario.Tap(heatTop.x + x, height - heatTop.y - fromTop)
    Scenario.WaitFrames(4)
end
standing = hero.position
tapWindow(20, 27)
check(heatmap.IsDropDownOpen, "the heat-map window's drop-down did not open")
tapWindow(130, 67)
local Mode = MorwenKit.MorwenTools.HeatmapViewMode
check(MorwenKit.MorwenTools.HeatmapInGame.GetHeatmap():GetViewModel() == Mode.HMVM_OverDraw,
    "the drop-down did not pick the overdraw heat map")
check((hero.position - standing).magnitude < 0.05, "a tap on the heat-map window walked the hero")
Scenario.WaitFrames(3)
Scenario.Screenshot("yardtools-heatmap.png")
check(changed(plainScreen, sample(screen)) > 0.5, "the heat map left the yard's look")
press(DevKeys.HEATMAP)
Scenario.WaitFrames(3)
check(not DevKeys.heatmapShown(), "F3 again did not close the heat-map window")
check(changed(plainScreen, sample(screen)) < 0.03, "the yard did not get its look back")

-- The console: brask-serve sends a line that moves the hero, and prints the hero's place that the line logs.
local send = Scenario.Include("Console.lua")
local line = 'local w = require("Logic.World"); w.hero.transform.position = Engine.Vector3.New(1.5, 0.2, -2); '
    .. 'local p = w.hero.transform.position; print(("console moved the hero to %.1f %.1f"):format(p.x, p.z))'
local said = send(line, "console moved the hero to 1.5 -2.0")
check(math.abs(hero.position.x - 1.5) < 0.05, "the console's line did not move the hero")
check(said:find("^Log\t"), "the answer is not the game's log line: " .. said)
Scenario.WaitFrames(5)

-- F4: the skill editor previews its selected skill, the quake, on the hero; its ring's width is measured along the
-- screen's row through his feet while it is marked, before the slam.
local control = Editor.DataControl.instance()
local function rowAt(y)
    local colours = {}
    for x = 0, width - 1, 2 do
        colours[#colours + 1] = Scenario.Pixel(x, y)
    end
    return colours
end
local function ringWhilePreviewed(shot)
    Scenario.WaitFrames(5)
    local feet = math.floor(Engine.Camera.main:WorldToScreenPoint(hero.position).y)
    local before = rowAt(feet)
    press(DevKeys.SKILL_EDITOR)
    local preview = Scenario.WaitUntil(function() return control.m_skillShowRuntimecs end, 10)
    Scenario.WaitUntil(function()
        local group = preview._currentGroup
        return group and group.number == 1 and preview._frame >= 20
    end, 10)
    local left, right
    for i, c in ipairs(rowAt(feet)) do
        local was = before[i]
        if math.abs(c.r - was.r) + math.abs(c.g - was.g) + math.abs(c.b - was.b) > 0.15 then
            left, right = left or i, i
        end
    end
    Scenario.Screenshot(shot)
    -- Ended by its host, as an editor's stop button does, the preview takes its ring along.
    preview:OnDestroy()
    check(control.m_skillShowRuntimecs == nil, "the preview did not end")
    return left and (right - left) * 2 or 0
end
local original = ringWhilePreviewed("yardtools-skill-preview.png")
check(#control.m_skillData == #DevKeys.HERO_SKILLS, "the editor holds " .. #control.m_skillData .. " skills")
check(control.m_targetObject == World.hero.object, "the editor's caster is not the hero")

-- The edit: the quake's ring is made wider, the editor's file is saved and read back, and the quake is selected.
local mark = control:GetSkill(Fight.QUAKE):GetTimeGroup(1).m_timeLineList[1].m_pluginList[1]
check(mark.Scale == 2.5, "the quake's ring has the scale " .. tostring(mark.Scale))
mark.Scale = 4
Editor.ConfigToJson.instance():Save()
local path = Engine.Application.persistentDataPath .. "/temp.json"
local file = assert(io.open(path, "rb"))
local saved = file:read("*a")
file:close()
check(saved:find('"Scale":["4","Single"]', 1, true), "the saved file does not hold the wider ring")
-- The preview played a copy: the camera that its shake found stays out of the file.
check(saved:find('"isInitTarget":["False","Boolean"]', 1, true), "the saved file holds the preview's camera")
control.m_tableFile = path
Editor.JsonToConfig.instance():EditorLoad()
local loaded = control:GetSkill(Fight.QUAKE)
check(loaded and loaded:GetTimeGroup(1).m_timeLineList[1].m_pluginList[1].Scale == 4, "the file read back differs")

local wider = ringWhilePreviewed("yardtools-skill-edited.png")
print(("The quake's ring is %d pixels wide, and %d once wider"):format(original, wider))
check(original > 100, "the preview's ring does not show: " .. original .. " pixels")
check(wider > original * 1.3, ("the wider ring is %d pixels wide, the first %d"):format(wider, original))
