#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

template <class T>
class ClassBuilder;

class AnimationCurve;
class Gradient;
struct Bounds;
struct GradientAlphaKey;
struct GradientColorKey;
struct Keyframe;
struct Matrix4x4;
struct Plane;
struct Ray;
struct Rect;
struct RectOffset;
struct Vector2Int;
struct Vector3Int;

// Vectors, quaternions and colours are kinds of their own. The other math values are records, described here.
void DescribeRecord(ClassBuilder<AnimationCurve>& type);
void DescribeRecord(ClassBuilder<Bounds>& type);
void DescribeRecord(ClassBuilder<Gradient>& type);
void DescribeRecord(ClassBuilder<GradientAlphaKey>& type);
void DescribeRecord(ClassBuilder<GradientColorKey>& type);
void DescribeRecord(ClassBuilder<Keyframe>& type);
void DescribeRecord(ClassBuilder<Matrix4x4>& type);
void DescribeRecord(ClassBuilder<Plane>& type);
void DescribeRecord(ClassBuilder<Ray>& type);
void DescribeRecord(ClassBuilder<Rect>& type);
void DescribeRecord(ClassBuilder<RectOffset>& type);
void DescribeRecord(ClassBuilder<Vector2Int>& type);
void DescribeRecord(ClassBuilder<Vector3Int>& type);

/// For this folder's `RegisterTypes`.
void RegisterMathTypes();

}  // namespace engine
