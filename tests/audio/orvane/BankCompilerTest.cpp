/*
 * Feeds the bank compiler in-memory sources, named by path, and checks what comes out by reading
 * it back with BankFormat, so compiler and reader have to agree on the layout. Sources with a
 * fault must raise an engine::Error that names the source and the fault. The generated reverb
 * impulse is measured for length, energy and fall.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/orvane/BankCompiler.h"
#include "engine/base/Error.h"
#include "tests/audio/support/Banks.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/sound/support/Signals.h"

namespace {

using namespace Orvane;

TEST(BankCompiler, MakesBanksMediaAndPackagesFromJsonAndWav) {
    const test::FreshScene fresh;
    const std::map<std::string, std::string> sources = {
        {"tones/A.wav", test::WavBytes(*test::Sine(440, 0.1))},
        {"Init.bank", R"({"buses": [{"name": "Master"}, {"name": "Hall", "impulse": {"decay": 0.5, "gain": 0.5}}],
                         "states": {"Area": ["Town"]},
                         "parameters": [{"name": "Volume", "default": 100, "curves": [{"bus": "Hall", "points": [[0, 0], [100, 1]]}]}],
                         "events": {"Mute_Hall": [{"mute": "Hall", "gain": 0.25, "fade": 0.5}]}})"},
        {"English/Voice.bank",
         R"({"sounds": [{"name": "A", "media": "tones/A.wav", "3d": true, "curve": [[0, 1], [5, 0]],
                                   "maxRadius": 5, "stream": true}],
                                   "events": {"Vo_A": [{"play": "A"}, {"seek": "A", "to": 0.05}]}})"},
        {"Voice_English.package", R"({"files": ["English/Voice.bnk", "A.media"]})"},
    };
    std::map<std::string, std::string> files;
    for (auto& [name, bytes] : BankCompiler::CompileFolder(sources)) {
        // Keyed by name, so the checks below do not depend on the order in which the compiler
        // hands over its files.
        files[name] = bytes;
    }
    ASSERT_EQ(files.size(), 4u) << "two banks, a streamed medium and a package";
    const BankData init = BankFormat::ReadBank(files.at("Init.bnk"));
    EXPECT_EQ(init.buses[1].impulse->channels, 2);
    // The source lists Town alone; None has been put in front of it by the time the bank is read.
    EXPECT_EQ(init.stateGroups[0].values, (std::vector<std::string>{"None", "Town"}));
    EXPECT_EQ(init.events[0].actions[0].type, ActionType::Mute);
    EXPECT_FLOAT_EQ(init.events[0].actions[0].amount, 0.25f);
    EXPECT_EQ(init.parameters[0].curves[0].target, CurveTarget::BusVolume);
    const BankData voice = BankFormat::ReadBank(files.at("English/Voice.bnk"));
    EXPECT_EQ(voice.sounds[0].stream, "A.media");
    EXPECT_FALSE(voice.sounds[0].media) << "a streamed sound's media lie apart";
    // 0.1 s at 48000 frames a second gives 4800 frames.
    EXPECT_EQ(BankFormat::ReadMedia(files.at("A.media"))->FrameCount(), 4800);
    EXPECT_FLOAT_EQ(voice.events[0].actions[1].amount, 0.05f);
    const auto package = BankFormat::ReadPackage(files.at("Voice_English.pck"));
    ASSERT_EQ(package.size(), 2u);
    EXPECT_EQ(package[0].first, "English/Voice.bnk");
}

TEST(BankCompiler, NamesTheSourceOfAFault) {
    const test::FreshScene fresh;
    struct Row {
        const char* source;
        const char* fault;
    };
    // Each row breaks one rule: a medium absent from the sources, an action of unknown kind, a
    // curve whose x values fall from 5 to 0, and a decay of 60.
    for (const Row row : {Row{R"({"sounds": [{"name": "A", "media": "missing.wav"}]})", "missing.wav"},
                          Row{R"({"events": {"E": [{"jump": "A"}]}})", "none of play"},
                          Row{R"({"sounds": [{"name": "A", "media": "a.wav", "curve": [[5, 1], [0, 0]]}]})", "go up"},
                          Row{R"({"buses": [{"name": "R", "impulse": {"decay": 60}}]})", "decay"}}) {
        const std::map<std::string, std::string> sources = {{"a.wav", test::WavBytes(*test::Sine(440, 0.01))},
                                                            {"Bad.bank", row.source}};
        try {
            BankCompiler::CompileFolder(sources);
            // Reached when nothing was thrown; without it a faulty source that compiles would pass
            // unnoticed.
            ADD_FAILURE() << row.source;
        } catch (const engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find("Bad.bank"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(row.fault), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(BankCompiler::CompileFolder({{"P.package", R"({"files": ["Nothing.bnk"]})"}}), engine::Error);
}

TEST(BankCompiler, AnImpulseHasTheGainsEnergyAndFalls60DecibelsOverItsDecay) {
    const test::FreshScene fresh;
    const auto impulse = BankCompiler::DecayingNoise(0.5, 0.5f, 7);
    ASSERT_EQ(impulse->FrameCount(), 24000);
    double energy = 0;
    double head = 0;
    double end = 0;
    // Samples are interleaved, left at 2 * i. Half a second is 24000 frames, so head sums frames 0
    // to 2399 and end sums 21600 to 23999; the frames between add 0 to end and count in energy
    // alone.
    for (int64_t i = 0; i < impulse->FrameCount(); ++i) {
        const double left = impulse->samples[static_cast<size_t>(2 * i)];
        energy += left * left;
        (i < 2400 ? head : end) += i < 2400 || i >= 21600 ? left * left : 0;
    }
    EXPECT_NEAR(std::sqrt(energy), 0.5, 1e-4);
    // The two tenths lie 21600 frames apart, 0.9 of the decay, so a fall of 60 decibels puts about
    // 54 between them; the bound of 40 leaves room for the noise.
    EXPECT_LT(10 * std::log10(end / head), -40) << "the last tenth is far below the first";
    EXPECT_EQ(BankCompiler::DecayingNoise(0.5, 0.5f, 7)->samples, impulse->samples) << "the same seed, the same";
}

}  // namespace
