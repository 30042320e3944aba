/*
 * Covers a sound's way from WAV bytes to a clip, through the content bundle and templates, and
 * into scripts. A clip reports the rate and length of its source, while GetSampleData gives the
 * samples converted to the mixer's 48000 Hz, so the tests keep the two apart. Most sounds are
 * generated sine tones, whose pitch, timing and loudness can be worked out beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/object/Handle.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioMixerGroup.h"
#include "engine/sound/AudioSource.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/engine/sound/support/Signals.h"

namespace {

using namespace engine;

// The span only borrows the text. A temporary passed here lives until the end of the full
// expression, which is long enough for a Decode call but not for a span that is stored.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(AudioClips, DecodeAtTheirOwnRateAndPlayAtTheMixers) {
    const test::FreshScene fresh;
    struct Row {
        int rate;
        int channels;
    };
    // The rows cover a rate equal to the mixer's, one that divides it evenly, and one with an
    // uneven ratio in stereo.
    for (const Row row : {Row{48000, 1}, Row{24000, 1}, Row{44100, 2}}) {
        SCOPED_TRACE(testing::Message() << row.rate << " Hz, " << row.channels << " channels");
        const auto source = test::Sine(1000, 0.5, row.channels, row.rate, 0.5f);
        const Handle<AudioClip> clip = AudioClip::Decode("tone.wav", BytesOf(test::WavBytes(*source)));
        EXPECT_EQ(clip->Frequency(), row.rate);
        EXPECT_EQ(clip->Channels(), row.channels);
        // Samples are counted per channel: half a second of stereo at 44100 Hz gives 22050, not
        // 44100.
        EXPECT_EQ(clip->Samples(), row.rate / 2);
        EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
        const auto data = clip->GetSampleData();
        EXPECT_EQ(data->rate, 48000);
        EXPECT_EQ(data->channels, row.channels);
        // Half a second at 48000 Hz is 24000 frames; the slack leaves room for the resampler at
        // the ends.
        EXPECT_NEAR(static_cast<double>(data->FrameCount()), 24000, 32);
        std::vector<float> left(static_cast<size_t>(data->FrameCount()));
        for (size_t i = 0; i < left.size(); ++i) {
            // Channels are interleaved, so stepping by the channel count picks out the left one.
            left[i] = data->samples[i * static_cast<size_t>(row.channels)];
        }
        EXPECT_NEAR(test::ToneFrequency(left), 1000, 2) << "resampling keeps the pitch";
        // A 1000 Hz tone repeats every 48 frames. Frame 12003 is 3 frames into a period, where the
        // value is about 0.19 and changes by some 0.06 per frame, so a shift of one frame would
        // exceed the tolerance.
        for (const size_t i : {size_t{2005}, size_t{12003}}) {
            const double expected = 0.5 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / 48000);
            EXPECT_NEAR(left[i], expected, 0.02) << "and the timing, at frame " << i;
        }
        // The first 1000 frames are left out to keep the edge of the sound from affecting the
        // level. A sine of amplitude 0.5 has an RMS of about 0.354.
        EXPECT_NEAR(test::Rms(std::span<const float>(left).subspan(1000, 20000)), 0.5 / std::sqrt(2.0), 0.01);
        DestroyImmediate(clip.Get());
    }
}

TEST(AudioClips, GetDataAndSetDataWrapRoundTheEnd) {
    const test::FreshScene fresh;
    const Handle<AudioClip> clip = AudioClip::Create("made", 4, 2, 8000, false);
    EXPECT_EQ(clip->Samples(), 4);
    EXPECT_FLOAT_EQ(clip->Length(), 0.0005f);
    // Held across the SetData call to show that new data replaces the old buffer instead of
    // overwriting it.
    const auto before = clip->GetSampleData();
    // The offset counts frames, not values: 1 and 2 fill frame 3, then writing wraps, so 3 to 6
    // fill frames 0 and 1. Frame 2 keeps its zeros.
    ASSERT_TRUE(clip->SetData({1, 2, 3, 4, 5, 6}, 3));
    std::vector<float> all(8);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{3, 4, 5, 6, 0, 0, 1, 2}));
    std::vector<float> some(4);
    // Reading wraps in the same way: frame 3 comes first, then frame 0.
    ASSERT_TRUE(clip->GetData(some, 3));
    EXPECT_EQ(some, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_NE(clip->GetSampleData(), before) << "voices that play the old data keep it";
    EXPECT_EQ(before->samples, std::vector<float>(before->samples.size(), 0.0f));
    EXPECT_EQ(clip->GetSampleData()->FrameCount(), 24) << "4 frames at 8 kHz are 24 at the mixer's rate";
}

TEST(AudioClips, BadSoundsAreRefusedByName) {
    const test::FreshScene fresh;
    EXPECT_THROW(
        {
            try {
                AudioClip::Decode("noise.wav", BytesOf("RIFF and nothing more"));
            } catch (const std::exception& error) {
                EXPECT_NE(std::string(error.what()).find("noise.wav"), std::string::npos) << error.what();
                // Thrown on after the name has been checked, so that the enclosing EXPECT_THROW
                // still sees the exception.
                throw;
            }
        },
        std::exception);
    SampleData surround;
    // The 300 values make 100 whole frames, which leaves the channel count as the reason for
    // refusal.
    surround.channels = 3;
    surround.samples.assign(300, 0.0f);
    EXPECT_ANY_THROW(AudioClip::Decode("surround.wav", BytesOf(test::WavBytes(surround))));
    EXPECT_ANY_THROW(AudioClip::Create("empty", 0, 1, 48000, false));
    EXPECT_ANY_THROW(AudioClip::Create("no rate", 10, 1, 0, false));
    // 2^30 frames of 2 channels are 2^31 values, one more than a signed 32-bit integer can hold.
    EXPECT_ANY_THROW(AudioClip::Create("endless", 1 << 30, 2, 48000, false));
}

TEST(AudioClips, PackFromWavAndLoadFromTheBundle) {
    const test::FreshScene fresh;
    test::PackedContent content;
    content.Add("Sounds/Tone.wav", test::WavBytes(*test::Sine(440, 0.25, 1, 22050)));
    const AudioClip& clip = content.Load<AudioClip>("Sounds/Tone.wav");
    EXPECT_EQ(clip.Frequency(), 22050);
    // A quarter of a second at 22050 Hz is 5512.5 frames, which rounds up to 5513.
    EXPECT_EQ(clip.Samples(), 5513);
    EXPECT_EQ(clip.GetSampleData()->rate, 48000);

    test::PackedContent broken;
    // Adding stays outside the try, so the failure has to come from packing, and its message must
    // carry the content path.
    broken.Add("Sounds/Broken.wav", "RIFF....WAVE");
    try {
        broken.Pack();
        ADD_FAILURE() << "a broken sound was packed";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Sounds/Broken.wav"), std::string::npos) << error.what();
    }
}

TEST(AudioClips, TemplatesAndMixerAssetsReferToThem) {
    const test::FreshScene fresh;
    test::PackedContent content;
    content.Add("Tone.wav", test::WavBytes(*test::Sine(440, 0.1)));
    content.Add("Mixer/Master.asset", R"({"class": "AudioMixerGroup", "volume": 0.8})");
    // Assets refer to one another by path. Voice names Master as its parent, and the checks below
    // follow that chain from the prefab's source to both volumes.
    content.Add("Mixer/Voice.asset", R"({"class": "AudioMixerGroup", "parent": "Mixer/Master.asset", "volume": 0.5})");
    content.Add("Speaker.prefab", R"({"components": {"AudioSource": {
        "clip": "Tone.wav", "outputAudioMixerGroup": "Mixer/Voice.asset", "volume": 0.25, "loop": true,
        "spatialBlend": 1, "rolloffMode": "Linear", "minDistance": 2, "maxDistance": 20, "playOnAwake": false}}})");
    auto& speaker = content.Load<GameObject>("Speaker.prefab");
    const AudioSource* source = speaker.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    // A tenth of a second at 48000 Hz.
    EXPECT_EQ(source->clip->Samples(), 4800);
    ASSERT_TRUE(source->outputAudioMixerGroup);
    EXPECT_FLOAT_EQ(source->outputAudioMixerGroup->volume, 0.5f);
    ASSERT_TRUE(source->outputAudioMixerGroup->parent);
    EXPECT_FLOAT_EQ(source->outputAudioMixerGroup->parent->volume, 0.8f);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playOnAwake);

    // A copy wakes, and one that plays on awake starts at once.
    const Handle<GameObject> quiet = Instantiate(Handle<GameObject>(&speaker));
    // The copy takes over playOnAwake = false from the template, so waking leaves it silent.
    EXPECT_FALSE(quiet->GetComponent<AudioSource>()->IsPlaying());
    quiet->GetComponent<AudioSource>()->playOnAwake = true;
    // Setting the flag on an object that is already awake is not what starts the sound; switching
    // it off and on wakes it again with the flag set.
    quiet->SetActive(false);
    quiet->SetActive(true);
    EXPECT_TRUE(quiet->GetComponent<AudioSource>()->IsPlaying());
    DestroyImmediate(quiet.Get());
}

TEST(AudioClips, ScriptsMakeAndReadClips) {
    const test::FreshScene fresh;
    const test::LuaSnippets lua;
    // Writing at offset 99, the last frame, puts 0.5 there and wraps 0.25 to frame 0. The table
    // passed to GetData is filled in place, its three entries being frames 99, 0 and 1; frame 1
    // was not written and reads 0.
    lua.Run(R"(
        local clip = Engine.AudioClip.Create("made", 100, 1, 16000, false)
        assert(clip.samples == 100 and clip.channels == 1 and clip.frequency == 16000)
        assert(math.abs(clip.length - 100 / 16000) < 1e-6)
        assert(clip:SetData({0.5, 0.25}, 99))
        local data = {0, 0, 0}
        assert(clip:GetData(data, 99))
        assert(data[1] == 0.5 and data[2] == 0.25 and data[3] == 0)
    )");
}

}  // namespace
