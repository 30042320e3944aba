-- The developers' tools over the running yard, each on a function key that turns it on and off: F1 the profiler's
-- window, F2 the overdraw view, F3 the heat-map window. F4 is the skill
-- editor: its first press takes the hero's skills into the editor, with the quake selected, and each press previews the
-- selected skill, as the editor holds it, on the hero. The console, which runs the Lua lines that a desktop tool such
-- as `brask-serve --console` sends, listens from the start of the scripts.
require("Common.TableManager")

local DevKeys = {}

DevKeys.PROFILER, DevKeys.OVERDRAW, DevKeys.HEATMAP, DevKeys.SKILL_EDITOR = "F1", "F2", "F3", "F4"
-- The hero's skills, as the HUD casts them, and the one the editor selects first.
DevKeys.HERO_SKILLS = {1102, 1501, 1010}
DevKeys.FIRST_SKILL = 1501

local Input, KeyCode = Engine.Input, Engine.KeyCode
local Profiler = MorwenKit.Profiler
local Tools = MorwenKit.MorwenTools
local Editor = SkillsEditor.Framework

local CONSOLE, TOOLS = "DeveloperConsole", "DeveloperTools"
-- The heat-map window stands at the right, under the profiler's, clear of the HUD's status line and buttons.
local HEATMAP_WIDTH, HEATMAP_TOP, HEATMAP_MARGIN = 470, 130, 20

local hero
local window  -- The profiler's window, made at the first F1.
local editorFilled, previewAsked = false, false
local ownPreview  -- The preview that F4 started, until it ends.

--- The console of the running client: one object for the process, which a new Lua state finds again.
function DevKeys.openConsole()
    local object = Engine.GameObject.Find(CONSOLE)
    if not object then
        object = Engine.GameObject.New(CONSOLE)
        Engine.Object.DontDestroyOnLoad(object)
        object:AddComponent(BraskClient.RemoteController)
    end
    -- Nothing reads a phone's standard output, so print writes to the game's log, which the console streams back.
    rawset(_G, "print", function(...)
        local parts = {}
        for i = 1, select("#", ...) do
            parts[i] = tostring((select(i, ...)))
        end
        Debugger.LogForce(table.concat(parts, "\t"))
    end)
    return object:GetComponent(BraskClient.RemoteController)
end

function DevKeys.profilerShown()
    return window ~= nil and Engine.IsAlive(window) and window.enabled
end

--- The profiler's window. Hidden, it keeps a recording that it started.
function DevKeys.showProfiler(shown)
    if not (window and Engine.IsAlive(window)) then
        local object = Engine.GameObject.Find(TOOLS)
        if not object then
            object = Engine.GameObject.New(TOOLS)
            Engine.Object.DontDestroyOnLoad(object)
        end
        window = object:GetComponent(Profiler.GuiWrapper) or object:AddComponent(Profiler.GuiWrapper)
    end
    window.enabled = shown
end

function DevKeys.overdrawShown()
    return Halvar.SRP.OverdrawRendererSetup.Instance.enableOverdrawRenderMode
end

function DevKeys.showOverdraw(shown)
    Halvar.SRP.OverdrawRendererSetup.Instance.enableOverdrawRenderMode = shown
end

function DevKeys.heatmapShown()
    return Tools.HeatmapInGame.enable
end

--- The heat-map window, in which the view is picked; closing it gives the yard its own look back.
function DevKeys.showHeatmap(shown)
    if shown then
        Tools.HeatmapManager.SRGM_EnableHeatMapInGame()
        local heatmap = Tools.HeatmapInGame.Instance
        if heatmap then
            heatmap.windowRect = {x = Engine.Screen.width - HEATMAP_WIDTH - HEATMAP_MARGIN, y = HEATMAP_TOP,
                                  width = HEATMAP_WIDTH, height = 0}
        end
    else
        Tools.HeatmapInGame.enable = false
    end
end

--- The skill editor's state, with the hero as its caster. Its first opening takes the hero's skills from the game's
--- skill table; each is there once its assets have loaded.
function DevKeys.openSkillEditor()
    local control = Editor.DataControl.instance()
    if not editorFilled or #control.m_skillData == 0 then
        editorFilled = true
        local wanted = {}
        for _, id in ipairs(DevKeys.HERO_SKILLS) do
            wanted[id] = true
        end
        control:DelAllSkill()
        for _, row in ipairs(TableManager.callGetTable("skillPlayDataTable")) do
            if wanted[row[1]] then
                Editor.FilesToConfig.newSkill({id = row[1], byteData = row[2]})
            end
        end
    end
    control.m_targetObject = hero
    return control
end

-- Starts the preview that was asked for, once the selected skill is there. A load of the editor's file leaves nothing
-- selected, and then the first skill is selected again.
local function startPreview()
    local control = Editor.DataControl.instance()
    if not control.m_selectSkillData then
        control.m_selectSkillData = control:GetSkill(DevKeys.FIRST_SKILL)
    end
    local skill = control.m_selectSkillData
    if not skill or not Engine.IsAlive(hero) then
        return
    end
    previewAsked = false
    local running = control.m_skillShowRuntimecs
    if running then
        running:OnDestroy()
    end
    ownPreview = Editor.SkillShowRuntimecs.New(skill.number, 0)
    control.m_skillShowRuntimecs = ownPreview
end

--- Plays the editor's selected skill on the hero, group after group, as the editor holds it now.
function DevKeys.previewSkill()
    DevKeys.openSkillEditor()
    previewAsked = true
    startPreview()
end

--- Whether the screen point lies in a tool's window, where a tap is no order to walk.
function DevKeys.isPointerOver(point)
    local fromTop = Engine.Screen.height - point.y
    local function inside(area)
        return point.x >= area.x and point.x < area.x + area.width and fromTop >= area.y
            and fromTop < area.y + area.height
    end
    if DevKeys.profilerShown() and inside(Profiler.GuiWrapper.WindowArea(Engine.Screen.width,
        Engine.Screen.height)) then
        return true
    end
    local heatmap = DevKeys.heatmapShown() and Tools.HeatmapInGame.Instance
    return heatmap and Engine.IsAlive(heatmap) and inside(heatmap.windowRect) or false
end

local function toggle(shown, show)
    show(not shown())
end

function DevKeys.update()
    if Input.GetKeyDown(KeyCode.F1) then
        toggle(DevKeys.profilerShown, DevKeys.showProfiler)
    end
    if Input.GetKeyDown(KeyCode.F2) then
        toggle(DevKeys.overdrawShown, DevKeys.showOverdraw)
    end
    if Input.GetKeyDown(KeyCode.F3) then
        toggle(DevKeys.heatmapShown, DevKeys.showHeatmap)
    end
    if Input.GetKeyDown(KeyCode.F4) then
        DevKeys.previewSkill()
    end
    if previewAsked then
        startPreview()
    end
    -- The host of a preview steps it once a frame; a preview that another host started is its own to step.
    if ownPreview and Editor.DataControl.instance().m_skillShowRuntimecs then
        ownPreview:Update()
    else
        ownPreview = nil
    end
end

function DevKeys.start(heroObject)
    hero = heroObject
    UpdateBeat:Add(DevKeys.update)
end

--- Leaving the yard turns its views off and ends the preview on the hero.
function DevKeys.stop()
    UpdateBeat:Remove(DevKeys.update)
    if DevKeys.profilerShown() then
        DevKeys.showProfiler(false)
    end
    DevKeys.showOverdraw(false)
    DevKeys.showHeatmap(false)
    local control = Editor.DataControl.instance()
    if ownPreview and control.m_skillShowRuntimecs then
        ownPreview:OnDestroy()
    end
    if hero and control.m_targetObject == hero then
        control.m_targetObject = nil
    end
    hero, previewAsked, ownPreview = nil, false, nil
end

return DevKeys
