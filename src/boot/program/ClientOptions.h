#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/device/Application.h"

namespace BraskClient {

/// The client's command line. `brask --help` explains each option.
struct ClientOptions {
    engine::ApplicationSetup application;
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::optional<double> fixedStep;
    std::optional<int> frames;
    std::string screenshot;
    std::string scenario;
    std::vector<std::string> settings;  ///< Each "KEY=VALUE".

    /// Gives the exit code instead when it has printed the help or an error.
    static std::variant<ClientOptions, int> Parse(int argc, const char* const* argv);
};

}  // namespace BraskClient
