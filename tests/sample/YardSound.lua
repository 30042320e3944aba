-- The yard's sound as the hero hears it, judged from recordings of the client's output at a fixed step: the music's
-- energy rises as he walks onto the ruins' platform; each footfall begins within a frame of the moment his walk passes
-- its event; a sound he makes has a tail inside the ring of columns and none outside; the wall beside the ruins dims
-- and dulls the fire behind it; a tap on the HUD clicks; a chat line that arrives pings; and the sparring partner's
-- shot sounds at his place, fainter across the yard than beside him.
local Fight = require("Logic.Fight")
local Hud = require("Logic.Hud")
local Players = require("Logic.Players")
local World = require("Logic.World")
local YardSound = require("Logic.YardSound")

local AudioManager = GameAudio.AudioManager
local Time = Engine.Time
local check = Scenario.Check
local find = Engine.GameObject.Find
local V = Engine.Vector3.New

local hud = "BraskManager/UIManager/ViewNode/PnlView/PanelHud"

--- Records `seconds` after `frames` frames; saves NAME.wav. `start` is the game time at which the recording begins.
local function listen(name, seconds, frames)
    Scenario.WaitFrames(frames or 0)
    local start = Time.time
    local rate, left, right = Scenario.Record(seconds)
    Scenario.SaveWav("yardsound_" .. name .. ".wav", rate, left, right)
    return {rate = rate, left = left, right = right, start = start}
end

local function span(recording, from, to)
    local first = math.max(1, math.floor((from or 0) * recording.rate) + 1)
    local last = math.min(#recording.left, to and math.floor(to * recording.rate) or #recording.left)
    return first, last
end

--- The root mean square over both channels between `from` and `to` seconds.
local function energy(recording, from, to)
    local first, last = span(recording, from, to)
    local sum = 0
    for i = first, last do
        sum = sum + recording.left[i] ^ 2 + recording.right[i] ^ 2
    end
    return math.sqrt(sum / math.max(1, last - first + 1))
end

--- The same of the difference from one sample to the next, which leaves the highs: the grit of a footfall, the snaps
--- of a fire, but hardly the music's low notes.
local function brightness(recording, from, to)
    local first, last = span(recording, from, to)
    local left, right, sum = recording.left, recording.right, 0
    for i = math.max(first, 2), last do
        sum = sum + (left[i] - left[i - 1]) ^ 2 + (right[i] - right[i - 1]) ^ 2
    end
    return math.sqrt(sum / math.max(1, last - first))
end

--- The amplitude of a tone, by the Goertzel filter over a Hann window, in the louder channel.
local function tone(recording, frequency, from, to)
    local first, last = span(recording, from, to)
    local k = 2 * math.cos(2 * math.pi * frequency / recording.rate)
    local best = 0
    for _, samples in ipairs({recording.left, recording.right}) do
        local s1, s2, weights = 0, 0, 0
        for i = first, last do
            local weight = 0.5 - 0.5 * math.cos(2 * math.pi * (i - first + 0.5) / (last - first + 1))
            weights = weights + weight
            s1, s2 = samples[i] * weight + k * s1 - s2, s1
        end
        best = math.max(best, 2 * math.sqrt(math.max(s1 * s1 + s2 * s2 - k * s1 * s2, 0)) / weights)
    end
    return best
end

--- The loudest the tone gets in any `width` seconds of the recording.
local function peak(recording, frequency, width)
    local best = 0
    for start = 0, #recording.left / recording.rate - width, width / 4 do
        best = math.max(best, tone(recording, frequency, start, start + width))
    end
    return best
end

--- The seconds at which bright sound begins, in windows of a millisecond, after 30 ms of quiet.
local function onsets(recording, threshold)
    local window, times, quiet = 0.001, {}, 30
    for start = 0, #recording.left / recording.rate - window, window do
        if brightness(recording, start, start + window) > threshold then
            if quiet >= 30 then
                times[#times + 1] = start
            end
            quiet = 0
        else
            quiet = quiet + 1
        end
    end
    return times
end

-- Into the yard as a player.
Scenario.Include("EnterYard.lua")
Scenario.WaitUntil(function() return YardSound.sound end, 30)
local hero = World.hero
local step = Time.deltaTime
Scenario.WaitSeconds(1)

-- Puts him on the ground or the ruins' platform at (x, z).
local GROUND = bit.bor(bit.lshift(1, Engine.Layers.NameToLayer("Terrain")),
    bit.lshift(1, Engine.Layers.NameToLayer("Floor")))
local function standAt(x, z)
    local found, hit = Engine.Physics.Raycast(V(x, 20, z), V(0, -1, 0), nil, 40, GROUND)
    check(found, ("no ground at %g, %g"):format(x, z))
    hero.transform.position = hit.point
    Scenario.WaitFrames(5)
end

-- The yard's own music plays where he starts.
local yardMusic = energy(listen("music_yard", 2), 0, 2)
check(yardMusic > 0.02, ("the yard's music is missing (%.4f)"):format(yardMusic))

-- He walks away from the ruins. The frames in which his walk passes a landing are the moments of its events.
local landings = {}
local lastPhase
local function watch()
    local phase = hero.animator:GetCurrentAnimatorStateInfo(0).normalizedTime % 1
    for _, share in ipairs(YardSound.LANDINGS) do
        if lastPhase and (lastPhase < share and phase >= share or lastPhase > phase and (phase >= share or
            lastPhase < share)) then
            landings[#landings + 1] = Time.time
        end
    end
    lastPhase = phase
end
Scenario.Key("S", true)
Scenario.WaitSeconds(0.6)
LateUpdateBeat:Add(watch)
local walk = listen("walk", 1.6)
LateUpdateBeat:Remove(watch)
Scenario.Key("S", false)
local steps = onsets(walk, 0.04)
check(#steps >= 3, ("the walk gave %d footfalls in 1.6 s"):format(#steps))
check(#steps == #landings, ("the walk gave %d footfalls for %d events"):format(#steps, #landings))
local worst = 0
for i, at in ipairs(steps) do
    local expected = landings[i] - walk.start
    worst = math.max(worst, math.abs(at - expected))
    check(math.abs(at - expected) <= step + 0.002,
        ("footfall %d begins at %.3f s, its event at %.3f s"):format(i, at, expected))
end
Scenario.WaitSeconds(0.5)

-- Onto the ruins' platform, between two of its columns: the livelier music.
standAt(1, -2)
Scenario.Key("W", true)
Scenario.Key("LeftShift", true)
Scenario.WaitUntil(function() return hero.transform.position.z > 8.5 end, 10)
Scenario.Key("W", false)
Scenario.Key("LeftShift", false)
Scenario.WaitSeconds(1.5)
Scenario.Screenshot("yardsound-ruins.png")
local ruinMusic = energy(listen("music_ruin", 2), 0, 2)
check(ruinMusic > 1.6 * yardMusic,
    ("the music on the platform (%.4f) is no livelier than the yard's (%.4f)"):format(ruinMusic, yardMusic))

-- The rest is judged without the music.
AudioManager.MusicEnabled = false
Scenario.WaitSeconds(0.5)

-- A footfall of his own in the ring of columns echoes; on the grass before the ruins it does not.
local function tail(name, x, z)
    standAt(x, z)
    YardSound.sound:DoPlaySound(YardSound.FOOTFALL)
    return energy(listen(name, 1, 1), 0.35, 0.75)
end
local dry = tail("echo_outside", -3, 4)
local wet = tail("echo_inside", 0, 11)
check(dry < 1e-3 and wet > 10 * dry + 1e-3, ("the footfall's tail is %.5f outside the ring and %.5f in it"):format(dry,
    wet))

-- The fire by the ruins: in the open beside it, and as loud a distance away behind the wall.
local function fire(name, x, z)
    standAt(x, z)
    Scenario.WaitSeconds(0.6)
    local recording = listen(name, 0.5)
    return energy(recording), brightness(recording)
end
local open, openHigh = fire("fire_open", 5.6, 0.4)
Scenario.Screenshot("yardsound-fire.png")
local walled, walledHigh = fire("fire_walled", 3.0, 3)
check(open > 0.02, ("the fire is not heard beside it (%.4f)"):format(open))
check(walled < 0.6 * open, ("the wall leaves the fire at %.4f of %.4f"):format(walled, open))
check(walledHigh / walled < 0.5 * openHigh / open,
    ("the wall does not dull the fire: %.4f / %.4f against %.4f / %.4f"):format(walledHigh, walled, openHigh, open))
AudioManager.MusicEnabled = true

-- A tap on the HUD's send button clicks.
standAt(0, -2)
Scenario.WaitSeconds(0.5)
local before = peak(listen("before_click", 0.3), 1800, 0.02)
Scenario.Tap(Scenario.Centre(find(hud .. "/Chat/Send")))
local click = peak(listen("click", 0.3), 1800, 0.02)
check(before < 0.02 and click > 0.08, ("the HUD's click sounds at %.4f, and %.4f before the tap"):format(click, before))

-- A chat line that arrives pings.
local line = "Hello from the ruins"
Network.send(Hud.SAY, line)
local ping = peak(listen("ping", 1.5), 1568, 0.1)
check(ping > 0.08, ("the chat line's ping sounds at %.4f"):format(ping))

-- The sparring partner's shot, heard facing him from beside him and from across the yard. This yard's server spars
-- with nobody, so the scenario stands in for it: it lists him where the server does and sends his cast.
local PLAYERS = 2101
local PARTNER, SHOT = "s1", 4000
local listed = Network.listeners[PLAYERS]
Network.listeners[PLAYERS] = function(body) listed(tostring(body) .. PARTNER .. " Dara 7.00 2.00 246 100\n") end
local partner = Scenario.WaitUntil(function() return Players.object(PARTNER) end, 10)
AudioManager.MusicEnabled = false
local function partnerShot(name, x, z)
    standAt(x, z)
    local way = partner.transform.position - hero.transform.position
    hero.transform.rotation = Engine.Quaternion.LookRotation(V(way.x, 0, way.z))
    Scenario.WaitSeconds(0.3)
    local quiet = peak(listen(name .. "_before", 0.2), SHOT, 0.05)
    Network.onSockets({Fight.CAST, PARTNER .. " 1102 1 e1"})
    return peak(listen(name, 0.6), SHOT, 0.05), quiet
end
local near, nearBefore = partnerShot("partner_near", 9, 0)
local far, farBefore = partnerShot("partner_far", -8, -14)
Network.listeners[PLAYERS] = listed
AudioManager.MusicEnabled = true
check(nearBefore < 0.02 and farBefore < 0.02, ("the partner's shot sounds before he casts (%.4f, %.4f)"):format(
    nearBefore, farBefore))
check(near > 0.2 and far > 0.02 and far < 0.75 * near,
    ("the partner's shot sounds at %.4f beside him and %.4f across the yard"):format(near, far))
print(("The yard's sound: music %.4f, on the platform %.4f; %d footfalls, at most %.3f s from their events;"
    .. " tail %.5f outside, %.5f inside; fire %.4f (highs %.4f) open, %.4f (%.4f) walled; click %.4f; ping %.4f;"
    .. " the partner's shot %.4f beside him, %.4f across the yard")
    :format(yardMusic, ruinMusic, #steps, worst, dry, wet, open, openHigh, walled, walledHigh, click, ping, near, far))
