-- The audio components in the yard, in the real client at a fixed step. Every event sounds at a pitch of its own
-- (sample/art/tones.py), so each result is found in a recording of the output by its tone and its time: a walker's
-- footsteps, blends, qualifiers, voices and audio states, the player's and the 3D variants; a door's legacy clip; UI
-- sounds through the event system; ambient, multi-position, large and moving emitters; an effect; a crate that thuds
-- as hard as it is hit; trigger volumes that load a bank, switch the music, set a state and a switch and send to a
-- reverb; a wall that muffles, also through a portal; and a cut whose audio clip starts and ends with its time.

local Assets = require("Common.Assets")
local Ui = require("Common.Ui")

local AudioManager = GameAudio.AudioManager
local Components = GameAudio.Components
local check = Scenario.Check
local V = Engine.Vector3.New

local PRESENT, ABSENT = 0.05, 0.01

--- Hann windows by length, with the sum of their weights.
local windows = {}
local function hann(count)
    local window = windows[count]
    if not window then
        window = {sum = 0}
        for i = 1, count do
            window[i] = 0.5 - 0.5 * math.cos(2 * math.pi * (i - 0.5) / count)
            window.sum = window.sum + window[i]
        end
        windows[count] = window
    end
    return window
end

--- The amplitude of a tone of `frequency` in samples[from..to], by the Goertzel filter over a Hann window, whose low
--- side lobes keep a tone 50 Hz away out of a window of a fifth of a second: a sine of amplitude A gives A.
local function level(samples, frequency, rate, from, to)
    local k = 2 * math.cos(2 * math.pi * frequency / rate)
    local window = hann(to - from + 1)
    local s1, s2 = 0, 0
    for i = from, to do
        local s0 = samples[i] * window[i - from + 1] + k * s1 - s2
        s2, s1 = s1, s0
    end
    local power = s1 * s1 + s2 * s2 - k * s1 * s2
    return 2 * math.sqrt(math.max(power, 0)) / window.sum
end

local function energy(samples, from, to)
    local sum = 0
    for i = from, to do
        sum = sum + samples[i] * samples[i]
    end
    return math.sqrt(sum / (to - from + 1))
end

--- Records `seconds` after `frames` (4) frames, so that what was asked for has reached the output; saves NAME.wav.
local function listen(name, seconds, frames)
    Scenario.WaitFrames(frames or 4)
    local rate, left, right = Scenario.Record(seconds or 0.3)
    Scenario.SaveWav("yard_" .. name .. ".wav", rate, left, right)
    return {rate = rate, left = left, right = right}
end

--- The tone's amplitude between `from` and `to` seconds of the recording (all of it by default), in the louder
--- channel, and over both together.
local function tone(recording, frequency, from, to)
    local first = from and math.floor(from * recording.rate) + 1 or 1
    local last = to and math.min(math.floor(to * recording.rate), #recording.left) or #recording.left
    local left = level(recording.left, frequency, recording.rate, first, last)
    local right = level(recording.right, frequency, recording.rate, first, last)
    return math.max(left, right), math.sqrt(left * left + right * right)
end

--- The loudest the tone gets in any fifth of a second of the recording.
local function peak(recording, frequency)
    local best = 0
    for start = 0, math.max(#recording.left / recording.rate - 0.2, 0), 0.05 do
        best = math.max(best, (tone(recording, frequency, start, start + 0.2)))
    end
    return best
end

local function heard(recording, frequency, what)
    local value = peak(recording, frequency)
    check(value > PRESENT, ("%s: the %d Hz tone is missing (%.4f)"):format(what, frequency, value))
end

local function silent(recording, frequency, what)
    local value = peak(recording, frequency)
    check(value < ABSENT, ("%s: the %d Hz tone sounds (%.4f)"):format(what, frequency, value))
end

--- The seconds into the recording at which the tone begins to sound, in windows of 20 ms.
local function onsets(recording, frequency)
    local window, times, on = 0.02, {}, false
    for start = 0, #recording.left / recording.rate - window, window do
        local present = tone(recording, frequency, start, start + window) > 0.1
        if present and not on then
            times[#times + 1] = start
        end
        on = present
    end
    return times
end

local function near(value, expected, tolerance, what)
    check(math.abs(value - expected) <= tolerance, ("%s is %.3f, not %.3f"):format(what, value, expected))
end

-- Into the yard as a player.
Scenario.Include("EnterYard.lua")
Scenario.WaitUntil(function() return GameAudio.BankManager.LoadedBankList["Yard"] ~= nil end, 30)

local yard
Assets.instantiate("AudioYard", nil, function(object) yard = object end)
Scenario.WaitUntil(function() return yard end, 30)
yard.transform.position = V(300, 0, 0)
local function part(path)
    return yard.transform:Find(path).gameObject
end

-- Ears of our own, which lead slot 0 over the camera's.
local ears = Engine.GameObject.New("Ears")
local listener = ears:AddComponent(Components.AudioListener3D)
listener.FollowCamera = false
listener:ResetCameraTransform()
local function stand(x, z)
    ears.transform.position = V(300 + x, 0, z)
    Scenario.WaitFrames(3)
end

-- The jukebox is the music's player while it lives; destroyed, it silences what plays on it.
local jukebox = part("Jukebox")
check(AudioManager.GlobalMusicPlayerGameObj == jukebox, "the jukebox is not the music player")
stand(0, 1600)
AudioManager.PlaySound("Play_Hum", jukebox)
heard(listen("jukebox", 0.3), 550, "the hum on the jukebox")
Engine.Object.Destroy(jukebox)
Scenario.WaitFrames(2)
check(not Engine.IsAlive(AudioManager.GlobalMusicPlayerGameObj), "the destroyed jukebox is still the music player")
silent(listen("jukebox_gone", 0.3, 10), 550, "the hum after the jukebox went")

-- A walker: a step at 0.25 s of each one-second walk, nothing of its tiptoe below half the blend, nothing of battle.
local walker = part("Walker")
local animator = walker:GetComponent(Engine.Animator)
local sound = walker:GetComponent(Components.AnimationSound)
stand(0, -3)
local walk = listen("walk", 2.5)
local steps = onsets(walk, 1000)
check(#steps >= 2, ("the walk gave %d steps"):format(#steps))
for i = 2, #steps do
    near(steps[i] - steps[i - 1], 1, 0.05, "the time between two steps")
end
silent(walk, 1200, "the tiptoe at a blend of 0")
silent(walk, 1300, "the battle shout out of battle")
animator:SetFloat("Tip", 0.7)
local tiptoe = listen("tiptoe", 2.2)
heard(tiptoe, 1200, "the tiptoe that leads the blend")
silent(tiptoe, 1000, "the walk's step at three tenths of the blend")
animator:SetFloat("Tip", 0.3)
local mostlyWalk = listen("mostly_walk", 2.2)
heard(mostlyWalk, 1000, "the walk's step that leads the blend")
silent(mostlyWalk, 1200, "the tiptoe at three tenths of the blend")
animator:SetFloat("Tip", 0)

-- Fighting: the clip starts the fight's music; the state's audio state sets the stance, starts the drum and puts the
-- walker in battle, so the slash that names both battle and the state's own name posts twice; a Chinese line plays, a
-- shout for show does not.
animator:SetBool("Fight", true)
local fight = listen("fight", 2.2, 6)
check(AudioManager.GetState("Stance") == "Alert", "the fight state did not set the stance")
check(sound.AnimationAudioState == GameAudio.AnimationAudioState.Battle, "the walker is not in battle")
heard(fight, 1500, "the fight state's drum")
heard(fight, 495, "the fight's music")
heard(fight, 600, "the Chinese line")
silent(fight, 1300, "the shout for show in battle")
local slashAt = onsets(fight, 1400)
check(#slashAt >= 1, "no slash in the fight")
local _, slash = tone(fight, 1400, slashAt[1], slashAt[1] + 0.1)
check(slash > 0.4, ("the twice-qualified slash (%.3f) does not sound twice as loud as one (0.25)"):format(slash))
animator:SetBool("Fight", false)
local calm = listen("fight_over", 0.6, 2)
heard(calm, 1600, "the gong as the fight ends")
silent(listen("drum_stopped", 0.3, 10), 1500, "the drum after the fight")
check(AudioManager.GetState("Stance") == "Calm", "the end of the fight did not set the stance back")
check(sound.AnimationAudioState == GameAudio.AnimationAudioState.None, "the walker stays in battle")
AudioManager.StopMusic()

-- The player's own walker: "_PC", then "_3D" before it.
walker:GetComponent(Character).IsLocalPlayer = true
check(sound.UnderPlayerControl, "the local player's switch did not mark the walker's sound")
local own = listen("walk_pc", 2.2)
heard(own, 1100, "the player's step")
silent(own, 1000, "the plain step on the player")
PerfTuner.SetAnimationSoundSuffix(walker, 2)
local own3D = listen("walk_3d_pc", 2.2)
heard(own3D, 1150, "the player's 3D step")
PerfTuner.SetAnimationSoundSuffix(walker, 0)
walker:GetComponent(Character).IsLocalPlayer = false

-- On gravel the walker's own switch changes its steps; off it, they come back.
walker.transform.position = V(300, 0, 1100)
stand(0, 1097)
local gravel = listen("gravel", 2.2, 6)
heard(gravel, 1050, "the step on stone")
silent(gravel, 1000, "the step on grass, on stone")
walker.transform.position = V(300, 0, 0)
stand(0, -3)
heard(listen("grass_again", 2.2, 6), 1000, "the step on grass after the gravel")

-- A door whose legacy clip got its creak from the list: frame 15 at 30 frames a second.
stand(0, 97)
part("Door"):GetComponent(Engine.Animation):Play("DoorOpen")
local door = listen("door", 1, 0)
local creak = onsets(door, 1700)
check(#creak == 1, ("the door creaked %d times"):format(#creak))
near(creak[1], 0.5, 0.06, "the creak's time")

-- UI sounds, through the event system. The version overlay's hidden button, a band 70 pixels high along the top of the
-- screen that opens the log view over everything at the third quick tap, lies over the panel's top row on a small
-- screen; it is put away while the panel is played.
local overlay = UniOutLog
local showsOverlay = overlay.IsNeedShow
overlay.IsNeedShow = false
local panel
Assets.instantiate("PanelAudio", Ui.layer(), function(object) panel = object end)
Scenario.WaitUntil(function() return panel end, 20)
Scenario.WaitFrames(3)
Scenario.Screenshot("yard_ui.png")
local function control(path)
    return Ui.find(panel, path)
end
local function tapped(path, name, seconds)
    Scenario.Tap(Scenario.Centre(control(path)))
    return listen("ui_" .. name, seconds or 0.3, 1)
end
heard(tapped("Click", "click"), 1900, "the button's click")
heard(tapped("Switch", "toggle_on"), 2000, "the toggle's on sound")
heard(tapped("Switch", "toggle_off"), 2100, "the toggle's off sound")

-- The slider drags its parameter: the drag sound is louder near the top of the slider than near its bottom. The press
-- lands at a tenth of its length and the drag ends at nine tenths, in screen pixels at whatever size the screen has.
local slider = control("Level")
local x, y = Scenario.Centre(slider)
local reach = 0.4 * slider:GetComponent(Engine.RectTransform).rect.width * slider.transform.lossyScale.x
local Phase = Engine.TouchPhase
Scenario.Touch(0, Phase.Began, x - reach, y)
local low = listen("ui_slider_low", 0.15, 1)
check(math.abs(slider:GetComponent(Engine.Slider).value - 0.1) < 0.01, "the press did not put the slider at a tenth")
Scenario.Touch(0, Phase.Moved, x + reach, y)
local high = listen("ui_slider_high", 0.15, 1)
check(math.abs(slider:GetComponent(Engine.Slider).value - 0.9) < 0.01,
      "the drag did not take the slider to nine tenths")
Scenario.Touch(0, Phase.Ended, x + reach, y)
local _, lowDrag = tone(low, 2200)
local _, highDrag = tone(high, 2200)
check(highDrag > PRESENT and highDrag > 2 * lowDrag,
    ("the drag near the top (%.4f) is not louder than near the bottom (%.4f)"):format(highDrag, lowDrag))

-- The drop-down: open, pick, and the close that follows the pick.
local opened = tapped("Choice", "dropdown_open")
heard(opened, 2300, "the drop-down's popup")
silent(opened, 2400, "the close sound before anything closed")
local item = Scenario.WaitUntil(function() return Ui.find(panel, "Choice/Dropdown List/Content/Item 1") end, 5)
Scenario.Tap(Scenario.Centre(item))
local picked = listen("ui_dropdown_pick", 0.3, 1)
heard(picked, 2500, "the drop-down's change")
heard(picked, 2400, "the drop-down's close")

-- The scroll view ticks down at 61 units, and up on the way back.
local content = control("List/Content").transform
local function scrollTo(height)
    local at = content.localPosition
    content.localPosition = V(at.x, height, at.z)
end
local startY = content.localPosition.y
scrollTo(startY + 61)
local down = listen("ui_scroll_down", 0.2, 1)
heard(down, 2600, "the scroll view's down tick")
scrollTo(startY - 70)
local up = listen("ui_scroll_up", 0.2, 1)
heard(up, 2700, "the scroll view's up tick")
silent(up, 2600, "the down tick on the way up")

-- The pad sounds as it is pressed; the menu as it opens and closes.
Scenario.WaitFrames(15)
local padX, padY = Scenario.Centre(control("Pad"))
Scenario.Touch(1, Phase.Began, padX, padY)
heard(listen("ui_pad", 0.2, 1), 3000, "the pad's press")
Scenario.Touch(1, Phase.Ended, padX, padY)
local menu = control("Menu")
menu:SetActive(true)
heard(listen("ui_menu_open", 0.2, 2), 2800, "the menu's opening")
menu:SetActive(false)
heard(listen("ui_menu_close", 0.2, 1), 2900, "the menu's closing")
Engine.Object.Destroy(panel)
overlay.IsNeedShow = showsOverlay

-- A visitor tagged as the player walks into the volumes.
local visitor = Engine.GameObject.New("Visitor")
visitor:SetActive(false)
visitor:AddComponent(Engine.BoxCollider)
visitor:AddComponent(Engine.Rigidbody).isKinematic = true
visitor:AddComponent(Components.AudioTag).Tags = Components.AudioTags.Player
visitor.transform.position = V(300, 0, -50)
visitor:SetActive(true)
local function visit(z)
    visitor.transform.position = V(300, 0, z)
    Scenario.WaitFrames(3)
end

-- Birds repeat between their bounds after their delay while the visitor is inside, and stop when it leaves.
stand(0, 197)
visit(200)
local birds = listen("birds", 4, 0)
local calls = onsets(birds, 3100)
check(#calls >= 3, ("the birds called %d times in 4 s"):format(#calls))
check(calls[1] >= 0.4 and calls[1] <= 0.6, ("the first call came after %.2f s, not after the delay"):format(calls[1]))
for i = 2, #calls do
    local gap = calls[i] - calls[i - 1]
    check(gap >= 0.78 and gap <= 1.22, ("the birds called again after %.2f s"):format(gap))
end
visit(-50)
silent(listen("birds_gone", 2, 2), 3100, "the birds after the visitor left")

-- Three fountains of one event sound once; the other two carry it when the first stops, and all three end it.
stand(0, 300)
local fountains = {part("FountainA"), part("FountainB"), part("FountainC")}
for _, fountain in ipairs(fountains) do
    fountain:GetComponent(Components.EmitterSound):Activate(nil)
end
-- One voice heard from the three positions is capped in each ear at the nearest's gain, 0.5 each: 0.71 over both.
-- Three voices would add up to more than 1.
local _, all = tone(listen("fountains", 0.3, 6), 3200)
check(all > 0.3 and all < 0.75, ("three fountains of one event sound at %.3f, not as one voice"):format(all))
fountains[1]:GetComponent(Components.EmitterSound):Deactivate(nil)
heard(listen("fountains_two", 0.3, 6), 3200, "the fountain from the other two")
fountains[2]:GetComponent(Components.EmitterSound):Deactivate(nil)
fountains[3]:GetComponent(Components.EmitterSound):Deactivate(nil)
silent(listen("fountains_none", 0.3, 15), 3200, "the fountain after all three stopped")

-- A river heard from its two points, and a wind that follows the listener along its zone.
stand(0, 397)
local river = part("River")
river:SetActive(true)
heard(listen("river", 0.3, 6), 3300, "the river")
river:SetActive(false)
silent(listen("river_off", 0.3, 10), 3300, "the river once its object is off")
stand(7, 497)
local wind = part("Wind")
wind:SetActive(true)
heard(listen("wind", 0.3, 6), 3300, "the wind")
local point = wind:GetComponent(Components.EmitterSound)._closestPointWithinZone
near(point.x, 307, 0.01, "the wind's point along the zone")
near(point.z, 498, 0.01, "the wind's point across the zone")
wind:SetActive(false)

-- An effect: its fizz begins 0.3 s after it shows and stops when it goes, with a pop.
stand(0, 597)
local sparkler = part("Sparkler")
sparkler:SetActive(true)
local fizzAt = onsets(listen("effect", 1, 0), 3400)
check(#fizzAt == 1, "the effect's fizz did not start once")
near(fizzAt[1], 0.3, 0.06, "the delay of the effect's fizz")
sparkler:SetActive(false)
local gone = listen("effect_off", 0.4, 0)
heard(gone, 3500, "the effect's pop")
local _, fizzLeft = tone(gone, 3400, 0.1, 0.4)
check(fizzLeft < ABSENT, "the fizz goes on after the effect")

-- A ball dropped onto the crate: the thud's level is the impact speed on the parameter's curve, set before it plays.
stand(0, 697)
local ball = Engine.GameObject.New("Ball")
ball:SetActive(false)
ball.transform.position = V(300, 0.5 + 0.25 + 1.25, 700)
ball:AddComponent(Engine.SphereCollider).radius = 0.25
ball:AddComponent(Engine.Rigidbody)
ball:SetActive(true)
local thud = listen("thud", 1.2, 0)
local thudAt = onsets(thud, 3600)
check(#thudAt >= 1, "the crate did not thud")
local _, thudLevel = tone(thud, 3600, thudAt[1], thudAt[1] + 0.1)
-- From 1.25 m the ball meets the crate at about 4.95 m/s: the curve gives 0.495 of the tone's 0.5.
near(thudLevel, 0.5 * 0.495, 0.06, "the thud's level")
Engine.Object.Destroy(ball)

-- Volumes: a bank that loads inside and unloads outside; music that changes and comes back; a state and its reset.
stand(0, 797)
check(GameAudio.BankManager.LoadedBankList["Extra"] == nil, "the extra bank is loaded before the visit")
visit(800)
Scenario.WaitUntil(function() return GameAudio.BankManager.LoadedBankList["Extra"] ~= nil end, 5)
AudioManager.PlaySound("Play_Extra")
heard(listen("bank_in", 0.3, 2), 3900, "the extra bank's sound")
visit(-50)
Scenario.WaitUntil(function() return GameAudio.BankManager.LoadedBankList["Extra"] == nil end, 5)
AudioManager.PlaySound("Play_Extra")
silent(listen("bank_out", 0.3, 2), 3900, "the extra bank's sound once unloaded")

AudioManager.PlayMusic("Music_Town")
heard(listen("music_town", 0.3, 15), 330, "the town music")
visit(900)
local field = listen("music_zone", 0.3, 15)
heard(field, 495, "the music of the zone")
silent(field, 330, "the town music in the zone")
visit(-50)
heard(listen("music_back", 0.3, 15), 330, "the town music after the zone")
AudioManager.StopMusic()

-- The reset returns to the state the facade remembers as the previous one (after Alert and Calm, still Alert).
visit(1000)
check(AudioManager.GetState("Stance") == "Alert", "the volume did not set the stance")
local remembered = AudioManager._lastStates["Stance"]
visit(-50)
check(AudioManager.GetState("Stance") == remembered, "leaving the volume did not reset the stance")
AudioManager.SetState("Stance", "Calm")

-- A reverb send for every environment-aware emitter while the visitor is in the volume: the pop gets a tail.
local popper = Engine.GameObject.New("Popper")
popper:SetActive(false)
local aware = popper:AddComponent(Components.AudioEmitter3D)
aware.IsEnvironmentAware = true
aware.EnvironmentSource = GameAudio.EnvironmentSource.Global
popper.transform.position = V(300, 0, 1200)
popper:SetActive(true)
stand(0, 1197)
local function tail(name)
    AudioManager.PlaySound("Play_Pop", popper)
    Scenario.WaitFrames(1)
    local recording = listen(name, 1, 0)
    local from = math.floor(0.3 * recording.rate)
    return energy(recording.left, from, from + math.floor(0.3 * recording.rate)) + energy(recording.right, from,
        from + math.floor(0.3 * recording.rate))
end
local dry = tail("reverb_dry")
visit(1200)
Scenario.WaitFrames(3)
local wet = tail("reverb_wet")
visit(-50)
check(dry < 1e-3 and wet > 10 * dry + 1e-3,
    ("the pop's tail is %.5f without the send and %.5f with it"):format(dry, wet))
Engine.Object.Destroy(popper)

-- A wall raised between the hum and the listener lowers it and cuts its highs within half a second; both come back.
stand(0, 1290)
local hum = part("Hum")
AudioManager.PlaySound("Play_Hum", hum)
AudioManager.PlaySound("Play_Hiss", hum)
local open = listen("wall_open", 0.3, 30)
local openLow, openHigh = tone(open, 550), tone(open, 4200)
part("Wall"):SetActive(true)
Scenario.WaitSeconds(0.5)
local walled = listen("wall_closed", 0.3, 0)
local walledLow, walledHigh = tone(walled, 550), tone(walled, 4200)
check(walledLow < 0.8 * openLow, ("the wall leaves the hum at %.4f of %.4f"):format(walledLow, openLow))
check(walledHigh / walledLow < 0.5 * openHigh / openLow,
    ("the wall does not cut the highs: %.4f / %.4f against %.4f / %.4f"):format(walledHigh, walledLow, openHigh,
        openLow))
part("Wall"):SetActive(false)
Scenario.WaitSeconds(0.5)
local cleared = listen("wall_gone", 0.3, 0)
near(tone(cleared, 550), openLow, 0.05 * openLow, "the hum once the wall is gone")
near(tone(cleared, 4200), openHigh, 0.05 * openHigh, "the hiss once the wall is gone")
AudioManager.StopSound("Play_Hum", hum, 0)
AudioManager.StopSound("Play_Hiss", hum, 0)

-- A cut: the clip's chant starts at 1 s on the singer, goes on through a pause inside the clip, and ends at 2 s with
-- the bell.
stand(0, 1400)
local director = part("Cut"):GetComponent(Engine.PlayableDirector)
director:Play()
local cut = listen("cut", 1.5, 0)
local chantAt = onsets(cut, 3700)
check(#chantAt == 1, "the clip's chant did not start once")
near(chantAt[1], 1, 0.06, "the start of the clip's chant")
director:Pause()
local paused = listen("cut_paused", 0.3, 2)
heard(paused, 3700, "the chant through a pause inside the clip")
silent(paused, 3800, "the bell at a pause inside the clip")
director:Play()
local ending = listen("cut_end", 1, 0)
local bellAt = onsets(ending, 3800)
check(#bellAt == 1, "the clip's bell did not ring once")
local _, chantAfter = tone(ending, 3700, bellAt[1] + 0.1, bellAt[1] + 0.3)
check(chantAfter < ABSENT, "the chant goes on after the clip")

-- Under spatial audio: the hum from the other room comes through the open portal, and a wall between the portal and
-- the listener dims and dulls what comes through.
local stage
Assets.instantiate("AudioRooms", nil, function(object) stage = object end)
Scenario.WaitUntil(function() return stage end, 30)
-- Away from the yard's own obstacles; the portal, still inactive, takes its place when it opens.
stage.transform.position = V(300, 0, 1500)
Scenario.WaitFrames(3)
local portal = stage.transform:Find("Portal").gameObject
local through = portal:AddComponent(Components.AudioRoomConnectorObstruction)
through.LayerMask = 2048
through.UpdateInterval = 0.1
through.FadeTime = 0.3
portal:SetActive(true)
ears.transform.position = V(294, 0, 1540)
ears:AddComponent(Components.SpatialAudioListener)
local far = Engine.GameObject.New("FarHum")
far.transform.position = V(306, 0, 1540)
far:AddComponent(Components.AudioEmitter3D)
far:AddComponent(Components.SpatialAudioEmitter)
check(GameAudio.SpatialAudioManager.IsSpatialAudioActive, "spatial audio is not active")
AudioManager.PlaySound("Play_Hum", far)
AudioManager.PlaySound("Play_Hiss", far)
local portalOpen = listen("portal_open", 0.3, 30)
local portalLow, portalHigh = tone(portalOpen, 550), tone(portalOpen, 4200)
local screen = Engine.GameObject.New("PortalWall")
screen.layer = 11
screen.transform.position = V(297, 0, 1540)
screen:AddComponent(Engine.BoxCollider).size = V(1, 10, 10)
Scenario.WaitSeconds(0.5)
local portalWalled = listen("portal_walled", 0.3, 0)
local blockedLow, blockedHigh = tone(portalWalled, 550), tone(portalWalled, 4200)
check(blockedLow < 0.8 * portalLow, ("the portal's wall leaves the hum at %.4f of %.4f"):format(blockedLow, portalLow))
check(blockedHigh / blockedLow < 0.5 * portalHigh / portalLow, "the portal's wall does not cut the highs")
Engine.Object.Destroy(screen)
Scenario.WaitSeconds(0.5)
near(tone(listen("portal_cleared", 0.3, 0), 550), portalLow, 0.05 * portalLow, "the hum through the portal again")
