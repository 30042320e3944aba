#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaValue.h"

#include <string>
#include <vector>

namespace Oskra::Tools {

/// Tells the developers' tool-report endpoint that a tool was used, and by whom. Each report has a hidden object of
/// its own, which goes when the report is done. The endpoint's host is the setting "devtools.toolReportHost".
class OskraReporter : public engine::Behaviour {
    BRASK_CLASS(OskraReporter, engine::Behaviour)

public:
    /// An absent argument counts as the empty text.
    static void SendToolReporter(const std::string& toolName, const std::vector<engine::LuaValue>& args);
    /// The arguments as the form sends them: each as text, joined by "|".
    static std::string JoinArguments(const std::vector<std::string>& args);

    static inline engine::Handle<OskraReporter> m_oskraReporter;

private:
    engine::Routine Report(std::string toolName, std::string arguments, engine::Action<> done);
};

}  // namespace Oskra::Tools
