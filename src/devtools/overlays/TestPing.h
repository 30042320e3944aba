#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace BraskClient {

/// The game server's ping in the top right half of the screen: green below 100 ms, yellow below 200, else red.
class TestPing : public engine::Behaviour {
    BRASK_CLASS(TestPing, engine::Behaviour)

public:
    static engine::Color ColorOf(int milliseconds);

protected:
    void OnGUI() override;
};

}  // namespace BraskClient
