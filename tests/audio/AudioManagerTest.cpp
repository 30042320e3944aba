/*
 * Exercises the AudioManager facade against the sound engine: start-up, states, music and voice,
 * counted banks, languages, volumes, log lines and the script binding. The fixture has started the
 * audio system before a test body runs. Much of the bookkeeping is static, such as the current and
 * last states and the list of loaded banks, and the tests read it directly beside what the engine
 * and the log report. Posts, loads and volumes take effect over frames, so a test runs some before
 * it checks these.
 */
#include <gtest/gtest.h>

#include "audio/AudioInitSettings.h"
#include "audio/AudioManager.h"
#include "audio/BankManager.h"
#include "audio/GlobalAudioEmitter.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/SoundEngine.h"
#include "core/Define.h"
#include "engine/device/Preferences.h"
#include "tests/audio/support/AudioFixture.h"

namespace {

using namespace GameAudio;
using Orvane::SoundEngine;

// Adds nothing to the shared fixture but gives these tests a suite name of their own.
class AudioManagerTest : public test::AudioFixture {};

TEST_F(AudioManagerTest, StartUpRunsOnceWithItsDefaults) {
    EXPECT_TRUE(AudioInitSettings::Initialized);
    EXPECT_TRUE(m_log.Contains("AudioInitSettings config not found, creating an empty one instead"));
    EXPECT_TRUE(GlobalAudioEmitter::GameObject);
    EXPECT_EQ(GlobalAudioEmitter::GameObject->Name(), "Global Audio Emitter");
    EXPECT_EQ(SoundEngine::LoadedBanks(), (std::vector<std::string>{"Init", "Login"}));
    EXPECT_EQ(SoundEngine::BankSource("Init"), BankFolder() + "Init.bnk") << "the hot-update folder comes first";
    AudioInitSettings::Instance()->Initialize(false);
    // A second start-up that did its work again would raise this count to 2.
    EXPECT_EQ(BankManager::LoadedBankList.at("Init"), 1) << "a second start-up does nothing";
    EXPECT_EQ(SoundEngine::GetCurrentLanguage(), "Chinese");
}

TEST_F(AudioManagerTest, StatesRememberThePreviousOneAsThePartSays) {
    struct Row {
        std::vector<std::string> sets;
        std::string current;
        std::string last;
    };
    // The first row returns to the state that is already remembered, and the last one stays "Town"
    // instead of becoming "Field". The third shows that setting the same state twice remembers
    // that state.
    for (const Row& row : {Row{{"Town", "Field", "Town"}, "Town", "Town"}, Row{{"Town", "Field"}, "Field", "Town"},
                           Row{{"Town", "Town"}, "Town", "Town"}}) {
        // The tables are static and outlive a row, so both are emptied to let each row start
        // without a previous state.
        AudioManager::_currentStates.clear();
        AudioManager::_lastStates.clear();
        for (const std::string& state : row.sets) {
            AudioManager::SetState("Area", state);
        }
        EXPECT_EQ(AudioManager::GetState("Area"), row.current);
        EXPECT_EQ(AudioManager::_lastStates.at("Area"), row.last);
    }
    EXPECT_TRUE(AudioManager::IsStateAt("Area", "Town"));
    // The single-text form splits at the slash and drops the blanks around both parts. Three
    // parts, as below, are refused with a log line.
    AudioManager::SetState(" Area / Field ");
    EXPECT_EQ(SoundEngine::StateName("Area"), "Field");
    AudioManager::SetState("Area/Field/Town");
    EXPECT_TRUE(m_log.Contains("Invalid State format"));
    // An unknown group gives an empty text and a warning rather than an error.
    EXPECT_EQ(AudioManager::GetState("Weather"), "");
    EXPECT_TRUE(m_log.Contains("State Group not initialized"));
    AudioManager::SetState("Area", "Moon");
    EXPECT_EQ(AudioManager::GetState("Area"), "Field") << "a refused state changes no bookkeeping";
}

TEST_F(AudioManagerTest, ResetLastStateOfANewGroupSetsNone) {
    // No state was set before, so there is no previous one to return to and the group falls back
    // to "None".
    AudioManager::ResetLastState("Area");
    EXPECT_EQ(AudioManager::GetState("Area"), "None");
}

TEST_F(AudioManagerTest, MusicIsPlayedOnceStoppedAndPlayedAgain) {
    AudioManager::LoadBank("Tones");
    AudioManager::PlayMusic("Music_Loop");
    EXPECT_EQ(AudioManager::_currentPlayingMusic, "Music_Loop");
    // A repeated request for the running music just logs. Were it posted again, two loops would
    // overlap.
    AudioManager::PlayMusic("Music_Loop");
    EXPECT_EQ(m_log.Count("Music already playing"), 1);
    AudioManager::PlayMusic("Music_Nothing");
    EXPECT_TRUE(m_log.Contains("Music Event not found"));
    EXPECT_EQ(AudioManager::_currentPlayingMusic, "Music_Loop") << "a failed post keeps the current music";
    // Stopping clears the current name, but the music is still remembered for PlayLastMusic.
    AudioManager::StopMusic();
    EXPECT_EQ(AudioManager::_currentPlayingMusic, "");
    AudioManager::PlayLastMusic();
    EXPECT_EQ(AudioManager::_currentPlayingMusic, "Music_Loop");
}

// The first event is a loop, so it ends only because the second replaces it, and that end comes
// late, after a fade. By then the manager's state belongs to the second event, so the late end
// must neither run a callback nor disturb that state.
TEST_F(AudioManagerTest, SeekAndPlayKeepsItsCallbackPastTheOldMusicsFade) {
    AudioManager::LoadBank("Tones");
    int first = 0;
    int second = 0;
    AudioManager::SeekAndPlay("Play_Loop", 0, engine::Action<>([&first] { ++first; }));
    Frames(3);
    AudioManager::SeekAndPlay("Play_Tone2D", 0, engine::Action<>([&second] { ++second; }));
    EXPECT_TRUE(AudioManager::isPlaying);
    // Long enough for the short tone to end by itself, so its callback has run once and nothing
    // counts as playing.
    Frames(30);
    EXPECT_EQ(second, 1) << "the new music has ended";
    EXPECT_FALSE(AudioManager::isPlaying);
    // Goes on past the fade of the loop, to catch a callback that would come late.
    Frames(120);
    EXPECT_EQ(first, 0) << "the old one's end, after its fade, runs no callback";
    EXPECT_EQ(second, 1);
    AudioManager::SeekAndPlay("Play_Nothing");
    EXPECT_FALSE(AudioManager::isPlaying) << "a failed post plays nothing";
}

TEST_F(AudioManagerTest, VoiceActionsTakeTheLastVoiceAndWarnWithoutOne) {
    // An empty name stands for the last voice. As none has been played yet, the call just warns.
    AudioManager::StopVoice("");
    EXPECT_TRUE(m_log.Contains("No Voice is playing"));
    AudioManager::LoadBank("Voice");
    AudioManager::PlayVoice("Vo_Hello");
    EXPECT_EQ(AudioManager::_currentPlayingVoice, "Vo_Hello");
}

// Loads and unloads of a bank are counted, and the entry leaves the list when the count reaches 0.
// A further unload is harmless and is logged.
TEST_F(AudioManagerTest, CountedBanksLeaveWithTheirLastUser) {
    AudioManager::LoadBank("Tones");
    AudioManager::LoadBank("Tones");
    EXPECT_TRUE(m_log.Contains("Sound Bank load counter: 2"));
    AudioManager::UnloadBank("Tones");
    EXPECT_TRUE(m_log.Contains("Sound Bank unload counter: 1"));
    EXPECT_EQ(BankManager::LoadedBankList.at("Tones"), 1);
    AudioManager::UnloadBank("Tones");
    EXPECT_FALSE(BankManager::LoadedBankList.contains("Tones"));
    AudioManager::UnloadBank("Tones");
    EXPECT_TRUE(m_log.Contains("Sound Bank is already unloaded"));
    // Three users, so a counted unload would leave two. Passing false skips the counting and drops
    // the bank regardless.
    for (int i = 0; i < 3; ++i) {
        AudioManager::LoadBank("Tones");
    }
    AudioManager::UnloadBank("Tones", false);
    EXPECT_FALSE(BankManager::LoadedBankList.contains("Tones")) << "an uncounted unload unloads at once";
}

TEST_F(AudioManagerTest, AnAsynchronousLoadThatFailsCanBeTriedAgain) {
    int called = 0;
    // A damaged file, so the load is accepted at first and fails when the bank is read, some
    // frames later.
    m_data.Write(BraskClient::Define::DownLoadAudioPath() + "Later.bnk", "OBNK damaged");
    AudioManager::LoadBank("Later", engine::Action<>([&called] { ++called; }));
    EXPECT_TRUE(BankManager::LoadedBankList.contains("Later")) << "accepted";
    Frames(2);
    // The callback also runs when the load fails, so it tells that the load has ended, not that
    // the bank is there.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(BankManager::LoadedBankList.contains("Later")) << "the failure dropped its entry";
    // With a sound bank in place, the same name loads. This works because the failure left no
    // entry behind, which would have made the next load a mere count.
    m_data.Write(BraskClient::Define::DownLoadAudioPath() + "Later.bnk",
                 Orvane::BankFormat::WriteBank(test::ToneBank()));
    AudioManager::LoadBank("Later", engine::Action<>([&called] { ++called; }));
    Frames(2);
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(BankManager::LoadedBankList.contains("Later"));
    // The bank is in memory already, so this load just raises the count and has no end to report.
    AudioManager::LoadBank("Later", engine::Action<>([&called] { ++called; }));
    Frames(2);
    EXPECT_EQ(called, 2) << "a counted load calls nothing back";
}

// A voice bank lies in a folder per language, so a change of language has to load it anew from the
// other folder. Its two users shrink to one on the way, so a single counted unload would then
// remove it.
TEST_F(AudioManagerTest, ALanguageChangeSwapsTheVoiceBanks) {
    AudioManager::LoadBank("Voice");
    AudioManager::LoadBank("Voice");
    EXPECT_NE(SoundEngine::BankSource("Voice").find("Chinese/Voice.bnk"), std::string::npos);
    AudioManager::SetVoiceLanguage(Languages::English);
    EXPECT_EQ(AudioManager::GetVoiceLanguage(), Languages::English);
    EXPECT_NE(SoundEngine::BankSource("Voice").find("English/Voice.bnk"), std::string::npos);
    EXPECT_EQ(BankManager::LoadedBankList.at("Voice"), 1) << "the shared bank ends with one user";
}

TEST_F(AudioManagerTest, ChannelSwitchesAndVolumesReachTheBuses) {
    AudioManager::SetMusicEnabled(false);
    EXPECT_EQ(engine::Preferences::GetInt("AUDIO_MUSIC", 1), 0);
    AudioManager::SetSoundVolume(0);
    // The gains reach the buses with the next frame, so one has to run before they are read. The
    // same goes for muting and unmuting below.
    Frames(1);
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Music"), 0);
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Sound"), 0);
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Voice"), 1);
    AudioManager::MuteAudio();
    Frames(1);
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Voice"), 0);
    // Lifting the mute brings back each channel's own setting, not full volume for all: voice
    // returns to 1, while music stays at 0.
    AudioManager::UnmuteAudio();
    Frames(1);
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Voice"), 1);
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Music"), 0) << "music stays off: it is switched off in the preferences";
}

TEST_F(AudioManagerTest, TheLogLineNamesEverythingAndTheGlobalEmitterByDefault) {
    // The empty braces pass no game object, and the line then names the global emitter in its
    // place.
    const std::string line = Tools::SndEngineHelper::FormatLine(
        Tools::Severity::Error, Tools::AudioObjectType::SFX, Tools::AudioTriggerSource::Code,
        Tools::AudioAction::PostEvent, "Play_X", {}, "Sound Event not found");
    EXPECT_EQ(line,
              "AudioError: SFX_PostEvent\tName: Play_X\tTrigger: Code\tGameObject: Global Audio Emitter\tMessage: "
              "Sound Event not found");
    AudioManager::SetRTPCValue("Sound_Volume", 2.5f);
    // Values are logged with three decimals, so 2.5 appears as 2.500.
    EXPECT_TRUE(m_log.Contains("Message: Set to 2.500"));
}

// Goes through the names and properties that Lua scripts use, with the checks made in the script
// itself. Two sounds are played but just the second has a callback, so the counter must end at 1.
// The counter is local to the chunk, so a global function hands it out to the check that follows
// the frames.
TEST_F(AudioManagerTest, ScriptsSeeTheFacadeByItsNames) {
    Run(R"(
        local AudioManager = GameAudio.AudioManager
        AudioManager.LoadBank("Tones")
        AudioManager.PlaySound("Play_Tone2D")
        AudioManager.SetState("Area", "Town")
        assert(AudioManager.GetState("Area") == "Town")
        AudioManager.SoundVolume = 50
        assert(AudioManager.SoundVolume == 50)
        assert(GameAudio.GlobalAudioEmitter.GameObject.name == "Global Audio Emitter")
        local ended = 0
        AudioManager.PlaySound("Play_Tone2D", 1, function() ended = ended + 1 end, nil)
        _G.ended = function() return ended end
    )");
    Frames(40);
    EXPECT_EQ(Eval<int>("ended()"), 1);
}

}  // namespace
