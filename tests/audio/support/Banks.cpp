/*
 * Builds small sound banks in memory from computed samples, so that the audio tests need no
 * recorded files, and writes a bank out under a name. The parts of a bank refer to each other by
 * string, and the sounds of ToneBank play on buses that InitBank defines, so a renamed bus has to
 * be changed in both.
 */
#include "tests/audio/support/Banks.h"

#include <cmath>
#include <numbers>

namespace test {

using namespace Orvane;

std::shared_ptr<engine::SampleData> Tone(double frequency, double seconds, float amplitude) {
    auto data = std::make_shared<engine::SampleData>();
    // The cast drops a fraction of a frame; 0.25 s gives 12000 frames.
    const auto frames = static_cast<size_t>(seconds * 48000);
    data->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        data->samples[i] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / 48000));
    }
    return data;
}

BankData InitBank() {
    BankData bank;
    auto impulse = std::make_shared<engine::SampleData>();
    impulse->samples = {0, 0.5f, 0.25f, 0.125f};
    bank.buses = {{"Master"},
                  {"Sound", "Master"},
                  {"Voice", "Master"},
                  {"Music", "Master", 1, true},
                  {"Reverb_Hall", "Master", 1, false, impulse}};
    for (const std::string channel : {"Sound", "Voice", "Music"}) {
        // The curve runs from 0 at the parameter's 0 to 1 at its 100. The channel's name is used
        // as the bus name, so an entry of this list must also stand among the buses above.
        bank.parameters.push_back(
            {channel + "_Volume", 100, 0, 100, {{CurveTarget::BusVolume, channel, {{0, 0}, {100, 1}}}}});
        bank.events.push_back({channel + "_Off", {{ActionType::Mute, channel}}});
        bank.events.push_back({channel + "_On", {{ActionType::Unmute, channel}}});
    }
    bank.events.push_back({"Music_Stop", {{ActionType::StopBus, "Music"}}});
    bank.stateGroups.push_back({"Area", {"Town", "Field"}});
    return bank;
}

BankData ToneBank() {
    BankData bank;
    BankSound tone3D{"Tone3D", Tone(440, 0.25)};
    tone3D.bus = "Sound";
    tone3D.is3D = true;
    tone3D.curve = {{0, 1}, {20, 0.5f}};
    tone3D.maxRadius = 20;
    BankSound tone2D{"Tone2D", Tone(660, 0.25)};
    tone2D.bus = "Sound";
    BankSound loop{"Loop", Tone(220, 0.25)};
    loop.loop = true;
    loop.bus = "Music";
    bank.sounds = {tone3D, tone2D, loop};
    // Runs after the sounds are set, since the event names come from them, as in "Play_Tone3D".
    for (const BankSound& sound : bank.sounds) {
        bank.events.push_back({"Play_" + sound.name, {{ActionType::Play, sound.name}}});
    }
    // The stop comes before the play because Loop itself is on the Music bus, and a stop in second
    // place would reach the loop just started.
    bank.events.push_back({"Music_Loop", {{ActionType::StopBus, "Music", "", 0.1f}, {ActionType::Play, "Loop"}}});
    return bank;
}

void WriteBank(const TempFolder& folder, const std::string& name, const BankData& bank) {
    folder.Write(name + ".bnk", BankFormat::WriteBank(bank));
}

}  // namespace test
