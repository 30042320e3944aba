-- Sound in the real client at a fixed step: a packed tone played from an audio source is heard at its own pitch, on
-- the side of the listener where it stands, as loud as its distance and its mixer group let it, and a clip played at
-- a point cleans up after itself.

local Assets = require("Common.Assets")

local check = Scenario.Check

--- The frequency of a steady tone, from its upward zero crossings.
local function pitch(rate, samples)
    local first, last, crossings
    for i = 2, #samples do
        if samples[i - 1] < 0 and samples[i] >= 0 then
            first, last, crossings = first or i, i, (crossings or 0) + 1
        end
    end
    return crossings and crossings > 1 and (crossings - 1) * rate / (last - first) or 0
end

local function rms(samples)
    local sum = 0
    for i = 1, #samples do
        sum = sum + samples[i] * samples[i]
    end
    return math.sqrt(sum / #samples)
end

local function near(value, expected, tolerance, what)
    check(math.abs(value - expected) <= tolerance, ("%s is %.4f, not %.4f"):format(what, value, expected))
end

local clip
Assets.load("Tone880", function(asset) clip = asset end)
Scenario.WaitUntil(function() return clip end, 30)
check(clip.frequency == 44100 and clip.channels == 1 and clip.samples == 44100, "the tone was not packed as made")
near(clip.length, 1, 1e-6, "the tone's length")

-- The listener stands at the origin looking along z, so its right is +x. A linear roll-off from 1 to 9 units gives
-- 5/8 at 4 units; the tone's amplitude is 1/2, so the near channel's RMS is 5/16 times the square root of 1/2.
local ears = Engine.GameObject.New("Ears")
ears:AddComponent(Engine.AudioListener)
local speaker = Engine.GameObject.New("Speaker")
speaker.transform.position = Engine.Vector3.New(4, 0, 0)
local source = speaker:AddComponent(Engine.AudioSource)
source.clip, source.loop, source.spatialBlend = clip, true, 1
source.rolloffMode, source.minDistance, source.maxDistance = Engine.AudioRolloffMode.Linear, 1, 9
source:Play()
check(source.isPlaying, "the source does not play")
local near3D = 5 / 16 * math.sqrt(0.5)

local rate, left, right = Scenario.Record(0.5)
Scenario.SaveWav("sound_right.wav", rate, left, right)
check(rate == 48000 and #left == 24000 and #right == 24000, "the recording is not half a second at 48 kHz")
near(pitch(rate, right), 880, 1, "the tone's pitch")
near(rms(right), near3D, near3D * 0.02, "the right channel's level")
near(rms(left), 0, 1e-4, "the left channel's level")

-- On the left, at twice the pitch. The change reaches the mixer in the next frame's late update, and its gains ramp
-- over that frame's first block, so the recording starts a frame later.
speaker.transform.position = Engine.Vector3.New(-4, 0, 0)
source.pitch = 2
Scenario.WaitFrames(2)
rate, left, right = Scenario.Record(0.5)
Scenario.SaveWav("sound_left.wav", rate, left, right)
near(pitch(rate, left), 1760, 2, "the raised pitch")
near(rms(left), near3D, near3D * 0.02, "the left channel's level")
near(rms(right), 0, 1e-4, "the right channel's level")

-- Through the built-in mixer group, turned down by half.
local group = Engine.Resources.Load("Audio/AudioMixer")
check(group ~= nil, "there is no mixer group Audio/AudioMixer")
group.volume = 0.5
source.outputAudioMixerGroup = group
source.pitch = 1
Scenario.WaitFrames(2)
local _, grouped = Scenario.Record(0.25)
near(rms(grouped), near3D / 2, near3D * 0.02, "the level through the mixer group")
source:Stop()
Scenario.WaitFrames(1)
check(not source.isPlaying, "the source plays on after its stop")

-- A one-shot at a point, 2 units ahead: its object goes once the second of tone has played.
Engine.AudioSource.PlayClipAtPoint(clip, Engine.Vector3.New(0, 0, 2), 1)
Scenario.WaitFrames(1)
check(Engine.GameObject.Find("One shot audio") ~= nil, "the one-shot has no object")
local _, aheadLeft, aheadRight = Scenario.Record(0.25)
near(rms(aheadLeft), rms(aheadRight), 1e-4, "a sound straight ahead in each channel")
Scenario.WaitSeconds(1)
check(Engine.GameObject.Find("One shot audio") == nil, "the one-shot's object outlived its sound")
