/*
 * Opens the gyroscope and the rumble device when they are first asked for, and keeps each in a
 * file-level pointer until it is closed. A pointer that is still null after a failed attempt lets
 * the next request try again.
 */
#include <utility>

#include "engine/device/internal/Sdl.h"

namespace engine::sdl {
namespace {

SDL_Sensor* s_gyroscope = nullptr;
SDL_Haptic* s_rumbler = nullptr;

// These start on first use, because most sessions never need them.
bool Start(Uint32 subsystem) {
    // Asking SDL_WasInit first keeps repeated calls from raising SDL's reference count, which the
    // single quit in ClosePeripherals would not bring back to zero.
    return CurrentWindow() && (SDL_WasInit(subsystem) || SDL_InitSubSystem(subsystem) == 0);
}

SDL_Sensor* OpenGyroscope() {
    for (int index = 0; Start(SDL_INIT_SENSOR) && index < SDL_NumSensors(); ++index) {
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_GYRO) {
            return SDL_SensorOpen(index);
        }
    }
    return nullptr;
}

}  // namespace

void SetGyroscopeEnabled(bool enabled) {
    if (enabled && !s_gyroscope) {
        s_gyroscope = OpenGyroscope();
    } else if (!enabled && s_gyroscope) {
        SDL_SensorClose(std::exchange(s_gyroscope, nullptr));
    }
}

void Rumble() {
    constexpr float kStrength = 0.75f;
    constexpr Uint32 kMilliseconds = 400;
    if (!s_rumbler && Start(SDL_INIT_HAPTIC) && SDL_NumHaptics() > 0) {
        s_rumbler = SDL_HapticOpen(0);
    }
    if (s_rumbler && SDL_HapticRumbleInit(s_rumbler) == 0) {
        SDL_HapticRumblePlay(s_rumbler, kStrength, kMilliseconds);
    }
}

void ClosePeripherals() {
    // Both devices are closed before the subsystems they belong to are quit.
    SetGyroscopeEnabled(false);
    if (s_rumbler) {
        SDL_HapticClose(std::exchange(s_rumbler, nullptr));
    }
    SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_SENSOR | SDL_INIT_HAPTIC));
}

}  // namespace engine::sdl
