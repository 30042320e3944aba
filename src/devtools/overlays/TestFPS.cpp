/*
 * Collects frame rate, network, memory and device figures and draws them as a column of green
 * text. `Update` measures the frame rate, while repeating calls started in `Awake` refresh the
 * network rates and memory figures and have Lua collect its objects, each at its own pace. `Lines`
 * joins these stored values with others read on the spot, and `OnGUI` draws the result. Network
 * manager, quality grade and Lua state may each be absent, and then have fallback values.
 */
#include "devtools/overlays/TestFPS.h"

#include "assets/AssetDepot.h"
#include "engine/base/Format.h"
#include "engine/base/Heap.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/gui/Gui.h"
#include "engine/object/Enum.h"
#include "engine/scene/Time.h"
#include "lua/LuaScriptMgr.h"
#include "net/NetworkManager.h"
#include "quality/Grade.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kLuaSweepSeconds = 10;
// The column's distance from the right edge, in pixels: on a screen 1920 wide the text starts at x
// = 1170.
constexpr float kLeftOfRight = 750;
constexpr float kLineHeight = 110;
/// The Lua objects' line has a box of its own.
constexpr float kObjectsLineY = 200;
constexpr float kObjectsWidth = 370;
constexpr float kObjectsHeight = 90;
constexpr int kFontSize = 20;
constexpr double kBytesPerKiB = 1024;
constexpr int64_t kBytesPerMiB = 1048576;

// The running total, or 0 while there is no network manager.
double ReceivedBytes() {
    const Handle<Net::NetworkManager> network = Net::NetworkManager::Instance();
    return network ? network->receiveBytes() : 0;
}

double SentBytes() {
    const Handle<Net::NetworkManager> network = Net::NetworkManager::Instance();
    return network ? network->sendBytes() : 0;
}

// Takes bytes and gives the number without a unit, which the callers add: 1536 bytes are 1.5.
std::string KiB(double bytes) {
    return Format("{0:F}", bytes * (1 / kBytesPerKiB));
}

}  // namespace

void TestFPS::Awake() {
    m_timeleft = updateInterval;
    m_style.textColor = Color(0, 1, 0);
    m_style.fontSize = kFontSize;
    // The calls go by name, and the names are those that `Describe` registers; rename a method in
    // both places. The first call comes after one full interval, not at once.
    InvokeRepeating("UpdateNetRates", updateIntervalNet, updateIntervalNet);
    InvokeRepeating("UpdateMemory", 1, 1);
    InvokeRepeating("CollectLuaObjects", kLuaSweepSeconds, kLuaSweepSeconds);
}

void TestFPS::Update() {
    // The countdown runs on game time, but the rate is measured in unscaled time. Slow motion
    // therefore makes the text refresh less often without changing what a frame per second means.
    m_timeleft -= Time::DeltaTime();
    m_accum += Time::UnscaledDeltaTime();
    ++m_frames;
    if (m_timeleft <= 0) {
        // Frames divided by the time they took: 30 frames in 0.5 s give "60.00". With no time
        // gathered the result is 0, which avoids a division by zero. Sum and count then restart,
        // so each reading covers its own interval.
        m_format = Format("{0:F2}", m_accum > 0 ? m_frames / m_accum : 0.0f);
        m_accum = 0;
        m_frames = 0;
        m_timeleft = updateInterval;
    }
}

void TestFPS::UpdateNetRates() {
    const double received = ReceivedBytes();
    const double sent = SentBytes();
    // The counters are running totals, so the traffic of one interval is the difference from the
    // last call: 10240 and then 12288 bytes give 2048, shown as 2 KB. It is not divided by the
    // interval's length, so it is a rate per second when `updateIntervalNet` is 1.
    m_perReceive = received - m_lastReceive;
    m_perSend = sent - m_lastSend;
    m_lastReceive = received;
    m_lastSend = sent;
}

void TestFPS::UpdateMemory() {
    // Without a script manager the last report stays; a manager that has no report to give empties
    // the text.
    if (const LuaScriptMgr* const lua = LuaScriptMgr::Instance()) {
        m_curMem = lua->LuaMemReport().value_or("");
    }
    m_useMemory = HeapInUse() / kBytesPerMiB;
}

void TestFPS::CollectLuaObjects() {
    if (const LuaScriptMgr* const lua = LuaScriptMgr::Instance()) {
        lua->CollectObject();
    }
}

// Built anew for each GUI call, so totals, screen size and uptime are current, while frame rate,
// network rates and memory are as old as their last update. The number in each entry is its y
// position.
std::vector<TestFPS::Line> TestFPS::Lines() const {
    const Grade::eGradeLevel level = Grade::instance ? Grade::instance->gradeLevel() : Grade::eGradeLevel{0};
    const LuaScriptMgr* const lua = LuaScriptMgr::Instance();
    // The manager can exist before its Lua state does, so both are tested before the object counts
    // are read; until then the line shows "0/0".
    const bool hasState = lua && lua->lua();
    std::vector<Line> lines = {
        {40, "帧率:" + m_format},
        {70, "接收包总流量: " + KiB(ReceivedBytes()) + "KB    发送包总流量: " + KiB(SentBytes()) +
                 "   TimeTotal: " + Format("{0}", Time::RealtimeSinceStartup())},
        {100, "每秒接收: " + KiB(m_perReceive) + "KB    每秒发送: " + KiB(m_perSend)},
        {130, "当前画质级别: " + EnumName(level)},
        {160, "分辨率: " + Format("{0} x {1}", Screen::Width(), Screen::Height())},
        {190, "当前ab总数: " + Format("{0}", BraskEngine::AssetDepot::LoadedBundleCount())},
        {kObjectsLineY, "当前Lua对象总数: " + Format("{0}/{1}", hasState ? lua->lua()->ObjectCount() : 0,
                                                     hasState ? lua->lua()->ReferenceCount() : 0)},
        {220, "Lua当前占用内存: " + m_curMem},
        {250, "堆内存: " + Format("{0}MB", m_useMemory)},
        {280, "屏幕DPI: " + Format("{0}", Screen::Dpi())},
        {310, "设备型号: " + SystemInfo::DeviceModel()},
        {340, "处理器数: " + Format("{0}", SystemInfo::ProcessorCount())},
        {370, "处理器频率: " + Format("{0}MHz", SystemInfo::ProcessorFrequency())},
        {400, "系统内存: " + Format("{0}MB", SystemInfo::SystemMemorySize())},
        {430, "着色器级别: " + Format("{0}", GraphicsDevice::ShaderLevel())},
        {460, "显存: " + Format("{0}MB", GraphicsDevice::MemorySize())},
    };
    return lines;
}

void TestFPS::OnGUI() {
    const float left = static_cast<float>(Screen::Width()) - kLeftOfRight;
    const auto width = static_cast<float>(Screen::Width());
    for (const Line& line : Lines()) {
        // An exact comparison of floats is fine here, as the line was given this very constant as
        // its y.
        const bool isObjects = line.y == kObjectsLineY;
        // The boxes are taller than the steps between lines, so they overlap; a new line needs a
        // free y position, not room for a whole box.
        Gui::Label({left, line.y, isObjects ? kObjectsWidth : width, isObjects ? kObjectsHeight : kLineHeight},
                   line.text, m_style);
    }
}

void TestFPS::Describe(ClassBuilder<TestFPS>& type) {
    // The two intervals are saved with the component and so can be set in a scene; the fields
    // after them are open to scripts but are not saved.
    type.Field("updateInterval", &TestFPS::updateInterval, Saved | Scripted)
        .Field("updateIntervalNet", &TestFPS::updateIntervalNet, Saved | Scripted)
        .Field("m_accum", &TestFPS::m_accum, Scripted)
        .Field("m_frames", &TestFPS::m_frames, Scripted)
        .Field("m_timeleft", &TestFPS::m_timeleft, Scripted)
        .Field("m_format", &TestFPS::m_format, Scripted)
        .Field("m_lastReceive", &TestFPS::m_lastReceive, Scripted)
        .Field("m_lastSend", &TestFPS::m_lastSend, Scripted)
        .Field("m_perReceive", &TestFPS::m_perReceive, Scripted)
        .Field("m_perSend", &TestFPS::m_perSend, Scripted)
        .Field("m_useMemory", &TestFPS::m_useMemory, Scripted)
        .Field("m_curMem", &TestFPS::m_curMem, Scripted)
        .Field("m_style", &TestFPS::m_style, Scripted)
        .Method("UpdateNetRates", &TestFPS::UpdateNetRates, Scripted)
        .Method("UpdateMemory", &TestFPS::UpdateMemory, Scripted)
        .Method("CollectLuaObjects", &TestFPS::CollectLuaObjects, Scripted);
}

}  // namespace BraskClient
