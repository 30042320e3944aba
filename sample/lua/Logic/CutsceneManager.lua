-- The cut-scene's rules as the sample has them: the timeline's clips hand their calls, dialogues and quick-time events
-- to these tables, which note them in `CutsceneManager.calls`. A quick-time event is answered after half a second of
-- real time, and the director's speed then goes back to normal.
local Assets = require("Common.Assets")

CutsceneManager = {calls = {}}
QTEManager = {}

local TimelineUtil = TimelineUtil

local function note(...)
    CutsceneManager.calls[#CutsceneManager.calls + 1] = {...}
end

--- Copies the cut-scene `name` to `position`, binds it and plays it; `done(object, director)` follows.
function CutsceneManager.play(name, position, done)
    Assets.instantiate(name, nil, function(object)
        object.transform.position = position
        local director = object.transform:Find("Cut"):GetComponent(Engine.PlayableDirector)
        CutsceneManager.director = director
        CutsceneManager.calls = {}
        director:Play()
        done(object, director)
    end)
end

function CutsceneManager:triggerCutsceneParam(callType, param1, param2, curve)
    note("call", self == CutsceneManager, callType, param1, param2, curve ~= nil)
end

function CutsceneManager:triggerForDialog(rows, endTime)
    local texts = {}
    for i, row in ipairs(rows) do
        texts[i] = ("%s@%.2f"):format(row.text, row.targetTime)
    end
    note("dialog", self == CutsceneManager, table.concat(texts, ","), endTime)
end

function CutsceneManager.timeScaleParam(conditionType, timeScale, param)
    note("timeScale", conditionType, timeScale, param)
end

function QTEManager.triggerFromTimeLine(optType, pos, param1, duration, failTime, pressTime)
    note("qte", optType, pos.x, pos.y, param1, duration, failTime, pressTime)
    local director = CutsceneManager.director
    local started = Engine.Time.unscaledTime
    local function answer()
        if Engine.Time.unscaledTime - started < 0.5 then
            return
        end
        UpdateBeat:Remove(answer)
        if Engine.IsAlive(director) and director.state == Engine.PlayState.Playing then
            TimelineUtil.setTimeScale(director, 1, true)
            note("qteDone", TimelineUtil.getSpeed(director))
        end
    end
    UpdateBeat:Add(answer)
end

-- The panel of the cut-scene's quiz, a Lua behaviour that hears its clip.
PnlCutQuiz = {}

for _, event in ipairs({"onBehaviourPlay", "onBehaviourPause", "onGraphStop"}) do
    PnlCutQuiz[event] = function(self)
        note("panel", event, self.component.gameObject.name)
    end
end

function PnlCutQuiz:prepareFrame()
    self.frames = (self.frames or 0) + 1
    if self.frames == 1 then
        note("panel", "prepareFrame", self.component.gameObject.name)
    end
end

return CutsceneManager
