#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/audio/support/Banks.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace test {

/// The audio framework started as the client starts it, with its banks in the hot-update folder: "Init", "Login"
/// (empty), "Tones", and "Voice" in a Chinese and an English form. Each test runs in a process of its own.
class AudioFixture : public LuaFixture {
protected:
    AudioFixture();
    ~AudioFixture() override;

    /// One frame of the audio: the late-frame step, then the mixer.
    static void Frame();
    static void Frames(int count);
    /// The hot-update folder of banks.
    std::string BankFolder() const;
    /// The names of the audio log lines whose head is `head` ("SFX_PostEvent", "Music_StopEvent", ...), in order, and
    /// with `object` the name of their object, since the last call with these two.
    std::vector<std::string> Logged(std::string_view head, std::string_view object = {});

    TempFolder m_package;
    TempFolder m_data;
    LogCapture m_log;

private:
    std::map<std::string, size_t> m_logRead;  ///< By head and object.
};

}  // namespace test
