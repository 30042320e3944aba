#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {

class AudioClip;

/// The device's microphones, captured through SDL into a mono clip that an `AudioSource` can play while it fills.
/// A capture is named by its device ("" or an unknown name for the default). Capture runs on SDL's thread and writes
/// the clip's samples under the clip data's lock, so the mixer hears what has arrived. Main thread only.
class Microphone {
    BRASK_CLASS(Microphone)

public:
    /// Starts capturing into a new clip of `lengthSec` seconds at `frequency`, from its start; a looping capture
    /// wraps round to the start, another stops at the end. A capture that runs on the device ends first. Throws when
    /// the arguments are out of range or no capture device opens.
    static Handle<AudioClip> Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
    /// Stops the capture; its clip keeps what it holds.
    static void End(const std::string& deviceName);
    /// The sample of the clip that the capture writes next; 0 without a capture.
    static int GetPosition(const std::string& deviceName);
};

}  // namespace engine
