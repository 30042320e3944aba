-- The audio framework in the real client at a fixed step. Each event of the sample's banks sounds at a pitch of its
-- own, so each result is found in a recording of the output by the level of its tone: start-up and a hot-updated
-- bank, a 3D emitter passing the listener, music, channels and voices, callbacks, and reverb zones and rooms.

local Assets = require("Common.Assets")

local AudioManager = GameAudio.AudioManager
local BankManager = GameAudio.BankManager
local check = Scenario.Check

local PRESENT, ABSENT = 0.05, 0.01

--- The amplitude of a tone of `frequency` in samples[from..to], by the Goertzel filter: a sine of amplitude A gives A.
local function level(samples, frequency, rate, from, to)
    from, to = from or 1, to or #samples
    local k = 2 * math.cos(2 * math.pi * frequency / rate)
    local s1, s2 = 0, 0
    for i = from, to do
        local s0 = samples[i] + k * s1 - s2
        s2, s1 = s1, s0
    end
    local power = s1 * s1 + s2 * s2 - k * s1 * s2
    return 2 * math.sqrt(math.max(power, 0)) / (to - from + 1)
end

local function energy(samples, from, to)
    local sum = 0
    for i = from, to do
        sum = sum + samples[i] * samples[i]
    end
    return math.sqrt(sum / (to - from + 1))
end

--- Records `seconds` after `frames` (4) frames, so that what was asked for has reached the output, and fades of
--- 0.2 s are over after 15; saves it as name.wav.
local function listen(name, seconds, frames)
    Scenario.WaitFrames(frames or 4)
    local rate, left, right = Scenario.Record(seconds or 0.3)
    Scenario.SaveWav(name .. ".wav", rate, left, right)
    return {rate = rate, left = left, right = right}
end

local function tone(recording, frequency)
    return math.max(level(recording.left, frequency, recording.rate), level(recording.right, frequency, recording.rate))
end

local function heard(recording, frequency, what)
    local value = tone(recording, frequency)
    check(value > PRESENT, ("%s: the %d Hz tone is missing (%.4f)"):format(what, frequency, value))
end

local function silent(recording, frequency, what)
    local value = tone(recording, frequency)
    check(value < ABSENT, ("%s: the %d Hz tone sounds (%.4f)"):format(what, frequency, value))
end

-- Start-up: the game manager started audio after the hot update, with "Init" and "Login", then the audio data.
Scenario.WaitUntil(function() return GameAudio.AudioInitSettings.Initialized end, 60)
Scenario.WaitUntil(function() return BankManager.LoadedBankList["World"] ~= nil end, 30)
check(BankManager.LoadedBankList["Init"] == 1 and BankManager.LoadedBankList["Login"] == 1,
    "Init and Login are not loaded")
check(GameAudio.PackageManager._loadedPackageList["Voice"] ~= nil, "the voice package is not loaded")

-- A bank in the hot-update folder is taken before the packaged one: the login theme at 277 Hz, not 220 Hz. A new
-- player's run puts it there and reloads; the next start of the same player must load it from the first.
local hot = Engine.Application.persistentDataPath .. "/" .. GameAudio.OrvanePathSettings.UPDATE_BANK_SUB_FOLDER
local returning = io.open(hot .. "/Login.bnk", "rb")
if returning then
    returning:close()
    AudioManager.PlayMusic("Music_Login")
    local login = listen("audio_login_at_start")
    heard(login, 277, "the hot-updated login theme at start-up")
    silent(login, 220, "the packaged login theme at start-up")
    return
end
os.execute(("mkdir -p '%s'"):format(hot))
local packaged = assert(io.open(Engine.Application.streamingAssetsPath .. "/Audio/LoginHot.bnk", "rb"))
local updated = assert(io.open(hot .. "/Login.bnk", "wb"))
updated:write(packaged:read("*a"))
packaged:close()
updated:close()
BankManager.ReloadBank("Login")
AudioManager.PlayMusic("Music_Login")
local login = listen("audio_login")
heard(login, 277, "the hot-updated login theme")
silent(login, 220, "the packaged login theme")

-- Music replaced, stopped, played again.
AudioManager.PlayMusic("Music_Town")
local town = listen("audio_town", 0.3, 15)
heard(town, 330, "the town theme")
silent(town, 277, "the replaced login theme")
AudioManager.PlayMusic("Music_Field")
local field = listen("audio_field", 0.3, 15)
heard(field, 495, "the field theme")
silent(field, 330, "the replaced town theme")
AudioManager.StopMusic()
Scenario.WaitFrames(20)
silent(listen("audio_stopped"), 495, "the stopped music")
AudioManager.PlayLastMusic()
check(AudioManager._currentPlayingMusic == "Music_Field", "PlayLastMusic did not take the stopped music")
heard(listen("audio_last", 0.3, 15), 495, "the last music")

-- Music off silences music only; sound volume 0 silences sounds only.
AudioManager.MusicEnabled = false
AudioManager.PlaySound("Play_Chime")
local musicOff = listen("audio_music_off", 0.2, 6)
silent(musicOff, 495, "music switched off")
heard(musicOff, 880, "a sound while music is off")
AudioManager.MusicEnabled = true
Scenario.WaitFrames(30)
AudioManager.SoundVolume = 0
AudioManager.PlaySound("Play_Chime")
local soundOff = listen("audio_sound_off", 0.2, 6)
silent(soundOff, 880, "a sound at volume 0")
heard(soundOff, 495, "the music at sound volume 0")
AudioManager.SoundVolume = 100
AudioManager.StopMusic()
Scenario.WaitFrames(30)

-- A language change swaps the voice tone.
AudioManager.PlayVoice("Vo_Hello")
local chinese = listen("audio_voice_chinese", 0.2)
heard(chinese, 600, "the Chinese voice")
Scenario.WaitFrames(40)
AudioManager.VoiceLanguage = GameAudio.Languages.English
AudioManager.PlayVoice("Vo_Hello")
local english = listen("audio_voice_english", 0.2)
heard(english, 750, "the English voice")
silent(english, 600, "the Chinese voice after the change")
Scenario.WaitFrames(40)

-- An end-of-event callback reaches Lua in the frame after the half-second chime ends: 25 frames of 0.02 s.
local posted, ended = Engine.Time.frameCount, nil
AudioManager.PlaySound("Play_Chime", 1, function() ended = Engine.Time.frameCount end, nil)
Scenario.WaitUntil(function() return ended end, 5)
check(ended - posted >= 25 and ended - posted <= 28, ("the end came %d frames after the post"):format(ended - posted))

-- SeekAndPlay keeps its new callback past the old music's 1.5 s fade.
local old, new = 0, 0
AudioManager.SeekAndPlay("Music_Town", 0, function() old = old + 1 end)
Scenario.WaitFrames(10)
AudioManager.SeekAndPlay("Play_Chime", 0, function() new = new + 1 end)
Scenario.WaitSeconds(2.5)
check(new == 1 and old == 0, ("the callbacks ran %d and %d times, not 1 and 0"):format(new, old))
check(not AudioManager.isPlaying, "the music player still plays")

-- A 3D emitter passing from left to right in front of a listener that looks along z.
local ears = Engine.GameObject.New("Ears")
local listener = ears:AddComponent(GameAudio.Components.AudioListener3D)
listener.FollowCamera = false
listener:ResetCameraTransform()
local beacon = Engine.GameObject.New("Beacon")
beacon.transform.position = Engine.Vector3.New(-20, 0, 2)
beacon:AddComponent(GameAudio.Components.AudioEmitter3D)
AudioManager.PlaySound("Play_Beacon", beacon)
-- The bank's curve: 1 at 0, 0.5 at 10, 0.1 at 30 units, silent beyond 30; the tone's amplitude is 0.5.
local function curve(distance)
    if distance <= 10 then return 1 - 0.05 * distance end
    return 0.5 - 0.02 * (distance - 10)
end
local previous
for _, x in ipairs({-20, -8, 0, 8, 20}) do
    beacon.transform.position = Engine.Vector3.New(x, 0, 2)
    local pass = listen(("audio_pass_%d"):format(x), 0.2)
    local left, right = level(pass.left, 440, pass.rate), level(pass.right, 440, pass.rate)
    local distance = math.sqrt(x * x + 4)
    local total = math.sqrt(left * left + right * right)
    check(math.abs(total - 0.5 * curve(distance)) < 0.05 * curve(distance),
        ("at x = %d the level %.4f is not the curve's %.4f"):format(x, total, 0.5 * curve(distance)))
    if x < 0 then check(left > right, ("at x = %d the right channel is louder"):format(x)) end
    if x > 0 then check(right > left, ("at x = %d the left channel is louder"):format(x)) end
    local pan = (right - left) / (right + left)
    check(not previous or pan > previous, ("at x = %d the sound does not move to the right"):format(x))
    previous = pan
end
beacon.transform.position = Engine.Vector3.New(35, 0, 2)
silent(listen("audio_pass_far", 0.2), 440, "beyond the maximum radius")
Engine.Object.Destroy(beacon)

-- Reverb zones: a click has a tail inside a zone only, and the tails cross-fade across the connector.
local stage
Assets.instantiate("AudioRooms", nil, function(object) stage = object end)
Scenario.WaitUntil(function() return stage end, 30)
local clicker = Engine.GameObject.New("Clicker")
clicker:SetActive(false)
clicker:AddComponent(Engine.SphereCollider).radius = 0.25
clicker:AddComponent(Engine.Rigidbody).isKinematic = true
local emitter = clicker:AddComponent(GameAudio.Components.AudioEmitter3D)
emitter.IsEnvironmentAware = true
emitter.EnvironmentSource = GameAudio.EnvironmentSource.OwnObject
clicker:SetActive(true)
ears.transform.position = Engine.Vector3.New(0, 0, -6)
--- The click's tail: the level of what follows the 40 ms click, between `from` and `to` seconds after it.
local function tail(x, name, from, to)
    clicker.transform.position = Engine.Vector3.New(x, 0, 0)
    Scenario.WaitFrames(10)
    AudioManager.PlaySound("Play_Click", clicker)
    Scenario.WaitFrames(1)
    local rate, left, right = Scenario.Record(2)
    Scenario.SaveWav(name .. ".wav", rate, left, right)
    local first, last = math.floor(from * rate), math.floor(to * rate)
    return energy(left, first, last) + energy(right, first, last)
end
local outside = tail(-30, "audio_click_outside", 0.2, 0.6)
local hall = tail(-10, "audio_click_hall", 0.2, 0.6)
local cave = tail(10, "audio_click_cave", 0.2, 0.6)
check(outside < 1e-3, ("a click outside every zone has a tail (%.5f)"):format(outside))
check(hall > 10 * outside + 1e-3 and cave > 10 * outside + 1e-3, "a click in a zone has no tail")
local hallLate = tail(-10, "audio_click_hall_late", 1.0, 1.5)
local caveLate = tail(10, "audio_click_cave_late", 1.0, 1.5)
check(caveLate > 2 * hallLate,
    ("the cave's long tail (%.5f) is not longer than the hall's (%.5f)"):format(caveLate, hallLate))
local nearHall = tail(-1.5, "audio_click_connector_hall", 1.0, 1.5)
local nearCave = tail(1.5, "audio_click_connector_cave", 1.0, 1.5)
check(nearCave > nearHall and nearHall > 0, "the tails do not cross-fade across the connector")
Engine.Object.Destroy(clicker)

-- Rooms: a hum from the other room is dimmed by the wall until the portal opens.
ears.transform.position = Engine.Vector3.New(-6, 0, 40)
ears:AddComponent(GameAudio.Components.SpatialAudioListener)
local hum = Engine.GameObject.New("Hum")
hum.transform.position = Engine.Vector3.New(6, 0, 40)
hum:AddComponent(GameAudio.Components.AudioEmitter3D)
hum:AddComponent(GameAudio.Components.SpatialAudioEmitter)
check(GameAudio.SpatialAudioManager.IsSpatialAudioActive, "spatial audio is not active")
AudioManager.PlaySound("Play_Hum", hum)
local walled = tone(listen("audio_room_wall"), 550)
stage.transform:Find("Portal").gameObject:SetActive(true)
local open = tone(listen("audio_room_portal"), 550)
check(walled > 0.01 and open > 3 * walled,
    ("the wall (%.4f) does not dim the hum against the open portal (%.4f)"):format(walled, open))
