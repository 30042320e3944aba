/*
 * Answers questions about the notch from several sources and keeps the useful answers in static
 * fields. The scripts are preferred to the built-in model tables once `ScriptsAnswer` is true.
 * Answers that found nothing are not final, since the scripts may start later and know the model.
 */
#include "ui/screen/UIAdapterUtil.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/device/Host.h"
#include "engine/device/SystemInfo.h"
#include "lua/GlobalLua.h"
#include "lua/LuaScriptMgr.h"

namespace ResolutionAdapter {

using namespace engine;
using BraskClient::GlobalLua;

namespace {

constexpr int kUsualOffset = 90;

constexpr std::string_view m_iosDeviceModels[] = {"iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,6",
                                                  "iPhone11,8", "iPhone12,1", "iPhone12,3", "iPhone12,5",
                                                  "iPhone13,1", "iPhone13,2", "iPhone13,3", "iPhone13,4"};

/// The first that occurs in the model's name counts.
constexpr std::pair<std::string_view, int> m_androidDeviceModels[] = {
    {"PAFM00", 100},        {"XT1943-1", 90},         {"20180208Q", 90},     {"20180322D", 90},
    {"XT1941-2", 90},       {"Lenovo L58041", 90},    {"FS8018", 90},        {"MRX-AN19", 90},
    {"MP1710", 90},         {"Nokia X5", 90},         {"Nokia X7", 90},      {"XT1942-1", 90},
    {"Lenovo L78011", 90},  {"Lenovo L78032", 90},    {"Lenovo L78031", 90}, {"Lenovo L78051", 90},
    {"OnePlus HD1910", 90}, {"Hisense HLTE510M", 90},
};

// Callers must check this before they use `GlobalLua::Instance`.
bool ScriptsAnswer() {
    return UIAdapterUtil::IsLuaInit() && GlobalLua::Instance;
}

int OffsetFromActivity() {
    try {
        const int offset = Host::CurrentActivity()->Call<int>("getScreenOffset");
        Debugger::Log(Concat("android notchheight::", offset));
        // Zero sends `GetAndroidOffset` on to the lookup by model.
        return offset;
    } catch (const std::exception&) {
        // As on every other platform.
        return 0;
    }
}

int OffsetOfModel(std::string_view model) {
    if (model.empty()) {
        return 0;
    }
    // The scripts' answer is final for this lookup: even a 0 from them does not lead to the table.
    if (ScriptsAnswer()) {
        return GlobalLua::Instance->GetAndroidOffset(model);
    }
    // Any model name that contains "PAFM00" gives 100, whatever surrounds it.
    for (const auto& [name, offset] : m_androidDeviceModels) {
        if (Text::Contains(model, name)) {
            return offset;
        }
    }
    return 0;
}

}  // namespace

// An empty `_androidOffset` means that the activity has not been asked; 0 means that nothing has
// been found yet. The activity is therefore asked once, while the model is looked up on each call
// until the result is other than 0.
int UIAdapterUtil::GetAndroidOffset() {
    if (!_androidOffset) {
        _androidOffset = OffsetFromActivity();
    }
    if (*_androidOffset == 0) {
        _androidOffset = OffsetOfModel(SystemInfo::DeviceModel());
        Debugger::Log(Concat("androidOffset::", *_androidOffset));
    }
    return *_androidOffset;
}

bool UIAdapterUtil::IsIphoneXM() {
    const std::string model = SystemInfo::DeviceModel();
    if (!_isIphoneX && !model.empty()) {
        const auto occurs = [&](std::string_view name) { return Text::Contains(model, name); };
        _isIphoneX =
            ScriptsAnswer() ? GlobalLua::Instance->IsIphoneX(model) : std::ranges::any_of(m_iosDeviceModels, occurs);
    }
    return _isIphoneX;
}

// Nothing is kept here, so the answer can change from the usual offset to the scripts' own once
// they run.
int UIAdapterUtil::GetIphoneXOffset() {
    const std::string model = SystemInfo::DeviceModel();
    return !model.empty() && ScriptsAnswer() ? GlobalLua::Instance->GetIphoneXOffset(model) : kUsualOffset;
}

bool UIAdapterUtil::IsLuaInit() {
    const BraskClient::LuaScriptMgr* host = BraskClient::LuaScriptMgr::Instance();
    return host && host->lua();
}

}  // namespace ResolutionAdapter
