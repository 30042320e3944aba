/*
 * Tests the mixer on its own, below clips and sources, by playing generated sample data and
 * examining recordings down to the frame. With a fixed step the rendering depends only on the time
 * advanced, so delays, fades, ramps and reverb tails can be placed exactly. Voices are started
 * with settings for gains, pitch, filtering, output bus and sends, and are then controlled by
 * their id. Tests that loop over rows let one voice finish or stop before the next begins, as all
 * voices sum into the same output. The last two tests drop the fixed step and check that mixing
 * keeps up with real time, with and without a device.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "engine/base/Stopwatch.h"
#include "engine/sound/SoundMixer.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/sound/support/Signals.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;

// One step renders 48000 / 60 = 800 frames, which is not a whole number of 256-frame blocks.
constexpr double kStep = 1.0 / 60;
const double kHalfRoot = 1 / std::sqrt(2.0);

class Mixing : public test::FreshSceneTest {
protected:
    Mixing() { SoundMixer::SetFixedStep(kStep); }
    ~Mixing() override { SoundMixer::Close(); }
};

// Sets only the dry gains, so everything else in the settings keeps its default.
VoiceSettings Gains(float left, float right) {
    VoiceSettings settings;
    settings.gainLeft = left;
    settings.gainRight = right;
    return settings;
}

TEST_F(Mixing, DryGainsSetEachChannelsEnergy) {
    struct Row {
        int channels;
        float left;
        float right;
    };
    // A mono voice feeds both sides, each at its own gain. A stereo voice keeps its channels
    // apart, and the gains scale them one by one.
    for (const Row row : {Row{1, 1, 1}, Row{1, 1, 0}, Row{1, 0.25f, 0.5f}, Row{2, 0.5f, 1}}) {
        SCOPED_TRACE(testing::Message() << row.channels << " channels, " << row.left << ", " << row.right);
        SoundMixer::Play(test::Sine(1000, 1, row.channels), Gains(row.left, row.right));
        const auto recording = test::Capture(0.25);
        ASSERT_EQ(recording->left.size(), 12000u);
        // 1 kHz fills the quarter second with whole periods, so a sine of amplitude 1 has an RMS of 1/sqrt(2).
        EXPECT_NEAR(test::Rms(recording->left), row.left * kHalfRoot, 1e-3);
        EXPECT_NEAR(test::Rms(recording->right), row.right * kHalfRoot, 1e-3);
        // The sine lasts 1 s and 0.25 s of it is recorded, so another second surely ends it before
        // the next row plays.
        test::Run(1);
    }
}

TEST_F(Mixing, DelayAndOffsetPlaceTheFirstSampleExactly) {
    struct Row {
        double delay;
        int clickAt;  ///< Frame of the data.
        int offset;   ///< Frames into the data.
        int64_t heardAt;
    };
    // 4800 frames of delay cross several frames of 800 and blocks of 256.
    for (const Row row : {Row{0, 0, 0, 0}, Row{0.01, 0, 0, 480}, Row{0.1, 0, 0, 4800}, Row{0.005, 1000, 500, 740}}) {
        SCOPED_TRACE(testing::Message() << "delay " << row.delay << ", offset " << row.offset);
        auto data = std::make_shared<SampleData>();
        data->samples.assign(2000, 0.0f);
        data->samples[static_cast<size_t>(row.clickAt)] = 1;
        // Play takes the offset and the delay in seconds, so the frames are converted at 48 kHz.
        SoundMixer::Play(data, Gains(1, 1), row.offset / 48000.0, row.delay);
        const auto recording = test::Capture(0.2);
        EXPECT_EQ(test::FirstAbove(recording->left, 0.5f), row.heardAt);
        // First and last agree only if the click stays a single frame, neither smeared by
        // resampling nor played twice.
        EXPECT_EQ(test::LastAbove(recording->left, 0.5f), row.heardAt);
    }
}

TEST_F(Mixing, PitchAndTheDatasRateSetTheTone) {
    struct Row {
        float pitch;
        int rate;
        double heard;
    };
    // The data's own rate must not change the tone: 1 kHz sampled at 24000 still sounds at 1 kHz,
    // and pitch alone scales it. The tolerance of 0.2 % allows 3 Hz at 1500 Hz.
    for (const Row row : {Row{1, 48000, 1000}, Row{1.5f, 48000, 1500}, Row{0.5f, 48000, 500}, Row{1, 24000, 1000},
                          Row{2, 24000, 2000}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << row.pitch << " at " << row.rate);
        VoiceSettings settings;
        settings.pitch = row.pitch;
        // At pitch 2 the one-second sine would last just 0.5 s, so it loops to keep the tone
        // going.
        settings.loop = true;
        const VoiceId voice = SoundMixer::Play(test::Sine(1000, 1, 1, row.rate), settings);
        const auto recording = test::Capture(0.5);
        EXPECT_NEAR(test::ToneFrequency(recording->left), row.heard, row.heard * 0.002);
        SoundMixer::Stop(voice);
        test::Run(0.1);
    }
}

TEST_F(Mixing, EndNoticesComeOnceOnTheMainThreadWithHowTheVoiceEnded) {
    std::vector<std::pair<VoiceId, VoiceEnd>> ended;
    // Writes to the vector without a lock, which holds only while the notices arrive on the test's
    // own thread.
    const auto heard = [&](VoiceId voice, VoiceEnd end) { ended.emplace_back(voice, end); };
    const VoiceId shortOne = SoundMixer::Play(test::Sine(1000, 0.1), Gains(1, 1), 0, 0, heard);
    VoiceSettings looping = Gains(1, 1);
    looping.loop = true;
    const VoiceId looped = SoundMixer::Play(test::Sine(1000, 0.1), looping, 0, 0, heard);
    EXPECT_TRUE(SoundMixer::IsPlaying(shortOne));
    EXPECT_EQ(SoundMixer::VoiceCount(), 2);

    // Six steps render exactly the 4800 frames of the sound. The mixer reports the end only when
    // it renders beyond them, which takes one more step.
    test::Run(0.1);
    EXPECT_TRUE(ended.empty()) << "0.1 s of a 0.1 s sound has not yet played past its end";
    test::Run(kStep);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], std::pair(shortOne, VoiceEnd::Finished));
    EXPECT_FALSE(SoundMixer::IsPlaying(shortOne));
    EXPECT_TRUE(SoundMixer::IsPlaying(looped));
    EXPECT_EQ(SoundMixer::VoiceCount(), 1) << "a finished voice is no longer counted";

    test::Run(0.5);
    EXPECT_EQ(ended.size(), 1u) << "a looping voice plays on";
    // A fade of 0.05 s is 2400 frames, so the capture of 4800 frames holds all of it and the
    // silence after.
    SoundMixer::Stop(looped, 0.05f);
    const auto fading = test::Capture(0.1);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[1], std::pair(looped, VoiceEnd::Stopped));
    EXPECT_EQ(SoundMixer::VoiceCount(), 0) << "a stopped voice is no longer counted";
    const std::span<const float> left(fading->left);
    // The fade takes 2400 frames, linearly.
    EXPECT_GT(test::Rms(left.subspan(0, 1200)), 2 * test::Rms(left.subspan(1200, 1200)));
    EXPECT_LT(test::LastAbove(left, 1e-6f), 2400);
    // Stopping a voice that has already ended must not produce a second notice.
    SoundMixer::Stop(looped);
    test::Run(0.1);
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Mixing, AStopWithoutFadeStillRampsDownWithinABlock) {
    VoiceSettings settings = Gains(1, 1);
    settings.loop = true;
    const VoiceId voice = SoundMixer::Play(test::Sine(1000, 1), settings);
    test::Run(0.1);
    SoundMixer::Stop(voice);
    const auto recording = test::Capture(0.1);
    const int64_t last = test::LastAbove(recording->left, 1e-6f);
    // A hard cut would leave nothing above the threshold. Sound beyond frame 100 shows the ramp,
    // and its end within one block shows that it is short.
    EXPECT_GT(last, 100);
    EXPECT_LT(last, SoundMixer::kBlockFrames);
}

TEST_F(Mixing, PauseHoldsThePositionAndSeekMovesIt) {
    const VoiceId voice = SoundMixer::Play(test::Sine(1000, 2), Gains(1, 1));
    test::Run(0.25);
    EXPECT_NEAR(SoundMixer::GetPosition(voice), 0.25, 1e-6);
    SoundMixer::SetPaused(voice, true);
    const auto paused = test::Capture(0.25);
    // Silence is expected from the very first recorded frame, with nothing left over from before
    // the pause.
    EXPECT_EQ(test::FirstAbove(paused->left, 0), -1);
    EXPECT_NEAR(SoundMixer::GetPosition(voice), 0.25, 1e-6);
    // For the mixer a paused voice still counts as playing, since it has not ended.
    // AudioSource::IsPlaying differs and is false during a pause.
    EXPECT_TRUE(SoundMixer::IsPlaying(voice));
    SoundMixer::SetPaused(voice, false);
    // Seek replaces the position, so the quarter second that follows ends at 1.5 + 0.25 = 1.75.
    SoundMixer::Seek(voice, 1.5);
    test::Run(0.25);
    EXPECT_NEAR(SoundMixer::GetPosition(voice), 1.75, 1e-6);
}

TEST_F(Mixing, TheLowPassDimsHighTonesByItsResponse) {
    struct Row {
        double tone;
        float cutoff;
    };
    // The rows cover a tone far above the cutoff, one far below, one right at it, and a cutoff of
    // 0, which turns the filter off.
    for (const Row row : {Row{8000, 500}, Row{50, 500}, Row{2000, 2000}, Row{8000, 0}}) {
        SCOPED_TRACE(testing::Message() << row.tone << " Hz below " << row.cutoff << " Hz");
        VoiceSettings settings = Gains(1, 1);
        settings.lowPassCutoff = row.cutoff;
        const VoiceId voice = SoundMixer::Play(test::Sine(row.tone, 1), settings);
        // Leaves out the filter's settling, so that only its steady response is measured.
        test::Run(0.1);
        const auto recording = test::Capture(0.2);
        // A one-pole y += a (x - y) with a = 1 - exp(-2 pi fc / fs) passes exp(j w) with gain a / |1 - (1 - a) exp(-j
        // w)|.
        double expected = 1;
        if (row.cutoff > 0) {
            // With tone and cutoff both at 2000 Hz, a is about 0.230 and the gain comes to about
            // 0.71. With 8000 Hz against 500 Hz it is about 0.065.
            const double a = 1 - std::exp(-2 * std::numbers::pi * row.cutoff / 48000);
            const double w = 2 * std::numbers::pi * row.tone / 48000;
            // The real part of the denominator is 1 - (1 - a) cos w and the imaginary part (1 - a)
            // sin w, so hypot gives its magnitude.
            expected = a / std::hypot(1 - (1 - a) * std::cos(w), (1 - a) * std::sin(w));
        }
        EXPECT_NEAR(test::Rms(recording->left) / kHalfRoot, expected, expected * 0.01);
        SoundMixer::Stop(voice);
        test::Run(0.1);
    }
}

TEST_F(Mixing, SendsAndBusesSumIntoTheirParents) {
    const BusId parent = SoundMixer::CreateBus("parent");
    const BusId child = SoundMixer::CreateBus("child", parent);
    const BusId effects = SoundMixer::CreateBus("effects");
    SoundMixer::SetBusGain(parent, 0.5f);
    SoundMixer::SetBusGain(child, 0.5f);
    SoundMixer::SetBusGain(effects, 0.5f);
    // This voice passes both buses in turn, so 0.5 * 0.5 leaves 0.25 of it.
    VoiceSettings throughChild = Gains(1, 1);
    throughChild.output = child;
    throughChild.loop = true;
    // With no dry gain, this voice is heard only through its send: send level 0.5, times sendGain
    // 0.5, times the bus's 0.5 is 0.125. The third slot is used, so the ones before it may stay
    // unset.
    VoiceSettings sendOnly = Gains(0, 0);
    sendOnly.sends[2] = {effects, 0.5f};
    sendOnly.sendGain = 0.5f;
    sendOnly.loop = true;
    const VoiceId first = SoundMixer::Play(test::Sine(1000, 1), throughChild);
    test::Run(0.1);
    EXPECT_NEAR(test::Rms(test::Capture(0.25)->left), 0.25 * kHalfRoot, 1e-3);

    SoundMixer::Stop(first);
    SoundMixer::Play(test::Sine(1000, 1), sendOnly);
    test::Run(0.1);
    EXPECT_NEAR(test::Rms(test::Capture(0.25)->right), 0.125 * kHalfRoot, 1e-3);

    // The bus fades over 0.1 s, which is 4800 frames. The two halves of the fade are compared as
    // for a stopped voice, and everything after it must be exactly silent.
    SoundMixer::SetBusGain(effects, 0, 0.1f);
    const auto fading = test::Capture(0.2);
    const std::span<const float> left(fading->left);
    EXPECT_GT(test::Rms(left.subspan(0, 2400)), 2 * test::Rms(left.subspan(2400, 2400)));
    EXPECT_EQ(test::FirstAbove(left.subspan(4800), 0), -1);

    // What went to a destroyed bus goes to the master, and sends to it go nowhere.
    SoundMixer::DestroyBus(effects);
    test::Run(0.1);
    EXPECT_EQ(test::FirstAbove(test::Capture(0.1)->left, 0), -1) << "its send has nowhere to go";
    // The voice has to start before its bus is destroyed, as Play refuses an output that does not
    // exist.
    SoundMixer::Play(test::Sine(1000, 1), throughChild);
    SoundMixer::DestroyBus(child);
    test::Run(0.1);
    // Full level, not 0.5: the voice skips the destroyed bus's parent as well as the bus itself.
    EXPECT_NEAR(test::Rms(test::Capture(0.25)->left), kHalfRoot, 1e-3) << "the child's voice now goes to the master";
}

TEST_F(Mixing, AReverbBusGivesTheImpulsesTailAfterItsLatency) {
    struct Row {
        int length;  ///< Of the impulse, in frames.
        int delay;   ///< Frames of silence that the bus hears before the click.
    };
    // The reverb starts convolving when it first hears something, wherever that falls among its partitions.
    for (const Row row : {Row{4800, 480}, Row{20000, 0}, Row{20000, 8192 + 300}, Row{20000, 3 * 8192 - 256}}) {
        SCOPED_TRACE(testing::Message() << row.length << " frames heard after " << row.delay);
        // Three taps, the last at the impulse's end: a click becomes the impulse itself.
        auto impulse = std::make_shared<SampleData>();
        impulse->channels = 2;
        impulse->samples.assign(2 * static_cast<size_t>(row.length), 0.0f);
        const int middle = row.length / 2;
        const int last = row.length - 1;
        // The samples are interleaved, so even indices are left and odd ones right. For a length
        // of 4800 the taps sit at left frames 0 and 2400 and at right frames 0 and 4799, the last
        // one in the final float of the data.
        impulse->samples[0] = 0.5f;
        impulse->samples[1] = 0.25f;
        impulse->samples[2 * middle] = 0.25f;
        impulse->samples[2 * last + 1] = 0.125f;
        const BusId reverb = SoundMixer::CreateBus("reverb");
        SoundMixer::SetBusReverb(reverb, impulse);
        // The dry gains are zero, so the recording holds only what comes back from the reverb.
        VoiceSettings settings = Gains(0, 0);
        settings.sends[0] = {reverb, 1};
        SoundMixer::Play(test::Click(), settings, 0, row.delay / static_cast<double>(SoundMixer::kRate));
        // The extra 4800 frames leave room for the reverb's latency and for some silence after the
        // tail.
        const auto recording = test::Capture(static_cast<double>(row.delay + row.length + 4800) / SoundMixer::kRate);

        // All taps are counted from here. With a delay of 480 and a length of 4800, the middle tap
        // falls 2400 frames later and the last one 4799 later.
        const int64_t at = row.delay + SoundMixer::kReverbLatency;
        EXPECT_NEAR(recording->left[at], 0.5f, 1e-5);
        EXPECT_NEAR(recording->right[at], 0.25f, 1e-5);
        EXPECT_NEAR(recording->left[at + middle], 0.25f, 1e-5);
        EXPECT_NEAR(recording->right[at + last], 0.125f, 1e-5);
        // Together with the last position below, this shows that no sound comes before the first
        // tap and none after the final ones.
        EXPECT_EQ(test::FirstAbove(recording->left, 1e-4f), at);
        EXPECT_EQ(test::LastAbove(recording->left, 1e-4f), at + middle);
        EXPECT_EQ(test::LastAbove(recording->right, 1e-4f), at + last) << "the tail is as long as the impulse";
        // The removal of a reverb is checked once, on the short impulse.
        if (row.length != 4800) {
            SoundMixer::DestroyBus(reverb);
            continue;
        }

        SoundMixer::SetBusReverb(reverb, nullptr);
        SoundMixer::Play(test::Click(), settings);
        const auto dry = test::Capture(0.05);
        // The click is back at frame 0, so taking the reverb away takes its latency away too.
        EXPECT_EQ(test::FirstAbove(dry->left, 0.5f), 0) << "without its reverb the bus passes what it is sent";
        SoundMixer::DestroyBus(reverb);
    }
}

TEST_F(Mixing, AFixedStepRendersExactlyItsSamplesCarryingFractions) {
    struct Row {
        double step;
        int frames;
        int64_t rendered;
    };
    int64_t total = 0;
    // A step of 1/7 s is 6857.14 frames. Dropping the fraction would give 7 * 6857 = 47999 after
    // seven steps, so the remainder has to carry over to reach 48000.
    for (const Row row :
         {Row{1.0 / 60, 60, 48000}, Row{1.0 / 7, 7, 48000}, Row{1.0 / 30, 3, 4800}, Row{0.01, 1, 480}}) {
        SCOPED_TRACE(testing::Message() << row.frames << " frames of " << row.step);
        SoundMixer::SetFixedStep(row.step);
        SoundMixer::Play(test::Click(), Gains(1, 1));
        for (int frame = 0; frame < row.frames; ++frame) {
            SoundMixer::Advance(row.step);
        }
        total += row.rendered;
        // The count runs on across the rows and across changes of step: 48000, 96000, 100800, then
        // 101280.
        EXPECT_EQ(SoundMixer::RenderedFrames(), total);
    }
}

TEST_F(Mixing, SaveWavWritesTheRecordingAsStereoFloat) {
    SoundMixer::Play(test::Sine(1000, 1), Gains(1, 0.5f));
    const auto recording = test::Capture(0.1);
    test::TempFolder folder;
    SoundMixer::SaveWav(*recording, folder / "out.wav");
    SF_INFO info{};
    SNDFILE* file = sf_open((folder / "out.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);
    // sf_readf_float counts frames, not samples, so stereo needs two floats for each frame read.
    std::vector<float> frames(static_cast<size_t>(info.frames) * 2);
    ASSERT_EQ(sf_readf_float(file, frames.data(), info.frames), 4800);
    sf_close(file);
    for (const size_t i : {size_t{7}, size_t{1234}}) {
        // Exact equality holds because the file stores floats, which keep each sample without
        // rounding.
        EXPECT_EQ(frames[2 * i], recording->left[i]);
        EXPECT_EQ(frames[2 * i + 1], recording->right[i]);
    }
    EXPECT_ANY_THROW(SoundMixer::SaveWav(*recording, folder / "no/such/folder/out.wav"));
}

TEST_F(Mixing, BadCallsAreRefused) {
    auto threeChannels = std::make_shared<SampleData>();
    threeChannels->channels = 3;
    threeChannels->samples.assign(30, 0.0f);
    EXPECT_ANY_THROW(SoundMixer::Play(nullptr, {}));
    EXPECT_ANY_THROW(SoundMixer::Play(threeChannels, {}));
    VoiceSettings nowhere;
    nowhere.output = 99;
    EXPECT_ANY_THROW(SoundMixer::Play(test::Click(), nowhere));
    EXPECT_ANY_THROW(SoundMixer::CreateBus("orphan", 42));
    // Reverb data without samples is an error, unlike nullptr, which removes the reverb.
    EXPECT_ANY_THROW(SoundMixer::SetBusReverb(kMasterBus, std::make_shared<SampleData>()));
    auto endless = std::make_shared<SampleData>();
    endless->samples.assign(31 * 48000, 0.0f);
    EXPECT_ANY_THROW(SoundMixer::SetBusReverb(kMasterBus, endless)) << "longer than the filter takes";
    EXPECT_ANY_THROW(SoundMixer::SetBusGain(kMasterBus, -1));
    EXPECT_ANY_THROW(SoundMixer::Record(-1));
    // NaN fails every comparison, so a plain check for a negative step would let it through.
    EXPECT_ANY_THROW(SoundMixer::SetFixedStep(std::nan("")));
    // Calls on voices that have ended or never were do nothing.
    SoundMixer::Stop(1234);
    SoundMixer::Seek(1234, 1);
    EXPECT_FALSE(SoundMixer::IsPlaying(1234));
    EXPECT_EQ(SoundMixer::GetPosition(1234), 0);
}

}  // namespace

namespace {

/// Free of a fixed step, the device's demand, or else the wall clock, paces the mixing.
void ExpectRenderingInRealTime() {
    // Longer than the half second rendered here, so the recording is still filling when its size
    // is read.
    const auto recording = SoundMixer::Record(10);
    // This first call comes before the measuring starts, so that what it renders is not counted.
    SoundMixer::Advance(0);
    const Stopwatch watch;
    const int64_t before = SoundMixer::RenderedFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    SoundMixer::Advance(0);
    const int64_t rendered = SoundMixer::RenderedFrames() - before;
    // A busy machine may stretch the sleep: the mixing keeps to the time that really passed.
    const double seconds = watch.Seconds();
    // Half a second should give about 24000 frames. The lower bound asks for only 9600, and the
    // upper one allows half a second of mixing ahead, or 48000 frames for a sleep of exactly 0.5
    // s.
    EXPECT_GT(rendered, 48000 / 5);
    EXPECT_LT(static_cast<double>(rendered), 48000 * (seconds + 0.5)) << "in " << seconds << " s";
    EXPECT_EQ(static_cast<int64_t>(recording->left.size()) % SoundMixer::kBlockFrames, 0) << "in whole blocks";
    SoundMixer::Close();
}

}  // namespace

TEST(SoundDevice, TheDummyDriverPlaysHeadless) {
    const test::FreshScene fresh;
    // A step of 0 switches the fixed step off, so real time paces the mixing.
    SoundMixer::SetFixedStep(0);
    SoundMixer::Open(true);
    EXPECT_TRUE(SoundMixer::IsOpen());
    ExpectRenderingInRealTime();
    // The helper closes the mixer at its end, so the device must be gone by now.
    EXPECT_FALSE(SoundMixer::IsOpen());
}

TEST(SoundDevice, WithoutADeviceTheMixerRendersOn) {
    const test::FreshScene fresh;
    SoundMixer::SetFixedStep(0);
    // Playing neither needs an open device nor opens one, as the next line checks.
    SoundMixer::Play(test::Click(), {});
    EXPECT_FALSE(SoundMixer::IsOpen());
    ExpectRenderingInRealTime();
}
