/*
 * Checks lines between pairs of transforms for colliders and reports them as coloured debug lines,
 * log text and a compact record. Instances share one static list, through which any of them can
 * log the records of all. The work is done after the frame's updates, and only while editor
 * drawing is on.
 */
#include "devtools/debug/TestLine.h"

#include "devtools/debug/EditorDrawing.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kHundredths = 100;

// Scales without rounding: 1.234 becomes 123.4.
float Hundredths(float value) {
    return value * kHundredths;
}

std::string Show(const Vector3& point) {
    return Format("({0:F2}, {1:F2}, {2:F2})", point.x, point.y, point.z);
}

}  // namespace

void TestLine::Awake() {
    // An assigned start is kept; otherwise the line starts at this object.
    if (!startPos) {
        startPos = GetTransform();
    }
    s_list.push_back(this);
}

void TestLine::LateUpdate() {
    if (IsEditorDrawing()) {
        DrawGizmos();
    }
}

void TestLine::DrawGizmos() {
    if (!endPos || !startPos) {
        return;
    }
    // Covers a draw that comes before Awake has put this line in the list, and keeps it from being
    // listed twice.
    if (std::find(s_list.begin(), s_list.end(), Handle<TestLine>(this)) == s_list.end()) {
        s_list.push_back(this);
    }
    const Vector3 start = startPos->Position();
    const Vector3 end = endPos->Position();
    const bool isBlocked = Physics::Linecast(start, end);
    DebugLines::Add(start, end, isBlocked ? Color::Red() : Color::Blue());
    // A blocked line from (1, 0, 2) to (1.5, 0, 2) stores 100, 0, 200, 150, 0, 200, then 1 and the
    // object's name.
    data = Format("{0},{1},{2},{3},{4},{5},{6},{7}", Hundredths(start.x), Hundredths(start.y), Hundredths(start.z),
                  Hundredths(end.x), Hundredths(end.y), Hundredths(end.z), isBlocked ? 1 : 0, GetGameObject()->Name());
    // On by default, so each drawn line logs once a frame.
    if (isStart) {
        Log::Info(Format("TestLine => {0} | {1} => {2}", Show(start), Show(end), isBlocked));
    }
    if (isShouButton) {
        // Lines that draw later in the frame still hold the record of their previous draw. Empty
        // handles are skipped.
        std::string all;
        for (const Handle<TestLine>& line : s_list) {
            if (line) {
                all += line->data + "\n";
            }
        }
        Log::Info(all);
    }
}

void TestLine::Describe(ClassBuilder<TestLine>& type) {
    type.Field("endPos", &TestLine::endPos, Saved | Scripted)
        .Field("startPos", &TestLine::startPos, Saved | Scripted)
        .Field("isStart", &TestLine::isStart, Saved | Scripted)
        .Field("isShouButton", &TestLine::isShouButton, Saved | Scripted)
        .Field("data", &TestLine::data, Saved | Scripted)
        .Field("s_list", &s_list, Scripted)
        .Method("DrawGizmos", &TestLine::DrawGizmos, Scripted);
}

}  // namespace BraskClient
