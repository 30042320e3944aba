#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HostObject;
}

namespace brask::host {

/// What the stand-ins were asked to do, a line for each call: its name, and its arguments behind blanks. With the
/// setting "host.transcript" the lines also go to that file. Any thread may use it.
class Transcript {
public:
    static void Add(std::string_view call, std::string_view arguments = {});
    /// The lines since the last time; of very many, only the latest.
    static std::vector<std::string> Take();

    /// Defines a method that a desktop has nothing to do for: it takes any arguments, and is only noted.
    static void DefineNoted(engine::HostObject& object, std::string_view method, std::string_view prefix);
};

}  // namespace brask::host
