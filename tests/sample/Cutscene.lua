-- The yard's cut-scene in the real client: the hero's own model takes the role's place and walks with a lantern on his
-- hand; his line and a villager's type out on one subtitle node in turn while their mouths follow the mouth table and
-- close after; the dialogue and the quick-time event reach Lua with their arguments, and the director stays slow until
-- Lua answers; a panel's table hears its calls in order; a tap skips to the end. Played again backwards, only the calls
-- reach Lua. Then the plot camera flies a curve and orbits the hero, and the sun goes out for a talk.

local Assets = require("Common.Assets")
local World = require("Logic.World")

local check = Scenario.Check
local find = Engine.GameObject.Find

Scenario.Include("EnterYard.lua")
Scenario.WaitFrames(10)

-- The player's model, prepared for cut-scenes as the game would: a holder whose first child is the model.
local rig = find("CameraRig"):GetComponent(BraskEngine.PlayerCameraController)
local view = Engine.GameObject.New("HeroView")
local prepared
Assets.instantiate("HeroCut", view.transform, function(object) prepared = object end)
Scenario.WaitUntil(function() return prepared end, 20)
prepared.name = "HeroMale"
view:SetActive(false)
rig:AddTimelineRoleObj(view)
BraskEngine.Global.PlayerName = "Ayla"

local heroAt = World.hero.transform.position
local cut, director
CutsceneManager.play("CutsceneYard", heroAt + Engine.Vector3.New(-0.8, 0, 2.5), function(object, playing)
    cut, director = object, playing
end)
Scenario.WaitUntil(function() return director end, 20)

local function callsOf(kind)
    local found = {}
    for _, call in ipairs(CutsceneManager.calls) do
        if call[1] == kind then
            found[#found + 1] = call
        end
    end
    return found
end
local function show(call)
    local parts = {}
    for i, value in ipairs(call) do
        parts[i] = tostring(value)
    end
    return table.concat(parts, " ")
end

-- The model replaced the empty role, on the male track, with the lantern on its left hand.
local role = cut.transform:Find("Hero")
check(role.childCount == 1, "the role holds " .. role.childCount .. " objects")
local model = role:GetChild(0)
check(model.name:find("HeroMale", 1, true), "the role holds " .. model.name)
local outputs = director.playableAsset:GetOutputs()
check(director:GetGenericBinding(outputs[1].sourceObject) == model.gameObject, "the model is not bound to Male")
check(not director:GetGenericBinding(outputs[2].sourceObject), "the model is bound to Female too")
local lantern
for _, bone in ipairs(model.gameObject:GetComponentsInChildren(Engine.Transform, true)) do
    if bone.name == "Lantern(Clone)" then
        lantern = bone
    end
end
check(lantern and lantern.parent.name == "Bip001 L Hand", "the lantern is not on the left hand")
Scenario.WaitFrames(1)
check(not find("CutsceneYard/role_male"), "the male placeholder stayed for a player who is not male")
check(find("CutsceneYard/role_female"), "the female placeholder went")

-- The hand swings as he walks: the lantern is seen in several places.
local places = {}
local face = model:Find("FaceHeadMesh")
local head = face:GetComponent(Engine.Animator)
local skin = face:GetComponent(Engine.SkinnedMeshRenderer)
local jaw = skin.sharedMesh:GetBlendShapeIndex("JawOpen")
local faceLayer = head:GetLayerIndex("face")
local panel = find("BraskManager/UIManager/ViewNode/UIPnlCutsceneBlackBoard").transform
local line = panel:Find("TextCenterNode/Line"):GetComponent(Engine.Text)
local texts, open, closedAfter, shot = {}, 0, false, false
-- The villager waves, and then smiles until the expression clip ends.
local npcBody = find("CutsceneYard/Npc/Body"):GetComponent(Engine.Animator)
local npcFace = find("CutsceneYard/Npc/Body/FaceHeadMesh")
local npcHead = npcFace:GetComponent(Engine.Animator)
local npcSkin = npcFace:GetComponent(Engine.SkinnedMeshRenderer)
local smile = npcSkin.sharedMesh:GetBlendShapeIndex("Smile")
local bell = find("CutsceneYard/Bell"):GetComponent(Engine.AudioSource)
local waved, smiled, smileAfter, shotWave, rang = false, false, nil, false, false
Scenario.WaitUntil(function()
    places[#places + 1] = lantern.position
    local time = director.time
    waved = waved or npcBody:GetCurrentAnimatorStateInfo(0):IsName("Wave")
    rang = rang or (time > 0.9 and time < 1.1 and bell.isPlaying)
    if time > 0.9 and time < 1.0 and not shotWave then
        shotWave = true
        Scenario.Screenshot("cutscene_wave.png")
    end
    if time > 2.3 and time < 2.5 then
        smiled = smiled or (npcHead:GetCurrentAnimatorStateInfo(0):IsName("biaoqing_xiao") and
                            npcSkin:GetBlendShapeWeight(smile) > 99)
    end
    if time > 2.7 then
        smileAfter = npcHead:GetCurrentAnimatorStateInfo(0):IsName("biaoqing_idle")
    end
    local text = line.text
    if text ~= "" and texts[#texts] ~= text then
        texts[#texts + 1] = text
    end
    local weight = skin:GetBlendShapeWeight(jaw)
    local state = head:GetCurrentAnimatorStateInfo(faceLayer)
    if time > 0.75 and time < 1.5 and weight > 0 and not state:IsName("lipStop") then
        open = open + 1
    end
    if time > 2.2 and time < 2.8 then
        closedAfter = state:IsName("lipStop") and weight == 0
    end
    if time > 1.2 and time < 1.3 and not shot then
        shot = true
        Scenario.Screenshot("cutscene_line.png")
    end
    return time > 2.9
end, 20)
check(open > 10, "the mouth was open in " .. open .. " frames of the line")
check(closedAfter, "the mouth did not close after the line")
check(texts[1] == "W" and texts[2] == "We", "the line did not type out: " .. table.concat(texts, "|"))
local spread = 0
for _, place in ipairs(places) do
    spread = math.max(spread, Engine.Vector3.Distance(place, places[1]))
end
check(spread > 0.05, "the lantern did not move with the hand: " .. spread)
check(texts[#texts] == "Welcome home, Ayla.", "the line ended as " .. tostring(texts[#texts]))
check(waved, "the villager did not wave")
check(rang, "the bell did not ring")
check(smiled, "the villager did not smile during the expression clip")
check(smileAfter, "the villager's face did not go back to its idle state")

-- The villager's line, on the same node, and his mouth on its own layer.
local mouthLayer = npcHead:GetLayerIndex("mouth")
-- A caption on the bottom node, whose first showing wakes its typewriter: without the printer effect it stands whole.
local bottom = panel:Find("TextBottomNode").gameObject
local caption = panel:Find("TextBottomNode/Line"):GetComponent(Engine.Text)
local bellCaption = "The bell tolls once."
local captionText
local npcOpen, npcText, shotNpc, walked = 0, "", false, false
local npcFrom = find("CutsceneYard/Npc").transform.position
Scenario.WaitUntil(function()
    local time = director.time
    if time > 3.1 and time < 3.5 and npcSkin:GetBlendShapeWeight(jaw) > 0 then
        npcOpen = npcOpen + 1
    end
    npcText = line.text ~= "" and line.text or npcText
    if time > 3.3 and time < 4.3 then
        local shown = bottom.activeSelf and caption.text or "(hidden)"
        captionText = (captionText == nil or captionText == bellCaption) and shown or captionText
    end
    walked = walked or npcBody:GetCurrentAnimatorStateInfo(0):IsName("unarm_run")
    if time > 3.9 and time < 4.0 and not shotNpc then
        shotNpc = true
        Scenario.Screenshot("cutscene_npc.png")
    end
    return time > 4.6
end, 20)
check(npcOpen > 5, "the villager's mouth was open in " .. npcOpen .. " frames")
check(npcText == "The well runs dry.", "the second line was " .. npcText)
check(captionText == bellCaption, "the caption read '" .. tostring(captionText) .. "' in a frame of its clip")
check(npcHead:GetCurrentAnimatorStateInfo(mouthLayer):IsName("lipStop"), "the villager's mouth stayed open")
-- He walked a metre along his facing while the move clip ran, and stands again after it.
check(walked, "the villager did not walk")
local walkedBy = Engine.Vector3.Distance(find("CutsceneYard/Npc").transform.position, npcFrom)
check(math.abs(walkedBy - 1) < 0.05, "the villager moved " .. walkedBy)
Scenario.WaitUntil(function() return npcBody:GetCurrentAnimatorStateInfo(0):IsName("unarm_stand") end, 5)

-- The dialogue and the quick-time event.
Scenario.WaitUntil(function() return #callsOf("qte") == 1 end, 20)
local slow = TimelineUtil.getSpeed(director)
check(math.abs(slow - 0.1) < 1e-6, "the quick-time event left the director at " .. slow)
check(show(callsOf("dialog")[1]) == "dialog true Fetch water@5.20,Not now@5.50 6",
      "the dialogue reached Lua as " .. show(callsOf("dialog")[1] or {}))
check(show(callsOf("qte")[1]) == "qte 1 320 180 dodge 0.5 1.5 0",
      "the event reached Lua as " .. show(callsOf("qte")[1]))
Scenario.WaitSeconds(0.3)
check(math.abs(TimelineUtil.getSpeed(director) - 0.1) < 1e-6, "the director sped up before Lua answered")
Scenario.WaitUntil(function() return #callsOf("qteDone") == 1 end, 5)
check(TimelineUtil.getSpeed(director) == 1, "Lua's answer did not restore the speed")

-- The panel hears its clip; a tap during the skip clip jumps to the end, past the finishing call.
Scenario.WaitUntil(function() return director.time > 7.2 end, 20)
local rows = panel:Find("MultipleTextNode").gameObject
check(rows.activeSelf, "the fading rows are not shown")
Scenario.Screenshot("cutscene_rows.png")
Scenario.WaitUntil(function() return director.time > 8.2 end, 20)
local x, y = Engine.Screen.width / 2, Engine.Screen.height / 2
Scenario.Tap(x, y)
Scenario.WaitUntil(function() return director.state ~= Engine.PlayState.Playing end, 5)
local panelCalls = {}
for _, call in ipairs(callsOf("panel")) do
    panelCalls[#panelCalls + 1] = call[2]
end
check(table.concat(panelCalls, ",") == "onBehaviourPlay,prepareFrame,onBehaviourPause,onGraphStop",
      "the panel heard " .. table.concat(panelCalls, ","))
local quiz = cut.transform:Find("PnlCutQuiz")
quiz = quiz and quiz.gameObject
check(quiz and not quiz.activeSelf, "the panel is not back in its place")
check(#callsOf("call") == 1, "the skip did not pass the finishing call: " .. #callsOf("call") .. " calls")
check(Engine.Time.timeScale == 1, "the time scale is " .. Engine.Time.timeScale)

-- Backwards from the middle: the dialogue and the event are silent, and the first call is made again by new behaviours.
CutsceneManager.calls = {}
director.initialTime = 6.1
director:Play()
Scenario.WaitFrames(1)
TimelineUtil.setTimeScale(director, -4, false)
Scenario.WaitUntil(function() return director.time < 0.05 end, 10)
director:Stop()
check(#callsOf("dialog") == 0 and #callsOf("qte") == 0, "backwards the dialogue or the event reached Lua")
check(#callsOf("call") == 1 and callsOf("call")[1][3] == 11, "backwards the call did not reach Lua once")

-- The plot camera flies a curve to a point beside the hero and then orbits him.
local plotObject = find("Program/CameraForPlot")
local plot = plotObject:GetComponent(PlotEditor.PlotCamera)
local events = {}
local Listener = {}
function Listener.on(_, kind)
    if events[#events] ~= kind then
        events[#events + 1] = kind
    end
end
for _, kind in ipairs({"move_end", "move_following", "move_rotateing"}) do
    plot:AddEvent(kind, Listener.on, Listener)
end
plotObject:GetComponent(Engine.Camera).enabled = true
plot:Play(Engine.Camera.main)
heroAt = World.hero.transform.position
plot:CureMove(heroAt + Engine.Vector3.New(3, 2, 0), 1, 0, 0.5, 1, Engine.Ease.Linear)
plot:LookAt(World.hero.transform.gameObject, Engine.Vector3.New(0, 1.2, 0), true, false)
Scenario.WaitSeconds(1.5)
check(events[1] == "move_end", "the flight did not end: " .. tostring(plotObject.transform.position) .. " " ..
      table.concat(events, ","))
plot:MoveRotate(World.hero.transform.gameObject, 3, 1.5, 90, 60, true, true)
Scenario.WaitUntil(function() return events[3] == "move_rotateing" end, 10)
-- The plot camera's depth of field is switched on for the orbit, focused three metres away, and off after it.
check(plot.PostProcess, "the plot camera has no post-process settings")
plot.PostProcess:SetMWDepthOfField(true, 3, 1, 4, 0.5)
Scenario.WaitSeconds(0.5)
Scenario.Screenshot("cutscene_plot.png")
plot.PostProcess:SetMWDepthOfField(false, 0, 0, 0, 0)
check(table.concat(events, ",") == "move_end,move_following,move_rotateing",
      "the events came " .. table.concat(events, ","))
local offset = plotObject.transform.position - World.hero.transform.position
local flat = math.sqrt(offset.x * offset.x + offset.z * offset.z)
check(math.abs(flat - 3) < 0.1 and math.abs(offset.y - 1.5) < 0.1, "the orbit stands at " .. tostring(offset))
plot:Close()
plotObject:GetComponent(Engine.Camera).enabled = false

-- The sun goes out while the player talks to the villager, and comes back after.
local sun = find("Sun")
local talk = LightLookAtTalkingPeople.Instance
talk:OnDialogEnter(find("CutsceneYard/Npc").transform)
check(talk.IsInTalk and not sun.activeSelf, "the sun stayed on for the talk")
Scenario.WaitFrames(3)
Scenario.Screenshot("cutscene_talk.png")
local talkSun = Engine.GameObject.Find("Sun")
check(not talkSun, "the sun is still found among active objects")
talk:OnDialogExit()
check(not talk.IsInTalk and sun.activeSelf, "the sun did not come back")
