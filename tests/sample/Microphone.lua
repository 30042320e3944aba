-- The microphone in the real client: SDL's disk driver reads a file of noise as the microphone (microphone.sh), and
-- "Voice_Record_Start" plays what it captures through the sound engine's audio input. A piece of the output matches
-- the file at some offset, found by cross-correlation; after "Voice_Record_End" the output is silent.

local check = Scenario.Check

Scenario.WaitUntil(function() return GameAudio.AudioInitSettings.Initialized end, 60)
Scenario.WaitUntil(function() return GameAudio.BankManager.LoadedBankList["Yard"] ~= nil end, 30)
local microphone = GameAudio.Components.MicrophoneInput.Instance
check(microphone, "start-up added no microphone input")
-- Heard only through the sound engine, so that what comes out is what the audio input took.
GameAudio.GlobalAudioEmitter.GameObject:GetComponent(Engine.AudioSource).mute = true

--- The noise of the file, made again.
local input, x = {}, 1
for i = 1, 4 * 48000 do
    x = x * 48271 % 2147483647
    input[i] = (x / 2147483647 - 0.5) * 0.6
end

microphone:StartRecording()
Scenario.WaitFrames(30)
local rate, left, right = Scenario.Record(1)
Scenario.SaveWav("microphone.wav", rate, left, right)

-- The loudest pieces of 10 ms of the recording, and the offset into the file where one fits best. The disk driver
-- feeds the microphone in real time, so a busy machine can leave a gap in what it captured: a piece that spans one
-- matches only in part, and the next loudest is tried.
local piece = 480
local pieces = {}
for start = 1, #left - piece, piece do
    local sum = 0
    for i = start, start + piece - 1 do
        sum = sum + left[i] * left[i]
    end
    pieces[#pieces + 1] = { from = start, power = sum }
end
table.sort(pieces, function(a, b) return a.power > b.power end)
check(#pieces > 0 and pieces[1].power > 1e-3, "the microphone is not heard")

--- The best correlation of the recording's piece at `from` with the file, and the offset where it is found.
local function bestFit(from, loudness)
    local best, at = 0, 0
    for offset = 0, #input - piece do
        local dot, power = 0, 0
        for i = 1, piece do
            local sample = input[offset + i]
            dot = dot + left[from + i - 1] * sample
            power = power + sample * sample
        end
        local correlation = dot / math.sqrt(power * loudness)
        if correlation > best then
            best, at = correlation, offset
        end
    end
    return best, at
end

local best, at = 0, 0
for tried = 1, math.min(6, #pieces) do
    local fit, offset = bestFit(pieces[tried].from, pieces[tried].power)
    if fit > best then
        best, at = fit, offset
    end
    if best > 0.9 then
        break
    end
end
check(best > 0.9, ("the output matches the microphone's file no better than %.3f"):format(best))
print(("The output matches the microphone's file at %.3f s, by %.3f"):format(at / 48000, best))

microphone:EndRecording()
Scenario.WaitFrames(10)
local _, after = Scenario.Record(0.3)
local rest = 0
for i = 1, #after do
    rest = math.max(rest, math.abs(after[i]))
end
check(rest < 1e-3, ("the output goes on after the recording ended (%.4f)"):format(rest))
