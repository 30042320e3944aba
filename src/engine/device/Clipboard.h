#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The system's clipboard while a window is open, and otherwise one of the program's own. Main thread only.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(std::string_view text);
};

}  // namespace engine
