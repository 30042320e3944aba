-- One walk through the sample as a player takes it, by taps and keys only: a character made in the face editor, then
-- into the yard, a shot, a dash and a quake at the training enemy, the ruins' platform where the music livens, the
-- chair moved on the corner's floor and a relic broken out of its clay and brushed clean on the relic table beside it,
-- the developers' tools on their function keys and a line sent to the console, then out through the gate at the yard's
-- back into the streamed town, whose chunks load around the hero as he runs, back through the town's gate to the yard,
-- and onto the gold mark, where the cut-scene plays with the HUD hidden and the hero held, and after which he walks
-- again.
-- Each step takes a screenshot.
-- luacheck: read globals ChunkManager
local BattleNumbers = require("Logic.BattleNumbers")
local Corner = require("Logic.Corner")
local CreateCharacter = require("Logic.CreateCharacter")
local DevKeys = require("Logic.DevKeys")
local Fight = require("Logic.Fight")
local Places = require("Logic.Places")
local World = require("Logic.World")
local YardDay = require("Logic.YardDay")

local check = Scenario.Check
local find = Engine.GameObject.Find

local login = "BraskManager/UIManager/ViewNode/PnlView/PanelLogin"
local hud = "BraskManager/UIManager/ViewNode/PnlView/PanelHud"
local function tap(object)
    Scenario.Tap(Scenario.Centre(object))
    Scenario.WaitFrames(2)
end
local function press(keys, seconds)
    for _, key in ipairs(keys) do
        Scenario.Key(key, true)
    end
    Scenario.WaitSeconds(seconds)
    for _, key in ipairs(keys) do
        Scenario.Key(key, false)
    end
end
local function place(step)
    for _, each in ipairs(Places.list) do
        if each.step == step then
            return each.at
        end
    end
end

Scenario.WaitUntil(function() return find(login) end, 30)
Scenario.WaitFrames(5)

-- A character made in the face editor: a preset, the editor's save, and back to the login.
tap(find(login .. "/Create"))
local editor = Scenario.WaitUntil(function()
    local manager = find("CCManager")
    local built = manager and manager:GetComponent(CharacterCustomize.CCManager)._constructBuilder
    return built and built._loadPresetUI and built
end, 20)
tap(editor._nextStepBtnSToP)
tap(editor._loadPresetUI._presetBtns[2])
tap(editor._nextStepBtnPToM)
tap(editor._saveBtn)
check(CreateCharacter.saved(), "the editor's save kept no character")
Scenario.Screenshot("tour-character.png")
tap(find("FaceEditorCanvas/PanelCharacter/Close"))
Scenario.WaitUntil(function() return find(login) and not find("CCManager") end, 10)

Scenario.Include("EnterYard.lua")
check(CreateCharacter.face, "the hero does not wear the character made for him")
local hero = World.hero.transform
local spawn = hero.position
Scenario.WaitUntil(function() return Fight.enemy() end, 10)
Scenario.WaitFrames(20)
Scenario.Screenshot("tour-yard.png")

-- The fight: a shot hits the training enemy.
tap(find(hud .. "/Skills/Shot"))
Scenario.WaitUntil(function() return Fight.hits >= 1 end, 5)
Scenario.WaitFrames(10)
Scenario.Screenshot("tour-fight.png")
-- The dash takes him toward the enemy, leaving after-images behind, and the quake's ring there hits the enemy again.
local trail = World.hero.transform:Find("Body"):GetComponent(AfterImageEffects)
Scenario.WaitFrames(30)
tap(find(hud .. "/Skills/Dash"))
Scenario.WaitUntil(function() return #trail._AfterImageList >= 2 end, 5)
Scenario.Screenshot("tour-dash.png")
Scenario.WaitUntil(function() return Fight.hits >= 2 end, 5)
check((hero.position - spawn).magnitude > 2 and Fight.hits == 2, "the dash did not take the hero to the enemy")
Scenario.WaitFrames(40)
tap(find(hud .. "/Skills/Quake"))
Scenario.WaitUntil(function() return Fight.hits >= 3 end, 5)
check(Fight.hits == 3 and select(2, Fight.crate()), "the quake hit neither the enemy nor the crate")
Scenario.WaitFrames(10)
Scenario.Screenshot("tour-quake.png")
local runTo = Scenario.Include("RunTo.lua")
runTo(hero, spawn, 0.4)

-- Onto the ruins' platform, between two of its columns, where the yard's music turns to its livelier version.
press({"D"}, 0.6)
Scenario.Key("W", true)
Scenario.Key("LeftShift", true)
Scenario.WaitUntil(function() return hero.position.z > 8.5 end, 10)
Scenario.Key("W", false)
Scenario.Key("LeftShift", false)
Scenario.WaitFrames(10)
check(GameAudio.AudioManager._currentPlayingMusic == "Music_Ruin", "the ruins' platform did not change the music")
Scenario.Screenshot("tour-ruins.png")

-- The corner on the yard's east side: on the teal mark the chair's handle is dragged to a free cell of the floor; on
-- the violet mark taps break the clay off the relic and strokes clean it. Then back to where he came in, round the
-- teal mark.
local views = "BraskManager/UIManager/ViewNode/PnlView/"
runTo(hero, Corner.LAYOUT_MARK, 0.4, function() return Corner.inLayout() end)
Scenario.WaitUntil(function() return Corner.inLayout() end, 5)
tap(find(views .. "PanelLayout/Buttons/Chair"))
local fromX, fromY = Scenario.Centre(find(views .. "PanelRoomHandle/Handle"))
local cell = find("Corner/Floor").transform.position + Engine.Vector3.New(1.5, 0, 1.5)
local to = find("Corner/Camera"):GetComponent(Engine.Camera):WorldToScreenPoint(cell)
Scenario.Touch(0, "Began", fromX, fromY)
for step = 1, 8 do
    Scenario.WaitFrames(1)
    Scenario.Touch(0, "Moved", fromX + (to.x - fromX) * step / 8, fromY + (to.y - fromY) * step / 8)
end
Scenario.WaitFrames(3)
Scenario.Screenshot("tour-corner.png")
Scenario.Touch(0, "Ended", to.x, to.y)
Scenario.WaitFrames(3)
local chairAt = Corner.pieces.chair:GetPos()
check(chairAt.x == 100 and chairAt.y == 100, "the chair was dropped at " .. tostring(chairAt))
tap(find(views .. "PanelLayout/Buttons/Done"))
runTo(hero, Corner.RELIC_MARK, 0.4, function() return Corner.relicView() end)
local relic = Scenario.WaitUntil(function()
    local view = Corner.relicView()
    return view and view.phase == "box" and view
end, 10)
while relic.phase == "box" do
    local piece = relic.box.transform:GetChild(0)
    for index = 1, relic.box.transform.childCount - 1 do
        piece = piece.name:find("^mesh_item") and piece or relic.box.transform:GetChild(index)
    end
    local point = relic.camera:WorldToScreenPoint(piece.position)
    Scenario.Tap(point.x, point.y)
    Scenario.WaitFrames(8)
end
Scenario.WaitUntil(function() return relic.phase == "cleaning" end, 10)
local vase = relic.camera:WorldToScreenPoint(relic.breaker.collectionParentPoint:GetChild(0).position)
Scenario.Touch(0, "Began", vase.x, vase.y)
for frame = 1, 600 do
    Scenario.Touch(0, "Moved", vase.x + (frame % 9 - 4) * 10, vase.y + (frame % 5 - 2) * 12)
    Scenario.WaitFrames(1)
    if relic.phase == "clean" then
        break
    end
end
Scenario.Touch(0, "Ended", vase.x, vase.y)
check(relic.progress == 1, "the strokes cleaned the relic to " .. relic.progress)
Scenario.Screenshot("tour-relic.png")
tap(find(views .. "PanelRelic/Back"))
runTo(hero, Engine.Vector3.New(Corner.RELIC_MARK.x, 0, -3.8), 0.4)
runTo(hero, spawn, 0.4)

-- The developers' tools: the profiler's window on F1, the overdraw view on F2 and the heat-map window on F3, each on
-- and off again, and a Lua line that brask-serve sends to the console answers with where the hero stands.
local function tool(key, shown, what, shot)
    press({key}, 0.1)
    Scenario.WaitFrames(3)
    check(shown(), key .. " did not show " .. what)
    Scenario.Screenshot(shot)
    press({key}, 0.1)
    Scenario.WaitFrames(3)
end
tool("F1", DevKeys.profilerShown, "the profiler's window", "tour-profiler.png")
tool("F2", DevKeys.overdrawShown, "the overdraw view", "tour-overdraw.png")
tool("F3", DevKeys.heatmapShown, "the heat-map window", "tour-heatmap.png")
-- F4 previews the skill editor's quake on the hero: its ring marks the ground at his feet before the slam.
local skillEditor = SkillsEditor.Framework.DataControl.instance()
press({DevKeys.SKILL_EDITOR}, 0.1)
local preview = Scenario.WaitUntil(function() return skillEditor.m_skillShowRuntimecs end, 10)
Scenario.WaitUntil(function()
    local group = preview._currentGroup
    return group and group.number == 1 and preview._frame >= 20
end, 10)
local ring = preview._currentGroup.m_timeLineList[1].m_pluginList[1].Indicator
check(Engine.IsAlive(ring) and ring.gameObject.activeSelf, "the preview of the quake shows no ring")
Scenario.Screenshot("tour-skill-preview.png")
preview:OnDestroy()
local stands = ("%.1f %.1f"):format(hero.position.x, hero.position.z)
Scenario.Include("Console.lua")('local p = require("Logic.World").hero.transform.position; '
    .. 'print(("the hero stands at %.1f %.1f"):format(p.x, p.z))', "the hero stands at " .. stands)

-- Out through the gate at the yard's back, running: the town's chunks load around him.
local gate = place("toTown")
press({"S", "LeftShift"}, 0.2)
Scenario.WaitFrames(10)
local way = (gate - hero.position).magnitude
Scenario.Key("S", true)
Scenario.Key("LeftShift", true)
Scenario.WaitUntil(function() return Places.inTown end, way / 2)
Scenario.Key("S", false)
Scenario.Key("LeftShift", false)
check(hero.position.z > 250, ("the gate left the hero at z %.1f"):format(hero.position.z))
local castsInYard, castsAway = Fight.othersCasts, Fight.othersAway
Scenario.WaitUntil(function() return ChunkManager.Instance:IsChunkActive("Chunk_1_1") end, 20)
Scenario.WaitSeconds(1)
-- The HUD's clock names the town, and counts the time since he came.
local function clock()
    return find(hud .. "/Clock"):GetComponent(Engine.Text).text
end
check(clock():find("^In the town %d%d:%d%d$"), "the HUD's clock reads " .. clock() .. " in the town")
Scenario.Screenshot("tour-town.png")
press({"W", "LeftShift"}, 2)
Scenario.WaitSeconds(0.5)
Scenario.Screenshot("tour-town-run.png")
-- The sparring partner goes on casting in the yard, and none of it is played here.
Scenario.WaitUntil(function() return Fight.othersAway > castsAway end, 20)
check(Fight.othersCasts == castsInYard, "the partner's casts in the yard were played in the town")

-- Back to the yard through the town's own gate, behind the entrance on the next street to the left: back down the
-- main street to its crossing, then left along it.
local back = place("toYard")
Scenario.Key("LeftShift", true)
Scenario.Key("S", true)
Scenario.WaitUntil(function() return hero.position.z <= back.z end, 10)
Scenario.Key("S", false)
Scenario.Key("A", true)
Scenario.WaitUntil(function() return not Places.inTown end, 10)
Scenario.Key("A", false)
Scenario.Key("LeftShift", false)
check((hero.position - spawn).magnitude < 0.5, "the town's gate left the hero at " .. tostring(hero.position))
Scenario.WaitFrames(20)
check(clock():find("^In the yard %d%d:%d%d$"), "the HUD's clock reads " .. clock() .. " back in the yard")

-- Night falls on the yard: with the clock put on to ten at night the lamps by the pond light, and by day again they
-- are out.
YardDay.hour = 22
Scenario.WaitFrames(10)
check(YardDay.lampsLit(), "the lamps by the pond are out at night")
Scenario.Screenshot("tour-night.png")
YardDay.hour = 10
Scenario.WaitFrames(5)
check(not YardDay.lampsLit(), "the lamps by the pond are lit by day")

-- A tap on the gold mark walks the hero there, and the cut-scene plays with the HUD hidden and the hero held.
local mark = place("cutscene")
local camera = Engine.Camera.main
local onScreen = camera:WorldToScreenPoint(mark)
check(onScreen.z > 0 and onScreen.x > 0 and onScreen.x < Engine.Screen.width, "the gold mark is out of sight")
Scenario.Tap(onScreen.x, onScreen.y)
Scenario.WaitUntil(function() return CutsceneManager.director and Engine.IsAlive(CutsceneManager.director)
    and CutsceneManager.director.state == Engine.PlayState.Playing end, 15)
local director = CutsceneManager.director
Scenario.WaitFrames(5)
check(not find(hud), "the HUD shows during the cut-scene")
check(not BattleNumbers.combo().gameObject.activeInHierarchy, "the combo counter shows over the cut-scene")
local heldAt = hero.position
press({"W"}, 0.5)
check((hero.position - heldAt).magnitude < 0.05, "the held hero walked in the cut-scene")
Scenario.WaitUntil(function() return director.time > 4 end, 15)
Scenario.Screenshot("tour-cutscene.png")

-- Once it is over he is back in play: the HUD shows and he walks.
Scenario.WaitUntil(function() return not Engine.IsAlive(director) or director.state ~= Engine.PlayState.Playing end, 30)
Scenario.WaitFrames(5)
check(find(hud), "the HUD did not come back after the cut-scene")
local after = hero.position
press({"W"}, 0.5)
check((hero.position - after).magnitude > 0.3, "the hero did not walk after the cut-scene")
Scenario.Screenshot("tour-after.png")
