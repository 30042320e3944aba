#pragma once

namespace BraskClient {

/// Connects what the lower folders ask of the game manager.
void ConnectGameManager();

}  // namespace BraskClient
