#pragma once

#include <memory>
#include <string>

#include "audio/orvane/BankData.h"
#include "tests/support/Folders.h"

namespace test {

/// An "Init" bank: the master, sound, voice and music buses, a reverb with a short tail, the volume parameters, the
/// fixed channel events and a state group.
Orvane::BankData InitBank();
/// A bank with a 3D tone "Tone3D" (440 Hz, 0.25 s, silent beyond 20 units), a 2D tone "Tone2D", a looping tone, and
/// the events "Play_" followed by each.
Orvane::BankData ToneBank();
/// A mono tone at the mixer's rate.
std::shared_ptr<engine::SampleData> Tone(double frequency, double seconds, float amplitude = 0.5f);

/// Writes NAME.bnk into the folder.
void WriteBank(const TempFolder& folder, const std::string& name, const Orvane::BankData& bank);

}  // namespace test
