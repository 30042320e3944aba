/*
 * Lays a set of sound banks into a temporary folder, starts the audio framework over it and ends
 * the sound engine after the test. The constructor sets the application's folders first, then
 * writes the banks, then initializes, so that the files are on disk before start-up begins. Frame
 * moves the framework and the mixer on together by a fixed step, so a test decides how much audio
 * time passes. Logged then reads from the captured log what happened in between.
 */
#include "tests/audio/support/AudioFixture.h"

#include <algorithm>

#include "audio/AudioInitSettings.h"
#include "audio/GlobalAudioEmitter.h"
#include "audio/SndEngineHelper.h"
#include "audio/orvane/SoundEngine.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/device/Application.h"
#include "engine/sound/SoundMixer.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {

namespace {
constexpr double kStep = 1.0 / 60;
}

AudioFixture::AudioFixture() {
    engine::Application::Configure({.packageFolder = m_package.Path(), .persistentFolder = m_data.Path()});
    GameAudio::OrvanePathSettings::UPDATE_BANK_SUB_FOLDER = BraskClient::Define::DownLoadAudioPath();
    const std::string folder = BankFolder();
    Orvane::BankData login;
    Orvane::BankData chinese;
    chinese.sounds = {{"Voice", Tone(300, 0.25)}};
    chinese.events = {{"Vo_Hello", {{Orvane::ActionType::Play, "Voice"}}}};
    // Both languages keep the same sound and event names, and the copy differs in its media alone.
    // A test can thus tell which voice bank is loaded by the tone, 300 Hz for Chinese and 500 Hz
    // for English.
    Orvane::BankData english = chinese;
    english.sounds[0].media = Tone(500, 0.25);
    m_data.Write(engine::Files::Join(BraskClient::Define::DownLoadAudioPath(), "Init.bnk"),
                 Orvane::BankFormat::WriteBank(InitBank()));
    m_data.Write(engine::Files::Join(BraskClient::Define::DownLoadAudioPath(), "Login.bnk"),
                 Orvane::BankFormat::WriteBank(login));
    m_data.Write(engine::Files::Join(BraskClient::Define::DownLoadAudioPath(), "Tones.bnk"),
                 Orvane::BankFormat::WriteBank(ToneBank()));
    m_data.Write(engine::Files::Join(BraskClient::Define::DownLoadAudioPath(), "Chinese/Voice.bnk"),
                 Orvane::BankFormat::WriteBank(chinese));
    m_data.Write(engine::Files::Join(BraskClient::Define::DownLoadAudioPath(), "English/Voice.bnk"),
                 Orvane::BankFormat::WriteBank(english));
    engine::SoundMixer::SetFixedStep(kStep);
    GameAudio::AudioInitSettings::Instance()->Initialize(false);
    GameAudio::Tools::SndEngineHelper::DebugLogLevel = GameAudio::Tools::Severity::Notification;
}

AudioFixture::~AudioFixture() {
    // The test's objects go while the sound engine they unregister from still runs and the log capture still listens.
    ClearScenes();
    Orvane::SoundEngine::Term();
}

std::string AudioFixture::BankFolder() const {
    return engine::Files::Join(m_data.Path(), BraskClient::Define::DownLoadAudioPath());
}

std::vector<std::string> AudioFixture::Logged(std::string_view head, std::string_view object) {
    const std::string text = m_log.Text();
    std::vector<std::string> names;
    const std::string key = std::string(head) + "\tName: ";
    // A pair that is new to the map starts at 0, so its first call reads the log from the
    // beginning. Each pair has its own mark, and asking for one does not use up the lines of
    // another.
    size_t& read = m_logRead[key + std::string(object)];
    for (size_t at = text.find(key, read); at != std::string::npos; at = text.find(key, at + 1)) {
        const size_t begin = at + key.size();
        // The last line may lack its newline; find then gives npos, which is cut to the end of the
        // text.
        const size_t lineEnd = std::min(text.find('\n', begin), text.size());
        const std::string line = text.substr(begin, lineEnd - begin);
        const size_t objectAt = line.find("\tGameObject: ");
        const std::string name = line.substr(0, line.find('\t'));
        // 13 is the length of "\tGameObject: ". In "Hit\tGameObject: Hero\tX" the tab is at 3, the
        // name begins at 16 and the next tab is at 20, so 20 - 3 - 13 gives 4 characters. Without
        // a later tab the count is huge, and substr stops at the end of the line.
        if (object.empty() || (objectAt != std::string::npos &&
                               line.substr(objectAt + 13, line.find('\t', objectAt + 1) - objectAt - 13) == object)) {
            names.push_back(name);
        }
    }
    read = text.size();
    return names;
}

void AudioFixture::Frame() {
    OrvaneInitializer::LateFrameStep();
    engine::SoundMixer::Advance(kStep);
}

void AudioFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

}  // namespace test
