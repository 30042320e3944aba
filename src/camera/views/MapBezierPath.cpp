/*
 * Checks the references and the number of points, gathers the points' local positions, and only
 * then clears the parent and fills it with copies placed by Bezier. A check that fails is logged
 * and leaves the earlier copies standing.
 */
#include "camera/views/MapBezierPath.h"

#include "core/EngineExtends.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/scene/Instantiate.h"

using namespace engine;

// The weights add up to 1 for each `t`. With three points and `t` at 0.5 they are 0.25, 0.5 and
// 0.25, so the middle point pulls the curve without lying on it.
Vector3 MapBezierPath::Bezier(const std::vector<Vector3>& points, float t) {
    const float u = 1 - t;
    switch (points.size()) {
        case 2:
            return points[0] * u + points[1] * t;
        case 3:
            return points[0] * (u * u) + points[1] * (2 * u * t) + points[2] * (t * t);
        case 4:
            return points[0] * (u * u * u) + points[1] * (3 * u * u * t) + points[2] * (3 * u * t * t) +
                   points[3] * (t * t * t);
        default:
            throw Error("A curve takes 2, 3 or 4 points, not {}.", points.size());
    }
}

void MapBezierPath::Draw() {
    if (!cloneTrans) {
        Log::Error("cloneTrans is null");
        return;
    }
    if (!parentTrans) {
        Log::Error("parentTrans is null");
        return;
    }
    if (parentTrans == GetTransform()) {
        Log::Error("parentTrans 不能为自身");
        return;
    }
    if (pointList.size() < 2 || pointList.size() > 4) {
        Log::Error("pointList 的数量只能为2，3，4");
        return;
    }
    // The positions are copied before the clearing, since the points may be children of the parent
    // themselves.
    std::vector<Vector3> points;
    for (const Handle<Transform>& point : pointList) {
        if (!point) {
            Log::Error("pointList holds a point that is gone");
            return;
        }
        points.push_back(point->LocalPosition());
    }
    EngineExtends::ImmediateClear(*parentTrans);
    for (int index = 0; index < count; ++index) {
        const Handle<GameObject> copy = Instantiate(cloneTrans->GetGameObject());
        copy->GetTransform()->SetParent(parentTrans, false);
        // Set after parenting, so the position counts in the parent's space. A `count` of 4 gives
        // `t` 0, 0.25, 0.5 and 0.75; a `count` of 0 just clears.
        copy->GetTransform()->SetLocalPosition(Bezier(points, static_cast<float>(index) / static_cast<float>(count)));
    }
}

void MapBezierPath::Describe(ClassBuilder<MapBezierPath>& type) {
    type.Field("cloneTrans", &MapBezierPath::cloneTrans, Saved)
        .Field("parentTrans", &MapBezierPath::parentTrans, Saved)
        .Field("pointList", &MapBezierPath::pointList, Saved)
        .Field("count", &MapBezierPath::count, Saved)
        .Method("Excute", &MapBezierPath::Excute, Scripted);
}
