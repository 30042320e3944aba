#pragma once

#include <map>
#include <string>

/// How far each step of the start-up has come, and the caption that the loading screen shows. Main thread only.
class StartUpProcess {
public:
    enum class FUNC_PROC_ID {
        None = 0,
        ExtractAllRes = 1,
        StartUpLua = 2,
        CheckUpdate = 4,
        LoadShader = 8,
        LoadMainfest = 16,
        All = ExtractAllRes | StartUpLua | CheckUpdate,
    };

    static StartUpProcess& Instance();

    /// Lists every step. Those already listed keep their fractions.
    void Init();

    /// A fraction above 1 counts as 1.
    void PushProcess(FUNC_PROC_ID id, float fraction) { PushProcessByInt(static_cast<int>(id), fraction); }
    void PushProcessByInt(int id, float fraction);
    float GetProcessByID(FUNC_PROC_ID id) const { return GetProcessByIDInt(static_cast<int>(id)); }
    float GetProcessByIDInt(int id) const;
    /// The mean over the listed steps in the mask.
    float GetTotalProcess(FUNC_PROC_ID ids) const;

    const std::string& GetCurTextProc() const { return m_sCurProcString; }
    void SetCurTextProc(std::string text) { m_sCurProcString = std::move(text); }

private:
    std::map<int, float> m_slProc;
    std::string m_sCurProcString;
};
