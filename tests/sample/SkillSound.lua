-- A skill's sounds, timeline and battle numbers, in the real client at a step of 1/30 s, one skill frame to a client
-- frame. Each sound has a pitch of its own (sample/art/tones.py, sounds.py), found in recordings of the output: a clip
-- played at a point starts on its event frame at its volume times the fall-off for its distance; an Orvane event of
-- the local player's own character plays its "_PC" variant, another character's the plain one, and the end of its
-- track fades it out over 0.2 s; a timeline plug-in holds its director at the track's time; hit numbers lay out
-- their percentage and prefix, and the combo counter changes its font with its level and is gone 10 s after the last
-- hit.
local Assets = require("Common.Assets")
local BattleNumbers = require("Logic.BattleNumbers")
local Skills = require("Logic.Skills")
local Ui = require("Common.Ui")
local World = require("Logic.World")

local check = Scenario.Check
local Time = Engine.Time
local Vector3 = Engine.Vector3
local Key = SkillsEditor.ServerDataKey
local Event = SkillsEditor.SkillConstEvent
local GROUPS = Skills.RESOUND_GROUPS
local FRAME = 1 / 30

World.enter(require("Logic.Login").close)
Scenario.WaitUntil(function() return World.hero end, 30)
local hero = World.hero.transform
local host = World.hero.skills
Scenario.WaitFrames(10)
check(math.abs(Time.deltaTime - FRAME) < 1e-4, "this scenario runs at 1/30 s a frame")

local events = {}
Skills.listen(function(id, data, guid)
    events[#events + 1] = {id = id, data = data, guid = guid, frame = Time.frameCount}
end)
local function find(id, guid, nth)
    nth = nth or 1
    for _, event in ipairs(events) do
        if event.id == id and event.guid == guid then
            nth = nth - 1
            if nth == 0 then
                return event
            end
        end
    end
end

--- Plays a group of the skill on `on`, with server values before its first frame, and returns its guid once started.
local function play(on, group, server)
    local guid = on:Play(Skills.RESOUND, group)
    for key, value in pairs(server or {}) do
        on:SetServerData(guid, key, value)
    end
    Scenario.WaitUntil(function() return find(101, guid) end, 5)
    return guid
end
local function over(guid)
    Scenario.WaitUntil(function() return find(102, guid) end, 10)
end

-- Sound: the amplitude of a tone over a stretch of a recording, by the Goertzel filter over a Hann window (a sine of
-- amplitude A gives A), over both channels together.
local function level(samples, frequency, rate, from, to)
    local k = 2 * math.cos(2 * math.pi * frequency / rate)
    local s1, s2, sum = 0, 0, 0
    local count = to - from + 1
    for i = from, to do
        local w = 0.5 - 0.5 * math.cos(2 * math.pi * (i - from + 0.5) / count)
        sum = sum + w
        local s0 = samples[i] * w + k * s1 - s2
        s2, s1 = s1, s0
    end
    return 2 * math.sqrt(math.max(s1 * s1 + s2 * s2 - k * s1 * s2, 0)) / sum
end
local function tone(recording, frequency, from, to)
    local first = math.max(1, math.floor(from * recording.rate) + 1)
    local last = math.min(math.floor(to * recording.rate), #recording.left)
    local left = level(recording.left, frequency, recording.rate, first, last)
    local right = level(recording.right, frequency, recording.rate, first, last)
    return math.sqrt(left * left + right * right)
end
--- The seconds into the recording at which the tone starts sounding, in steps of 5 ms, or nil.
local function onset(recording, frequency, threshold)
    for start = 0, #recording.left / recording.rate - 0.02, 0.005 do
        if tone(recording, frequency, start, start + 0.02) > threshold then
            return start
        end
    end
end
--- Records `seconds`, from the next frame on; returns the recording and the frame before its first sample.
local function record(name, seconds)
    local before = Time.frameCount
    local rate, left, right = Scenario.Record(seconds)
    Scenario.SaveWav("skill_" .. name .. ".wav", rate, left, right)
    return {rate = rate, left = left, right = right}, before
end
--- Seconds into a recording made after frame `before` at which frame `frame` renders.
local function at(frame, before)
    return (frame - before - 1) * FRAME
end

-- The clip: its track starts at frame 30 and plays on event frame 6, five frames after the attack event that marks
-- frame 31; event frame 0 is silent. The camera hears it, 0.8 times the tone's 0.5 at the fall-off 1 / distance of a
-- logarithmic source.
local camera = Engine.Camera.main
camera.gameObject:AddComponent(Engine.AudioListener)
Scenario.WaitFrames(2)
local ping = play(host, GROUPS.ping)
local pingRecording, pingBefore = record("ping", 1.7)
local mark = find(Event.ATTACK_EVENT, ping)
check(mark, "the ping's track was not marked")
local expected = at(mark.frame + 5, pingBefore)
local started = onset(pingRecording, 4500, 0.01)
check(started, "the ping did not sound")
check(math.abs(started - expected) <= FRAME + 0.006,
    ("the ping started at %.3f s, not within a frame of %.3f s"):format(started, expected))
check(tone(pingRecording, 4500, 0, expected - FRAME - 0.02) < 0.003, "something played at event frame 0")
local distance = (camera.transform.position - (hero.position + Vector3.New(0, 0, 3))).magnitude
local loudness = 0.5 * 0.8 / math.max(1, distance)
local heard = tone(pingRecording, 4500, started + 0.05, started + 0.25)
check(math.abs(heard - loudness) <= 0.1 * loudness,
    ("the ping was %.4f loud, not 0.8 x 0.5 / %.2f m = %.4f"):format(heard, distance, loudness))
over(ping)

-- The swing as the local player's own character (the server says so): its "_PC" variant from the start frame, faded
-- out over 0.2 s from its track's end frame; the plain one never.
local swing = play(host, GROUPS.swing, {[Key.FROM_MAIN_CHARACTER] = 1})
local swingRecording, swingBefore = record("swing_pc", 1.6)
local first, last = find(Event.ATTACK_EVENT, swing, 1), find(Event.ATTACK_EVENT, swing, 2)
check(first and last, "the swing's track was not marked")
-- The marks are one frame after the track's start frame, and on its end frame.
local start, stop = at(first.frame - 1, swingBefore), at(last.frame, swingBefore)
local full = tone(swingRecording, 4800, start + 0.1, stop - 0.05)
check(full > 0.3, ("the local player's swing sounded %.4f"):format(full))
check(tone(swingRecording, 4600, 0, 1.6) < 0.01, "the plain swing sounded for the local player")
local fading = tone(swingRecording, 4800, stop + 0.05, stop + 0.15)
check(fading > 0.25 * full and fading < 0.75 * full,
    ("0.05 to 0.15 s into the stop the swing was %.4f of %.4f, not half way out"):format(fading, full))
check(tone(swingRecording, 4800, stop + 0.24, stop + 0.5) < 0.01, "the swing sounded past its 0.2 s fade")
over(swing)

-- The same swing cast by another character, which the game tells the skill as it told it of the hero: the plain
-- event, from the same pooled plug-in, which takes the suffix off again.
local dummy
Assets.instantiate("TargetDummy", nil, function(object) dummy = object end)
Scenario.WaitUntil(function() return dummy end, 10)
dummy.transform.position = hero.position + hero.forward * 4
dummy.transform.rotation = Engine.Quaternion.Euler(0, hero.eulerAngles.y + 180, 0)
local other = play(Skills.host(dummy), GROUPS.swing, {[Key.FROM_MAIN_CHARACTER] = 0})
local otherRecording = record("swing", 0.8)
check(tone(otherRecording, 4600, 0.2, 0.6) > 0.3, "another character's swing did not sound")
check(tone(otherRecording, 4800, 0, 0.8) < 0.01, "another character's swing played the local player's variant")
over(other)

-- The timeline: the mover stands 3 m beyond the hero, turned as he is, and its blade is where its clip puts it at
-- the track's time: x = -1.5 + 1.5 t.
local mover = play(host, GROUPS.mover)
Scenario.WaitUntil(function() return find(Event.ATTACK_EVENT, mover) end, 2)
local moverStart = find(Event.ATTACK_EVENT, mover).frame - 1  -- the mark is the track's second frame
local instance = Engine.GameObject.Find("Temp_SkillEditor_SkillMover")
check(instance, "the timeline plug-in placed no instance")
check((instance.transform.position - (hero.position + Vector3.New(0, 0, 3))).magnitude < 1e-3, "the mover is off")
for _, after in ipairs({15, 30, 51}) do
    Scenario.WaitUntil(function() return Time.frameCount >= moverStart + after end, 3)
    local seconds = (Time.frameCount - moverStart) * FRAME
    local x = instance.transform:Find("Blade").localPosition.x
    check(math.abs(x - (-1.5 + 1.5 * seconds)) < 1e-3,
        ("at %.3f s into the track the blade stands at x = %.4f"):format(seconds, x))
end
Scenario.Screenshot("timeline.png")
over(mover)
check(not Engine.GameObject.Find("Temp_SkillEditor_SkillMover"), "the mover was not given back to its pool")
check(SkillsEditor.Framework.GameObjectCacheManager.instance():IsCacheUrl("Art/Fx/Resources/SkillMover.prefab"),
    "the mover's pool is gone")

-- Battle numbers over the dummy for each hit of the clash, and the combo counter.
local shown = false
BattleNumbers.show(function() shown = true end)
Scenario.WaitUntil(function() return shown end, 10)
local combo = BattleNumbers.combo()
local count = Ui.find(combo.gameObject, "Count")
local countText = count:GetComponent(Engine.Text)
local hits = {
    {"1234", {percent = 30, prefix = "+", suffix = "万"}},
    {"88", {percent = 1200, suffix = "亿万", block = "格挡 12"}},
    {"56789", {font = 1, phrase = "暴击", suffix = "abc"}},
    {"7", {}}, {"42", {percent = 5}}, {"310", {prefix = "-"}},
}
local tips = {}
--- Plays the clash at the dummy, a number for each of its hits, and calls `each(n)` after the n-th.
local function clash(each)
    local guid = host:Play(Skills.RESOUND, GROUPS.clash, dummy)
    local next = 1
    local handle = function(id, _, from)
        if id == Event.ATTACK_EVENT and from == guid then
            local hit = hits[(next - 1) % #hits + 1]
            tips[#tips + 1] = BattleNumbers.hit(dummy.transform.position, hit[1], hit[2])
            next = next + 1
        end
    end
    Skills.listen(handle)
    local seen = 0
    Scenario.WaitUntil(function()
        if each and next - 1 > seen then
            seen = next - 1
            each(seen)
        end
        return find(100, guid)
    end, 5)
    Skills.unlisten(handle)
end

--- Whether a pixel of the colour lies on the horizontal line through the middle of the count.
local function countShows(colour)
    local rect = count:GetComponent(Engine.RectTransform).rect
    local y = count.transform:TransformPoint(Vector3.New(0, rect.y + rect.height / 2, 0)).y
    for step = 0, 60 do
        local x = count.transform:TransformPoint(Vector3.New(rect.x + rect.width * step / 60, 0, 0)).x
        local pixel = Scenario.Pixel(x, y)
        if math.abs(pixel.r - colour[1]) + math.abs(pixel.g - colour[2]) + math.abs(pixel.b - colour[3]) < 0.25 then
            return true
        end
    end
    return false
end
local WHITE, GREEN, BLUE = {1, 1, 1}, {0.25, 0.88, 0.38}, {0.25, 0.63, 1}

local before = #tips
clash(function(n)
    if n == 2 then
        Scenario.Screenshot("hit-numbers.png")
    end
end)
check(#tips - before == 6, "the clash showed " .. (#tips - before) .. " numbers")
check(countText.text == "6", "the count is " .. countText.text)
check(countText.font.name == "ComboLevel1", "six hits show in " .. countText.font.name)
check(countShows(GREEN), "the count of six is not green")
-- The second number: percentage 1200 on the wide pill "c", laid out for a value of two characters; the first's prefix
-- beside its percentage.
local background = Ui.find(tips[before + 2], "PercentBg")
check(background:GetComponent(Engine.Text).text == "c", "a suffix of two draws the pill " ..
    background:GetComponent(Engine.Text).text)
local bgRect = background:GetComponent(Engine.RectTransform)
check(math.abs(bgRect.sizeDelta.x - 252) < 1e-3 and math.abs(bgRect.anchoredPosition.x - 44.9) < 1e-3,
    ("the wide percentage lies at %.2f, %.0f wide"):format(bgRect.anchoredPosition.x, bgRect.sizeDelta.x))
check(Ui.find(tips[before + 2], "PercentBg/Percent"):GetComponent(Engine.Text).text == "1200%", "the percentage")
local prefix = Ui.find(tips[before + 1], "Prefix"):GetComponent(Engine.RectTransform)
check(math.abs(prefix.anchoredPosition.x + 57.9) < 1e-3, "the prefix is not beside its percentage")

local function made()
    local panel, number = combo.transform.parent, 0
    for i = 0, panel.childCount - 1 do
        number = number + (panel:GetChild(i).name == "HitTip" and 1 or 0)
    end
    return number
end
local afterFirst = made()
clash()
check(made() == afterFirst,
    ("the second clash made %d more hit numbers than the pool held"):format(made() - afterFirst))
check(countText.text == "12", "the count is " .. countText.text)
check(countText.font.name == "ComboLevel2", "twelve hits show in " .. countText.font.name)
Scenario.WaitFrames(40)
check(countShows(BLUE), "the count of twelve is not blue")
Scenario.Screenshot("combo.png")
-- The game's clock runs four times as fast while the counter waits out its ten seconds.
local lastHit = Time.time
Time.timeScale = 4
Scenario.WaitUntil(function() return Time.time - lastHit > 5.5 end, 10)
check(combo.gameObject:GetComponent(Engine.CanvasGroup).alpha < 0.95, "the counter does not fade in its last 5 s")
Scenario.WaitUntil(function() return Time.time - lastHit > 10.2 end, 10)
check(combo.gameObject:GetComponent(Engine.CanvasGroup).alpha == 0, "the counter is there 10 s after the last hit")
Time.timeScale = 1
check(not countShows(BLUE) and not countShows(WHITE), "the count still shows")
Scenario.Screenshot("combo-gone.png")
BattleNumbers.close()
