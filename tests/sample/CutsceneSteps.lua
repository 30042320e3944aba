-- A cut-scene at twenty frames a second: a call shorter than a frame is made once, the clock runs at half speed while
-- the time clip plays and at full speed after the stop, and a second play builds new behaviours that call again.

local check = Scenario.Check

local director
CutsceneManager.play("CutsceneSteps", Engine.Vector3.New(0, 0, 0), function(_, playing) director = playing end)
Scenario.WaitUntil(function() return director end, 20)

local function calls()
    local count = 0
    for _, call in ipairs(CutsceneManager.calls) do
        count = count + (call[1] == "call" and 1 or 0)
    end
    return count
end

for round = 1, 2 do
    Scenario.WaitFrames(3)
    local scale = Engine.Time.timeScale
    check(scale == 0.5, "round " .. round .. ": the time clip left the clock at " .. scale)
    Scenario.WaitUntil(function() return director.time > 0.7 end, 10)
    check(calls() == 1, "round " .. round .. ": the short call was made " .. calls() .. " times")
    director:Stop()
    check(Engine.Time.timeScale == 1, "round " .. round .. ": the stop left the clock at " .. Engine.Time.timeScale)
    CutsceneManager.calls = {}
    director:Play()
end
