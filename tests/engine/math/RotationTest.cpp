/*
 * Tests directions and quaternions: angles between vectors, the order of Euler angles, conversions
 * between the forms of a rotation, and blending. Much of it concerns input with no single answer,
 * such as opposite directions or a zero vector, where the tests settle what comes back.
 */
#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"
#include "tests/engine/math/support/Near.h"

namespace engine {
namespace {

TEST(Vector3, MeasuresAndTurnsDirections) {
    EXPECT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90);
    EXPECT_EQ(Vector3::SignedAngle(Vector3::Forward(), {-2, 0, 2}, Vector3::Up()), -45);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), -Vector3::One()), 0);
    EXPECT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Down()), -90);
    // Slerp blends length and direction apart: halfway between lengths 1 and 3 is 2, at 45
    // degrees. For opposite directions any perpendicular would do, and the next line settles on
    // right.
    EXPECT_THAT(Vector3::Slerp({1, 0, 0}, {0, 3, 0}, 0.5f), IsNear(Vector3(1.41421f, 1.41421f, 0)));
    EXPECT_THAT(Vector3::Slerp({0, 0, 1}, {0, 0, -1}, 0.5f), IsNear(Vector3::Right()));
    // The two limits work separately: the direction turns by 30 degrees and the length grows by 2
    // to 4, which gives (4 cos 30°, 4 sin 30°).
    EXPECT_THAT(Vector3::RotateTowards({2, 0, 0}, {0, 9, 0}, Mathf::kPi / 6, 2), IsNear(Vector3(3.4641f, 2, 0)));
    EXPECT_THAT(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), IsNear(Vector3(1, 0, 3)));
    EXPECT_THAT(Vector3::MoveTowards({}, {3, 4, 0}, 2.5f), IsNear(Vector3(1.5f, 2, 0)));
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized().Equals({}));
}

TEST(Quaternion, EulerAnglesApplyZThenXThenY) {
    EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), IsNear(Vector3::Right()));
    EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), IsNear(Vector3::Down()));
    // Only z before x gives this: z turns right to up, then x turns up to forward. With x first,
    // right would stay and then become up.
    EXPECT_THAT(Quaternion::Euler(90, 0, 90) * Vector3::Right(), IsNear(Vector3::Forward()));
    EXPECT_THAT(Quaternion::Euler(90, 90, 0) * Vector3::Up(), IsNear(Vector3::Right()));
}

TEST(Quaternion, EulerAnglesReadBackWithinOneTurn) {
    // Angles read back lie from 0 up to 360, and x never passes the vertical, so 120 returns as 60
    // with y and z turned by 180. At x = 90, y and z turn about the same axis; z is then read as 0
    // and y takes both, 50 - 20 = 30, or 50 + 20 = 70 at -90.
    const std::pair<Vector3, Vector3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}},  {{-10, -90, 370}, {350, 270, 10}}, {{0, 360, 0}, {0, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}}, {{90, 50, 20}, {90, 30, 0}},       {{-90, 50, 20}, {270, 70, 0}},
    };
    for (const auto& [given, read] : cases) {
        EXPECT_THAT(Quaternion::Euler(given).EulerAngles(), IsNear(read));
    }
}

TEST(Quaternion, EveryFormOfARotationGivesItBack) {
    RandomGenerator random(1);
    for (int round = 0; round < 500; ++round) {
        const Quaternion rotation = random.Rotation();
        float angle = 0;
        Vector3 axis;
        rotation.ToAngleAxis(angle, axis);
        ASSERT_THAT(Quaternion::AngleAxis(angle, axis), IsNear(rotation));
        ASSERT_THAT(Quaternion::Euler(rotation.EulerAngles()), IsNear(rotation));
        ASSERT_THAT(Quaternion::LookRotation(rotation * Vector3::Forward(), rotation * Vector3::Up()),
                    IsNear(rotation));
        // The negative scale mirrors the matrix, so its rotation can be read only after the
        // mirroring has been taken out.
        ASSERT_THAT(Matrix4x4::TRS({1, 2, 3}, rotation, {-2, 3, 4}).Rotation(), IsNear(rotation));
    }
}

TEST(Quaternion, CopesWithDirectionsThatGiveNoAxis) {
    EXPECT_TRUE(Quaternion::LookRotation({}).Equals({}));
    EXPECT_TRUE(Quaternion::FromToRotation({0, 2, 0}, {0, 5, 0}).Equals({}));
    // Down is parallel to the default up, which leaves the roll open; the result is a plain pitch.
    EXPECT_THAT(Quaternion::LookRotation(Vector3::Down()), IsNear(Quaternion::Euler(90, 0, 0)));
    for (const Vector3& from : {Vector3::Up(), Vector3::Forward(), Vector3(1, 2, 3)}) {
        // A half turn can go about any perpendicular axis, so only where it takes the vector is
        // checked.
        EXPECT_THAT(Quaternion::FromToRotation(from, -from) * from, IsNear(-from));
    }
}

TEST(Quaternion, BlendsGoTheShortWayRound) {
    const Quaternion from = Quaternion::Euler(0, 350, 0);
    const Quaternion to = Quaternion::Euler(0, 70, 0);
    EXPECT_NEAR(Quaternion::Angle(from, to), 80, 1e-3);
    // The short way from 350 to 70 passes 0 and is 80 long, so a quarter of it leads to 370, which
    // is 10. The long way would be 280.
    EXPECT_THAT(Quaternion::Slerp(from, to, 0.25f), IsNear(Quaternion::Euler(0, 10, 0)));
    EXPECT_THAT(Quaternion::Lerp(from, to, 0.5f), IsNear(Quaternion::Euler(0, 30, 0)));
    EXPECT_THAT(Quaternion::RotateTowards(from, to, 15), IsNear(Quaternion::Euler(0, 5, 0)));
    // A step larger than the 80 degrees that are left ends on the target instead of passing it.
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 100).Equals(to));
}

}  // namespace
}  // namespace engine
