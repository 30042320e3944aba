#pragma once

namespace BraskClient {

/// Connects what the lower folders ask of the game manager and of the grading.
void ConnectGameManager();
/// Connects what the lower folders ask of the local player's controller.
void ConnectPlayer();

}  // namespace BraskClient
