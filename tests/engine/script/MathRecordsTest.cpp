/*
 * Checks from a script that the engine's maths types can be built, changed and queried, with
 * asserts inside the snippet.
 */
#include <gmock/gmock.h>

#include "tests/engine/script/support/LuaFixture.h"

namespace engine {
namespace {

using MathRecords = test::LuaFixture;

TEST_F(MathRecords, ScriptsBuildAndUseThem) {
    // The keys are given out of order and sorted by time. The box spans z 4 to 6, grows to 3, and
    // the ray's direction is normalised, so the distance is 3, not a third. Round(2.5) goes to the
    // even 2.
    Run(R"(
        local V = Engine.Vector3.New
        local curve = Engine.AnimationCurve.New({Engine.Keyframe.New(2, 8), Engine.Keyframe.New(0, 0)})
        assert(curve:Evaluate(1) == 4 and curve.keys[2].time == 2)

        local matrix = Engine.Matrix4x4.Translate(V(1, 2, 3))
        matrix.m03 = 5
        assert(matrix.m13 == 2 and matrix.inverse:MultiplyPoint(V(5, 0, 0)).x == 0)

        local bounds = Engine.Bounds.New(V(0, 0, 5), V(2, 2, 2))
        bounds:Encapsulate(V(0, 0, 3))
        local hits, distance = bounds:IntersectRay(Engine.Ray.New(V(0, 0, 0), V(0, 0, 9)), nil)
        assert(hits and distance == 3)

        local isColour, colour = Engine.ColorUtility.TryParseHtmlString("#00ff00", nil)
        assert(isColour and colour.g == 1)
        assert(Engine.Mathf.Round(2.5) == 2 and Engine.Random.RangeInt(3, 4) == 3)
    )");
    EXPECT_THAT(ErrorOf("Engine.Matrix4x4.identity:GetRow(4)"), testing::HasSubstr("0 to 3"));
}

}  // namespace
}  // namespace engine
