#pragma once

namespace test {

/// Lets a test open a real window without a display. The window's GL libraries stay loaded when the window closes,
/// so that the leak checker can still name the frames of what that library keeps until the end.
void UseOffscreenVideo();

}  // namespace test
