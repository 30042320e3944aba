#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Stopwatch.h"
#include "engine/object/Owner.h"
#include "engine/script/LuaFunction.h"

namespace engine {
class LuaState;
}

namespace BraskClient {

/// Plays a Lua file as a coroutine in the running client, and quits with 0 when it returns, or with 1 and a traceback
/// when it raises. It is stepped after each frame is drawn, from the frame after the game's scripts have started, and
/// starts over in each new Lua state. The setting "scenario.timeout" bounds it, in seconds of wall time.
class Scenario : public engine::Lifetime {
public:
    /// Throws when the file cannot be read.
    explicit Scenario(std::string path);

    /// For when the client stops for another reason. Returns false, and says so, unless the scenario had passed.
    bool Conclude();

private:
    void Step();
    /// Unless "scenario.recordingDraws" is on, a frame that the script cannot see, as it waits for a recording that
    /// the frame's sound does not finish, is prepared as ever but draws nothing: the driver's work is nearly all of a
    /// frame, and the sound does not hear it. The frame after which the recording is done is drawn whole, for the
    /// script to look at. It stays on for scenarios that judge pixels, whose effects may carry drawn pixels from frame
    /// to frame.
    void SkipUnseenDraws();
    void Begin(engine::LuaState& state);
    void Resume();
    /// Fails it, with the place where it stands.
    void Interrupt(std::string_view reason);
    void Finish(std::string_view failure);

    std::string m_path;
    std::string m_code;
    engine::LuaFunction m_resume;
    engine::Stopwatch m_wallTime;
    int m_round = 0;
    bool m_recordingDraws = true;
    bool m_isOver = false;
    bool m_hasPassed = false;
};

}  // namespace BraskClient
