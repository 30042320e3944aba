/*
 * Tells the engine's type system what the math types consist of: their constructors, fields,
 * properties and methods, the names these go by, and whether they are saved or only open to
 * scripts. Each DescribeRecord overload does this for one type, picked by the type of its builder,
 * while three structs without data stand in as classes for loose helper functions.
 * RegisterMathTypes ties it together by naming the enums and passing these types to Register.
 * Throughout, the members that make up a value carry kData and those worked out from them are
 * Scripted alone, so that no state is saved twice.
 */
#include "engine/object/MathTypes.h"

#include "engine/base/Error.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Gradient.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Noise.h"
#include "engine/math/Plane.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/math/RectOffset.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

// For members that hold a value's state. Whatever can be worked out from them gets Scripted alone.
constexpr MemberFlags kData = Saved | Scripted;

// Lets 0 to 3 through unchanged and throws on anything else, such as -1 or 4. Returning the index
// allows the check to stand inside the call that uses it.
int CheckedLine(int index) {
    if (index < 0 || index > 3) {
        throw Error("A matrix has rows and columns 0 to 3, not {}.", index);
    }
    return index;
}

/// Row by row, so that a matrix written as a list of numbers reads as it does on paper.
template <size_t... I>
void DescribeElements(ClassBuilder<Matrix4x4>& type, std::index_sequence<I...>) {
    static constexpr const char* kNames[] = {"m00", "m01", "m02", "m03", "m10", "m11", "m12", "m13",
                                             "m20", "m21", "m22", "m23", "m30", "m31", "m32", "m33"};
    (type.ExtensionProperty(
         kNames[I], +[](const Matrix4x4& matrix) { return matrix(I / 4, I % 4); },
         +[](Matrix4x4& matrix, float value) { matrix(I / 4, I % 4) = value; }, kData),
     ...);
}

/// The shared random stream, as scripts see it.
struct ScriptRandom {
    // Brings in the declaration of Describe, which is defined below outside the struct.
    BRASK_CLASS(ScriptRandom)
};

// Binds the functions of Random directly, so scripts and C++ code draw on the same state. The
// properties come with a getter and no setter, which makes them read-only. Overload picks one of
// the functions called Range by its parameter types.
void ScriptRandom::Describe(ClassBuilder<ScriptRandom>& type) {
    // Scripts have one kind of number, so the two ranges need two names.
    type.Name("Engine.Random")
        .Method("InitState", &Random::InitState, Scripted)
        .Method("Range", Overload<float, float>(&Random::Range), Scripted)
        .Method("RangeInt", Overload<int, int>(&Random::Range), Scripted)
        .Property("value", &Random::Value, Scripted)
        .Property("insideUnitCircle", &Random::InsideUnitCircle, Scripted)
        .Property("insideUnitSphere", &Random::InsideUnitSphere, Scripted)
        .Property("onUnitSphere", &Random::OnUnitSphere, Scripted)
        .Property("rotation", &Random::Rotation, Scripted);
}

/// The scalar helpers, as scripts see them.
struct ScriptMathf {
    BRASK_CLASS(ScriptMathf)
};

void ScriptMathf::Describe(ClassBuilder<ScriptMathf>& type) {
    // The constants are bound by the address of a variable that belongs to no object, and the
    // functions likewise need none. Clamp is a template, and an address can be taken only of a
    // definite version, so the one for doubles is spelled out. PerlinNoise is listed with these
    // helpers although its function lives in Noise.
    type.Name("Engine.Mathf")
        .Field("PI", &Mathf::kPi, Scripted)
        .Field("Deg2Rad", &Mathf::kDeg2Rad, Scripted)
        .Field("Rad2Deg", &Mathf::kRad2Deg, Scripted)
        .Field("Infinity", &Mathf::kInfinity, Scripted)
        .Field("Epsilon", &Mathf::kEpsilon, Scripted)
        .Method("Sign", &Mathf::Sign, Scripted)
        .Method("Round", &Mathf::Round, Scripted)
        .Method("RoundToInt", &Mathf::RoundToInt, Scripted)
        .Method("FloorToInt", &Mathf::FloorToInt, Scripted)
        .Method("CeilToInt", &Mathf::CeilToInt, Scripted)
        .Method("Clamp", &Mathf::Clamp<double, double, double>, Scripted)
        .Method("Clamp01", &Mathf::Clamp01, Scripted)
        .Method("Lerp", &Mathf::Lerp, Scripted)
        .Method("LerpUnclamped", &Mathf::LerpUnclamped, Scripted)
        .Method("LerpAngle", &Mathf::LerpAngle, Scripted)
        .Method("InverseLerp", &Mathf::InverseLerp, Scripted)
        .Method("SmoothStep", &Mathf::SmoothStep, Scripted)
        .Method("SmoothDamp", &Mathf::SmoothDamp, Scripted)
        .Method("SmoothDampAngle", &Mathf::SmoothDampAngle, Scripted)
        .Method("MoveTowards", &Mathf::MoveTowards, Scripted)
        .Method("MoveTowardsAngle", &Mathf::MoveTowardsAngle, Scripted)
        .Method("DeltaAngle", &Mathf::DeltaAngle, Scripted)
        .Method("Repeat", &Mathf::Repeat, Scripted)
        .Method("PingPong", &Mathf::PingPong, Scripted)
        .Method("Approximately", &Mathf::Approximately, Scripted)
        .Method("GammaToLinearSpace", &Mathf::GammaToLinearSpace, Scripted)
        .Method("LinearToGammaSpace", &Mathf::LinearToGammaSpace, Scripted)
        .Method("IsPowerOfTwo", &Mathf::IsPowerOfTwo, Scripted)
        .Method("NextPowerOfTwo", &Mathf::NextPowerOfTwo, Scripted)
        .Method("PerlinNoise", &Noise::Perlin, Scripted);
}

/// Colours as text, for scripts.
struct ColorUtility {
    BRASK_CLASS(ColorUtility)

    static bool TryParse(std::string_view text, Color& color) {
        const std::optional<Color> parsed = Color::ParseHtml(text);
        // The colour is overwritten in either case: text that cannot be parsed gives white and a
        // result of false. A caller who wants to keep the old colour must therefore parse into
        // another variable.
        color = parsed.value_or(Color::White());
        return parsed.has_value();
    }
};

void ColorUtility::Describe(ClassBuilder<ColorUtility>& type) {
    // The two conversions to text are members of Color, not of this struct, so each is wrapped in
    // a function that takes the colour as an argument.
    type.Name("Engine.ColorUtility")
        .Method("TryParseHtmlString", &TryParse, Scripted)
        .Method(
            "ToHtmlStringRGB", +[](const Color& color) { return color.ToHtmlRGB(); }, Scripted)
        .Method("ToHtmlStringRGBA", +[](const Color& color) { return color.ToHtmlRGBA(); }, Scripted);
}

}  // namespace

// The keys are a property, so new ones go in through SetKeys and not straight into the curve's
// storage. They are saved together with the two wrap modes, while `length` only reports on them
// and has no setter. AddKey appears twice under one name, once for a finished Keyframe and once
// for two floats.
void DescribeRecord(ClassBuilder<AnimationCurve>& type) {
    type.Constructor<>()
        .Constructor<std::vector<Keyframe>>()
        .Property("keys", &AnimationCurve::Keys, &AnimationCurve::SetKeys, kData)
        .Field("preWrapMode", &AnimationCurve::preWrapMode, kData)
        .Field("postWrapMode", &AnimationCurve::postWrapMode, kData)
        .Property("length", &AnimationCurve::Length, Scripted)
        .Method("Evaluate", &AnimationCurve::Evaluate, Scripted)
        .Method("AddKey", Overload<const Keyframe&>(&AnimationCurve::AddKey), Scripted)
        .Method("AddKey", Overload<float, float>(&AnimationCurve::AddKey), Scripted)
        .Method("GetKey", &AnimationCurve::GetKey, Scripted)
        .Method("MoveKey", &AnimationCurve::MoveKey, Scripted)
        .Method("RemoveKey", &AnimationCurve::RemoveKey, Scripted)
        .Method("SmoothTangents", &AnimationCurve::SmoothTangents, Scripted)
        .Method("Constant", &AnimationCurve::Constant, Scripted)
        .Method("Linear", &AnimationCurve::Linear, Scripted)
        .Method("EaseInOut", &AnimationCurve::EaseInOut, Scripted);
}

// Centre and extents are what is saved. Size, min and max are further ways to read and set the
// same box, so saving them too would store it twice. Of the two IntersectRay forms, the second has
// a `float&` through which it can hand back a number besides its result.
void DescribeRecord(ClassBuilder<Bounds>& type) {
    type.Constructor<>()
        .Constructor<Vector3, Vector3>()
        .Field("center", &Bounds::center, kData)
        .Field("extents", &Bounds::extents, kData)
        .Property("size", &Bounds::Size, &Bounds::SetSize, Scripted)
        .Property("min", &Bounds::Min, &Bounds::SetMin, Scripted)
        .Property("max", &Bounds::Max, &Bounds::SetMax, Scripted)
        .Method("SetMinMax", &Bounds::SetMinMax, Scripted)
        .Method("Encapsulate", Overload<const Bounds&>(&Bounds::Encapsulate), Scripted)
        .Method("Encapsulate", Overload<const Vector3&>(&Bounds::Encapsulate), Scripted)
        .Method("Expand", Overload<float>(&Bounds::Expand), Scripted)
        .Method("Expand", Overload<const Vector3&>(&Bounds::Expand), Scripted)
        .Method("Contains", &Bounds::Contains, Scripted)
        .Method("Intersects", &Bounds::Intersects, Scripted)
        .Method("IntersectRay", Overload<const Ray&>(&Bounds::IntersectRay), Scripted)
        .Method("IntersectRay", Overload<const Ray&, float&>(&Bounds::IntersectRay), Scripted)
        .Method("ClosestPoint", &Bounds::ClosestPoint, Scripted)
        .Method("SqrDistance", &Bounds::SqrDistance, Scripted);
}

// Both lists of keys are set through the gradient's own setters, as with the curve above, and are
// saved along with the mode. SetKeys is there for scripts as a method of its own.
void DescribeRecord(ClassBuilder<Gradient>& type) {
    type.Constructor<>()
        .Property("colorKeys", &Gradient::ColorKeys, &Gradient::SetColorKeys, kData)
        .Property("alphaKeys", &Gradient::AlphaKeys, &Gradient::SetAlphaKeys, kData)
        .Field("mode", &Gradient::mode, kData)
        .Method("Evaluate", &Gradient::Evaluate, Scripted)
        .Method("SetKeys", &Gradient::SetKeys, Scripted);
}

// Only the constructor with both numbers is described, so scripts have no empty form to start
// from. The same holds for the colour key below.
void DescribeRecord(ClassBuilder<GradientAlphaKey>& type) {
    type.Constructor<float, float>()
        .Field("alpha", &GradientAlphaKey::alpha, kData)
        .Field("time", &GradientAlphaKey::time, kData);
}

// Differs from the alpha key in its first part, a whole Color where the other has one float. Both
// parts are saved.
void DescribeRecord(ClassBuilder<GradientColorKey>& type) {
    type.Constructor<Color, float>()
        .Field("color", &GradientColorKey::color, kData)
        .Field("time", &GradientColorKey::time, kData);
}

// The two defaults belong to the constructor with four floats and fill its last two places, so
// Keyframe(0.5, 1) means the same as Keyframe(0.5, 1, 0, 0). The form with six floats has no
// defaults and needs them all. All seven fields are saved.
void DescribeRecord(ClassBuilder<Keyframe>& type) {
    type.Constructor<float, float, float, float>()
        .Defaults({0.0f, 0.0f})
        .Constructor<float, float, float, float, float, float>()
        .Field("time", &Keyframe::time, kData)
        .Field("value", &Keyframe::value, kData)
        .Field("inTangent", &Keyframe::inTangent, kData)
        .Field("outTangent", &Keyframe::outTangent, kData)
        .Field("inWeight", &Keyframe::inWeight, kData)
        .Field("outWeight", &Keyframe::outWeight, kData)
        .Field("weightedMode", &Keyframe::weightedMode, kData);
}

// The sixteen elements are the only members with kData. Inverse, determinant, position and the
// other properties are worked out from them and have no setter, so scripts change a matrix through
// its elements, SetRow or SetColumn.
void DescribeRecord(ClassBuilder<Matrix4x4>& type) {
    // Called before the chain below, so that the elements are described ahead of the other
    // members.
    DescribeElements(type, std::make_index_sequence<16>());
    // The two operators get the name Multiply, one for a matrix and one for a Vector4 on the
    // right. Rows and columns go through small wrappers because a script may pass any index:
    // GetRow(4) throws in CheckedLine before the matrix is touched. The setters take the matrix by
    // reference, so they change the one they are called on.
    type.Constructor<>()
        .Constructor<Vector4, Vector4, Vector4, Vector4>()
        .Property("identity", &Matrix4x4::Identity, Scripted)
        .Property("zero", &Matrix4x4::Zero, Scripted)
        .Property("inverse", &Matrix4x4::Inverse, Scripted)
        .Property("transpose", &Matrix4x4::Transpose, Scripted)
        .Property("determinant", &Matrix4x4::Determinant, Scripted)
        .Property("isIdentity", &Matrix4x4::IsIdentity, Scripted)
        .Property("position", &Matrix4x4::Position, Scripted)
        .Property("rotation", &Matrix4x4::Rotation, Scripted)
        .Property("lossyScale", &Matrix4x4::LossyScale, Scripted)
        .Method("TRS", &Matrix4x4::TRS, Scripted)
        .Method("Translate", &Matrix4x4::Translate, Scripted)
        .Method("Rotate", &Matrix4x4::Rotate, Scripted)
        .Method("Scale", &Matrix4x4::Scale, Scripted)
        .Method("LookAt", &Matrix4x4::LookAt, Scripted)
        .Method("Perspective", &Matrix4x4::Perspective, Scripted)
        .Method("Ortho", &Matrix4x4::Ortho, Scripted)
        .Method("Multiply", Overload<const Matrix4x4&>(&Matrix4x4::operator*), Scripted)
        .Method("Multiply", Overload<const Vector4&>(&Matrix4x4::operator*), Scripted)
        .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint, Scripted)
        .Method("MultiplyPoint3x4", &Matrix4x4::MultiplyPoint3x4, Scripted)
        .Method("MultiplyVector", &Matrix4x4::MultiplyVector, Scripted)
        .Extension(
            "GetRow", +[](const Matrix4x4& m, int i) { return m.GetRow(CheckedLine(i)); }, Scripted)
        .Extension(
            "GetColumn", +[](const Matrix4x4& m, int i) { return m.GetColumn(CheckedLine(i)); }, Scripted)
        .Extension(
            "SetRow", +[](Matrix4x4& m, int i, Vector4 v) { m.SetRow(CheckedLine(i), v); }, Scripted)
        .Extension("SetColumn", +[](Matrix4x4& m, int i, Vector4 v) { m.SetColumn(CheckedLine(i), v); }, Scripted);
}

// Three constructors are told apart by their parameter types alone: a vector and a number, two
// vectors, or three vectors. Whichever is used, only normal and distance are saved. `flipped` is a
// property without a setter.
void DescribeRecord(ClassBuilder<Plane>& type) {
    type.Constructor<Vector3, float>()
        .Constructor<Vector3, Vector3>()
        .Constructor<Vector3, Vector3, Vector3>()
        .Field("normal", &Plane::normal, kData)
        .Field("distance", &Plane::distance, kData)
        .Property("flipped", &Plane::Flipped, Scripted)
        .Method("GetDistanceToPoint", &Plane::GetDistanceToPoint, Scripted)
        .Method("GetSide", &Plane::GetSide, Scripted)
        .Method("ClosestPointOnPlane", &Plane::ClosestPointOnPlane, Scripted)
        .Method("Raycast", &Plane::Raycast, Scripted);
}

// The origin is a plain field, but setting the direction builds a new Ray from the old origin and
// the new direction. Whatever the constructor does to a direction thus also happens to one that is
// set later or loaded. A plain field would bypass it.
void DescribeRecord(ClassBuilder<Ray>& type) {
    type.Constructor<Vector3, Vector3>()
        .Field("origin", &Ray::origin, kData)
        .ExtensionProperty(
            "direction", +[](const Ray& ray) { return ray.direction; },
            +[](Ray& ray, const Vector3& direction) { ray = Ray(ray.origin, direction); }, kData)
        .Method("GetPoint", &Ray::GetPoint, Scripted);
}

// Position and size are saved as four floats. The edges, corners and centre can be set as well,
// but they act on those same four numbers and are therefore Scripted alone.
void DescribeRecord(ClassBuilder<Rect>& type) {
    type.Constructor<>()
        .Constructor<Vector2, Vector2>()
        .Constructor<float, float, float, float>()
        .Field("x", &Rect::x, kData)
        .Field("y", &Rect::y, kData)
        .Field("width", &Rect::width, kData)
        .Field("height", &Rect::height, kData)
        .Property("xMin", &Rect::XMin, &Rect::SetXMin, Scripted)
        .Property("yMin", &Rect::YMin, &Rect::SetYMin, Scripted)
        .Property("xMax", &Rect::XMax, &Rect::SetXMax, Scripted)
        .Property("yMax", &Rect::YMax, &Rect::SetYMax, Scripted)
        .Property("min", &Rect::Min, &Rect::SetMin, Scripted)
        .Property("max", &Rect::Max, &Rect::SetMax, Scripted)
        .Property("position", &Rect::Position, &Rect::SetPosition, Scripted)
        .Property("size", &Rect::Size, &Rect::SetSize, Scripted)
        .Property("center", &Rect::Center, &Rect::SetCenter, Scripted)
        .Property("zero", &Rect::Zero, Scripted)
        .Method("Contains", &Rect::Contains, Scripted)
        .Method("Overlaps", &Rect::Overlaps, Scripted)
        .Method("MinMaxRect", &Rect::MinMaxRect, Scripted)
        .Method("NormalizedToPoint", &Rect::NormalizedToPoint, Scripted)
        .Method("PointToNormalized", &Rect::PointToNormalized, Scripted);
}

// The four whole numbers are the state. `horizontal` and `vertical` have no setter, so a script
// has to change the sides themselves.
void DescribeRecord(ClassBuilder<RectOffset>& type) {
    type.Constructor<>()
        .Constructor<int, int, int, int>()
        .Field("left", &RectOffset::left, kData)
        .Field("right", &RectOffset::right, kData)
        .Field("top", &RectOffset::top, kData)
        .Field("bottom", &RectOffset::bottom, kData)
        .Property("horizontal", &RectOffset::Horizontal, Scripted)
        .Property("vertical", &RectOffset::Vertical, Scripted);
}

// Scripts get the constructor and the two components, with no methods or derived properties. Both
// components are saved.
void DescribeRecord(ClassBuilder<Vector2Int>& type) {
    type.Constructor<int, int>().Field("x", &Vector2Int::x, kData).Field("y", &Vector2Int::y, kData);
}

// As for Vector2Int, with a third component.
void DescribeRecord(ClassBuilder<Vector3Int>& type) {
    type.Constructor<int, int, int>()
        .Field("x", &Vector3Int::x, kData)
        .Field("y", &Vector3Int::y, kData)
        .Field("z", &Vector3Int::z, kData);
}

// Describing a type does not register it: a DescribeRecord added above has no effect here until
// its type is also put in one of these lists. The three helper structs live in the unnamed
// namespace, so no other source file can name them and they have to be registered in this one.
void RegisterMathTypes() {
    // The enums come ahead of the records with mode fields, which are AnimationCurve, Keyframe and
    // Gradient.
    BRASK_ENUM(WrapMode, Default, Once, Loop, PingPong, ClampForever);
    BRASK_ENUM(WeightedMode, None, In, Out, Both);
    BRASK_ENUM(GradientMode, Blend, Fixed);
    Register<Vector2Int, Vector3Int, Matrix4x4, Rect, RectOffset, Bounds, Ray, Plane>();
    // The key types stand before the curve and the gradient that are made of them.
    Register<Keyframe, AnimationCurve, GradientColorKey, GradientAlphaKey, Gradient>();
    Register<ScriptMathf, ScriptRandom, ColorUtility>();
}

}  // namespace engine
