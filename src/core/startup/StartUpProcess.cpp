/*
 * Keeps one fraction per step id, and averages those that a bit mask selects.
 */
#include "core/startup/StartUpProcess.h"

#include <algorithm>

StartUpProcess& StartUpProcess::Instance() {
    static StartUpProcess Inst;
    return Inst;
}

void StartUpProcess::Init() {
    using enum FUNC_PROC_ID;
    for (const FUNC_PROC_ID step : {ExtractAllRes, StartUpLua, CheckUpdate, LoadShader, LoadMainfest}) {
        m_slProc.try_emplace(static_cast<int>(step), 0.0f);
    }
}

void StartUpProcess::PushProcessByInt(int id, float fraction) {
    m_slProc[id] = std::min(fraction, 1.0f);
}

float StartUpProcess::GetProcessByIDInt(int id) const {
    const auto found = m_slProc.find(id);
    return found != m_slProc.end() ? found->second : 0;
}

float StartUpProcess::GetTotalProcess(FUNC_PROC_ID ids) const {
    float sum = 0;
    int count = 0;
    for (const auto& [step, fraction] : m_slProc) {
        // Step ids are single bits, so All (7) selects 1, 2 and 4. With fractions of 1, 0.5 and 0
        // the mean is 0.5; LoadShader and LoadMainfest stay out of it.
        if (step & static_cast<int>(ids)) {
            sum += fraction;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0;
}
