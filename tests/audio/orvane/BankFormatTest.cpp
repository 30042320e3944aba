/*
 * Writes banks and packages to bytes or files, reads them back, and compares the result field by
 * field or expects an engine::Error. Samples can reach a sound in three ways that the tests keep
 * apart: copied into its own vector, used in place with the file kept alive, or left in an open
 * file until Load is called. The last tests cover the functions that turn names into ids,
 * distances into gains and positions into left and right levels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>

#include "audio/orvane/BankData.h"
#include "audio/orvane/Panning.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/FileBytes.h"
#include "engine/base/Files.h"
#include "tests/audio/support/Banks.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"

namespace {

using namespace Orvane;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(BankFormat, ABankReadsBackAsWrittenAndItsStateGroupsHoldNone) {
    const test::FreshScene fresh;
    BankData bank = test::InitBank();
    const BankData tones = test::ToneBank();
    // The sounds come from the tone bank while the events stay those of the init bank, which is
    // why the last event read below is a bus stop.
    bank.sounds = tones.sounds;
    bank.sounds[0].markers = {{"hit", 0.125}};
    // A switch container with a child for Grass alone; Stone has none, and the fallback Tone3D has
    // to survive the trip as well.
    bank.containers.push_back({"Steps", ContainerKind::Switch, "Surface", {{"Grass", "Tone2D"}}, "Tone3D"});
    bank.switchGroups.push_back({"Surface", {"Grass", "Stone"}});
    bank.triggers.push_back({"Sting", {{ActionType::Play, "Tone2D"}}});
    const BankData read = BankFormat::ReadBank(BankFormat::WriteBank(bank));

    ASSERT_EQ(read.buses.size(), 5u);
    EXPECT_EQ(read.buses[4].name, "Reverb_Hall");
    ASSERT_TRUE(read.buses[4].impulse);
    EXPECT_TRUE(std::ranges::equal(read.buses[4].impulse->Samples(), bank.buses[4].impulse->Samples()));
    EXPECT_TRUE(read.buses[3].backgroundMusic);
    ASSERT_EQ(read.parameters.size(), 3u);
    EXPECT_EQ(read.parameters[0].curves[0].points.back().y, 1);
    EXPECT_EQ(read.stateGroups[0].values, (std::vector<std::string>{"None", "Town", "Field"}));
    EXPECT_EQ(read.switchGroups[0].values, (std::vector<std::string>{"Grass", "Stone"}));
    ASSERT_EQ(read.sounds.size(), 3u);
    EXPECT_TRUE(read.sounds[0].is3D);
    EXPECT_EQ(read.sounds[0].maxRadius, 20);
    EXPECT_EQ(read.sounds[0].markers[0].label, "hit");
    EXPECT_TRUE(std::ranges::equal(read.sounds[0].media->Samples(), bank.sounds[0].media->Samples()));
    EXPECT_TRUE(read.sounds[2].loop);
    EXPECT_EQ(read.containers[0].children[0].second, "Tone2D");
    EXPECT_EQ(read.containers[0].fallback, "Tone3D");
    EXPECT_EQ(read.events.size(), bank.events.size());
    EXPECT_EQ(read.events.back().actions[0].type, ActionType::StopBus);
    EXPECT_EQ(read.triggers[0].name, "Sting");
}

TEST(BankFormat, EveryCutOrChangedHeaderIsRefused) {
    const test::FreshScene fresh;
    BankData bank = test::ToneBank();
    for (BankSound& sound : bank.sounds) {
        // Media of a millisecond keep the bank small, because the loop below parses it once for
        // each possible length.
        sound.media = test::Tone(440, 0.001);
    }
    const std::string bytes = BankFormat::WriteBank(bank);
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(BankFormat::ReadBank(bytes.substr(0, size)), engine::Error) << size << " bytes";
    }
    std::string later = bytes;
    // The version starts at byte 4, right after the magic; 3 is neither of the two versions, 1 and
    // 2, that the tests read.
    later[4] = 3;
    EXPECT_THROW(BankFormat::ReadBank(later), engine::Error) << "another version";
    EXPECT_THROW(BankFormat::ReadBank(bytes + "x"), engine::Error) << "bytes after the end";
    EXPECT_THROW(BankFormat::ReadPackage(bytes), engine::Error) << "a bank is no package";
    // The second entry is the single byte v, which is no bank: ReadPackage hands out the contents
    // without parsing them.
    const std::string package = BankFormat::WritePackage({{"Tones.bnk", bytes}, {"English/Voice.bnk", "v"}});
    const auto files = BankFormat::ReadPackage(package);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1].first, "English/Voice.bnk");
    EXPECT_THROW(BankFormat::ReadPackage(package.substr(0, package.size() - 1)), engine::Error);
}

/// A bank of one sound, "A", whose media are `samples` in `version`'s layout.
std::string OneSoundBank(uint32_t version, const std::vector<float>& samples) {
    engine::ByteWriter out;
    out.Write(BankFormat::kBankMagic);
    out.Write(version);
    for (int list = 0; list < 4; ++list) {
        out.WriteVarUInt(0);  // buses, parameters, state groups, switch groups
    }
    out.WriteVarUInt(1);
    out.WriteString("A");
    out.Write<uint8_t>(1);
    out.Write<uint32_t>(48000);
    out.WriteVarUInt(samples.size());
    // From version 2 on, zeros bring the samples to a multiple of 4 bytes from the start of the
    // bank. At offset 21 the remainder is 1 and 3 zeros are written; at offset 24 the outer % 4
    // turns 4 into 0.
    for (size_t padding = version >= 2 ? (4 - out.Size() % 4) % 4 : 0; padding > 0; --padding) {
        out.Write<uint8_t>(0);
    }
    for (const float sample : samples) {
        out.Write(sample);
    }
    out.WriteString("");
    out.Write(false);
    out.Write(1.0f);
    out.WriteString("");
    out.Write(false);
    out.WriteVarUInt(0);
    out.Write(0.0f);
    out.WriteVarUInt(0);
    for (int list = 0; list < 3; ++list) {
        out.WriteVarUInt(0);  // containers, events, triggers
    }
    return out.Take();
}

TEST(BankFormat, AlignedSamplesPlayWhereTheyLieAndOthersAreCopied) {
    const test::FreshScene fresh;
    const std::vector<float> samples = {0.5f, -0.25f, 0.125f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        uint32_t version;
        std::vector<float> stored;
        bool inPlace;
        const char* what;
    };
    for (const Row& row : {Row{2, samples, true, "this version, aligned"},
                           Row{1, samples, false, "the first version, wherever its samples fall"},
                           Row{2, {0.5f, nan, 0.125f}, false, "a sample that is no number is copied and silenced"}}) {
        SCOPED_TRACE(row.what);
        const auto file = engine::FileBytes::Of(OneSoundBank(row.version, row.stored));
        // Handing over the file beside its bytes gives the samples an owner, which lets them be
        // used where they lie.
        const BankData bank = BankFormat::ReadBank(file->View(), file);
        ASSERT_EQ(bank.sounds.size(), 1u);
        const engine::SampleData& media = *bank.sounds[0].media;
        // NaN is unequal to itself, so the comparison picks 0 for the row that stores it and -0.25
        // for the others.
        const std::vector<float> expected = {0.5f, row.stored[1] == row.stored[1] ? -0.25f : 0.0f, 0.125f};
        EXPECT_TRUE(std::ranges::equal(media.Samples(), expected));
        // The address of the samples tells whether they were copied: in place it falls inside the
        // file's bytes, from their start up to but not including their end.
        const auto* at = reinterpret_cast<const char*>(media.Samples().data());
        const bool inFile = at >= file->View().data() && at < file->View().data() + file->View().size();
        EXPECT_EQ(inFile, row.inPlace);
        EXPECT_EQ(media.sharedOwner != nullptr, row.inPlace) << "what plays in place keeps the file";
    }
    EXPECT_TRUE(BankFormat::ReadBank(OneSoundBank(2, samples)).sounds[0].media->samples == samples)
        << "without an owner the samples are copied";
}

// Shared, because a bank read from it goes on reading samples after the caller's pointer is gone.
std::shared_ptr<const engine::File> Opened(const std::string& path) {
    return std::make_shared<const engine::File>(path, engine::File::Mode::Read);
}

TEST(BankFormat, ABankFileIsCheckedAsItsBytesAreAndKeepsItsSamplesThereUntilPlayed) {
    const test::FreshScene fresh;
    BankData bank = test::InitBank();
    bank.sounds = test::ToneBank().sounds;
    const std::string bytes = BankFormat::WriteBank(bank);
    const test::TempFolder folder;
    const BankData read = BankFormat::ReadBank(Opened(folder.Write("Init.bnk", bytes)));

    ASSERT_EQ(read.buses.size(), bank.buses.size());
    ASSERT_TRUE(read.buses[4].impulse) << "a reverb's impulse is read at once";
    EXPECT_TRUE(std::ranges::equal(read.buses[4].impulse->Samples(), bank.buses[4].impulse->Samples()));
    ASSERT_EQ(read.sounds.size(), bank.sounds.size());
    for (size_t i = 0; i < read.sounds.size(); ++i) {
        SCOPED_TRACE(read.sounds[i].name);
        EXPECT_FALSE(read.sounds[i].media);
        ASSERT_TRUE(read.sounds[i].stored);
        const auto media = read.sounds[i].stored->Load();
        EXPECT_EQ(media->rate, bank.sounds[i].media->rate);
        EXPECT_EQ(media->channels, bank.sounds[i].media->channels);
        EXPECT_TRUE(std::ranges::equal(media->Samples(), bank.sounds[i].media->Samples()));
        // The first result is still held here, so this shows that two users share one copy, not
        // how long it is kept afterwards.
        EXPECT_EQ(read.sounds[i].stored->Load(), media) << "read once";
    }
    EXPECT_EQ(read.sounds[2].loop, bank.sounds[2].loop);
    EXPECT_EQ(read.events.size(), bank.events.size());

    // A few hundred bytes, so that every cut falls in another field.
    BankData small = test::ToneBank();
    for (BankSound& sound : small.sounds) {
        sound.media = test::Tone(440, 0.001);
    }
    const std::string smallBytes = BankFormat::WriteBank(small);
    for (size_t size = 0; size < smallBytes.size(); ++size) {
        const std::string path = folder.Write("Cut.bnk", smallBytes.substr(0, size));
        EXPECT_THROW(BankFormat::ReadBank(Opened(path)), engine::Error) << size << " bytes";
    }
    EXPECT_THROW(BankFormat::ReadBank(Opened(folder.Write("Long.bnk", smallBytes + "x"))), engine::Error);
}

TEST(BankFormat, StoredSamplesAreSilencedWhereNoNumberAndStayTheFilesOwn) {
    const test::FreshScene fresh;
    const std::vector<float> samples = {0.5f, -0.25f, 0.125f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const test::TempFolder folder;
    for (const uint32_t version : {1u, 2u}) {
        SCOPED_TRACE(version);
        const std::string path = folder.Write("A.bnk", OneSoundBank(version, {0.5f, nan, 0.125f}));
        const BankData bank = BankFormat::ReadBank(Opened(path));
        ASSERT_TRUE(bank.sounds[0].stored);
        // The path now leads to another file, while the bank still has the first one open. The
        // middle sample tells them apart: the old file's NaN is read as 0, the new file holds
        // -0.25.
        engine::Files::Replace(path, OneSoundBank(version, samples));
        const auto media = bank.sounds[0].stored->Load();
        EXPECT_TRUE(std::ranges::equal(media->Samples(), std::vector<float>{0.5f, 0.0f, 0.125f}))
            << "a bank replaced on disk still plays its own, and no sample that is no number";
    }
    const std::string path = folder.Write("B.bnk", OneSoundBank(2, samples));
    const BankData bank = BankFormat::ReadBank(Opened(path));
    // Unlike a replacement, this changes the very file that the bank holds open. Twelve bytes end
    // before the samples begin, so Load finds nothing to read and must name the file.
    engine::File(path, engine::File::Mode::Update).Resize(12);
    EXPECT_THAT([&] { bank.sounds[0].stored->Load(); }, ThrowsMessage<engine::Error>(HasSubstr("B.bnk")))
        << "a file cut short under the bank says so when the sound first plays";

    // Rewritten in place to the same size, so that only the time of the change tells. The file system keeps that
    // time to a tick that can outlast a quick rewrite, so the test moves it on by a second as a later write would.
    const std::string same = folder.Write("C.bnk", OneSoundBank(2, samples));
    const BankData rewritten = BankFormat::ReadBank(Opened(same));
    engine::Files::Write(same, OneSoundBank(2, {1, 1, 1}));
    std::filesystem::last_write_time(same, std::filesystem::last_write_time(same) + std::chrono::seconds(1));
    EXPECT_THROW(rewritten.sounds[0].stored->Load(), engine::Error) << "as does one written again in place";
}

TEST(BankIds, AreTheNamesCrc32) {
    const test::FreshScene fresh;
    // Fixed numbers pin the hash. Code may call by name or by IdOf, and both meet only if a name
    // keeps its number.
    EXPECT_EQ(IdOf("Play_Click"), 3316975944u);
    EXPECT_EQ(IdOf("None"), 3751981041u);
    EXPECT_NE(IdOf(""), 0u) << "0 names none";
}

TEST(Curves, AreFlatOutsideTheirPointsAndLinearBetween) {
    const test::FreshScene fresh;
    const std::vector<CurvePoint> curve = {{0, 1}, {10, 0.5f}, {20, 0}};
    struct Row {
        float x;
        float y;
    };
    // Halfway from 1 to 0.5 is 0.75 and halfway from 0.5 to 0 is 0.25; -5 and 99 take the y of the
    // nearest end point.
    for (const Row row : {Row{-5, 1}, Row{0, 1}, Row{5, 0.75f}, Row{15, 0.25f}, Row{20, 0}, Row{99, 0}}) {
        EXPECT_FLOAT_EQ(EvaluateCurve(curve, row.x), row.y) << row.x;
    }
    EXPECT_FLOAT_EQ(EvaluateCurve({}, 3), 1) << "no curve leaves the gain alone";
    // At distance 14 with a radius of 15 the curve gives 0.5 - 0.4 * 0.5 = 0.3. At 15.5 it would
    // still give 0.225, but the radius cuts that to 0.
    EXPECT_FLOAT_EQ(Attenuate(curve, 15, 14), 0.3f);
    EXPECT_FLOAT_EQ(Attenuate(curve, 15, 15.5f), 0) << "silent beyond the maximum radius";
}

TEST(Panning, IsEqualPowerTowardsTheListenersRight) {
    const test::FreshScene fresh;
    // Looking along +z with +y up, the listener has +x on the right; turned to -z, the same point
    // is on the left.
    const ListenerPose ahead{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    const ListenerPose turned{{0, 0, 0}, {0, 0, -1}, {0, 1, 0}};
    struct Row {
        engine::Vector3 at;
        ListenerPose listener;
        float left;
        float right;
    };
    const float half = std::sqrt(0.5f);
    for (const Row& row : {Row{{5, 0, 0}, ahead, 0, 1}, Row{{-5, 0, 0}, ahead, 1, 0}, Row{{0, 0, 5}, ahead, half, half},
                           Row{{5, 0, 0}, turned, 1, 0}, Row{{0, 0, 0}, ahead, half, half}}) {
        const SoundPosition position{row.at};
        // The empty curve leaves the level at 1 and a radius of 0 sets no limit, so that only the
        // panning shows.
        const HeardGains gains = Spatialise({&position, 1}, MultiPositionType::SingleSource, row.listener, {}, 0);
        EXPECT_NEAR(gains.left, row.left, 1e-5) << row.at.x << " " << row.at.z;
        EXPECT_NEAR(gains.right, row.right, 1e-5);
        EXPECT_NEAR(gains.left * gains.left + gains.right * gains.right, 1, 1e-5);
    }
}

TEST(Panning, SeveralPositionsAreNoLouderThanTheNearest) {
    const test::FreshScene fresh;
    const ListenerPose listener;
    const std::vector<CurvePoint> curve = {{0, 1}, {10, 0}};
    const std::vector<SoundPosition> positions = {{{2, 0, 0}}, {{-2, 0, 0}}, {{0, 0, 4}}, {{0, 0, 30}}};
    // By the curve the distances 2, 2, 4 and 30 give 0.8, 0.8, 0.6 and 0. Their powers would add
    // up to 1.64, so they are brought down to the nearest one's 0.64, which is 0.32 for each side.
    const HeardGains all = Spatialise(positions, MultiPositionType::MultiDirections, listener, curve, 0);
    const float nearest = 0.8f;
    EXPECT_NEAR(all.attenuation, nearest, 1e-5);
    EXPECT_NEAR(all.left * all.left + all.right * all.right, nearest * nearest, 1e-5) << "capped at the nearest";
    EXPECT_NEAR(all.left, all.right, 1e-5) << "one on each side balances";
    // Two positions are equally near, at 2 on either side; the one listed first, on the right,
    // wins.
    const HeardGains one = Spatialise(positions, MultiPositionType::SingleSource, listener, curve, 0);
    EXPECT_NEAR(one.right, nearest, 1e-5) << "a single source takes the nearest only, on the right";
    EXPECT_NEAR(one.left, 0, 1e-5);
}

}  // namespace
