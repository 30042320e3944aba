/*
 * Registers the video player class with the engine's types.
 */
#include "engine/video/RegisterTypes.h"

#include "engine/video/VideoPlayer.h"

void brask::video::RegisterTypes() {
    engine::Register<engine::VideoPlayer>();
}
