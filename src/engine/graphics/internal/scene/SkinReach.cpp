/*
 * Turns a set of bone boxes into one loose box by adding up link lengths instead of multiplying
 * matrices. Build and BuildAround reduce each box to a single distance from its bone, and Chain
 * stores the links from the ancestor down to those bones in m_links, parents before children.
 * Measure then walks that list once, each link extending its parent's result in m_spans. An empty
 * m_links means there is nothing to measure, which is what a Build that gives up leaves behind.
 */
#include "engine/graphics/internal/scene/SkinReach.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

/// The length of the upper left 3x3 of a matrix, which no vector is stretched by more than.
float Stretch(const Matrix4x4& matrix) {
    float sum = 0;
    for (int column = 0; column < 3; ++column) {
        sum += matrix.GetColumn(column).XYZ().SqrMagnitude();
    }
    return std::sqrt(sum);
}

/// How far from the bone the box moved by its bind pose reaches, corners of its own axis-aligned box included.
float BoxReach(const Matrix4x4& bindPose, const Bounds& box) {
    // The centre's distance plus the stretched half diagonal bounds every corner. The bound is
    // loose: under the identity, a box at the origin with extents (1, 1, 1) gets 0 + 1.73 * 1.73 =
    // 3, though its corners lie only 1.73 away.
    return bindPose.MultiplyPoint3x4(box.center).Magnitude() + Stretch(bindPose) * box.extents.Magnitude();
}

float LargestAbs(const Vector3& vector) {
    return std::max({std::abs(vector.x), std::abs(vector.y), std::abs(vector.z)});
}

int Depth(const Transform* transform) {
    int depth = 0;
    for (; transform; transform = transform->Parent()) {
        ++depth;
    }
    return depth;
}

// Levels both to the same depth, then climbs in step. Transforms of separate hierarchies run out
// of parents at the same step, so the result is then null.
Transform* CommonAncestor(Transform* a, Transform* b) {
    int depthA = Depth(a);
    int depthB = Depth(b);
    for (; depthA > depthB; --depthA) {
        a = a->Parent();
    }
    for (; depthB > depthA; --depthB) {
        b = b->Parent();
    }
    while (a != b) {
        a = a->Parent();
        b = b->Parent();
    }
    return a;
}

}  // namespace

void SkinReach::Build(std::span<const Handle<Transform>> bones, const MeshData& mesh,
                      std::span<const std::optional<Bounds>> reach) {
    m_links.clear();
    std::vector<std::pair<Transform*, float>> moving;
    for (size_t bone = 0; bone < reach.size() && bone < mesh.bindPoses.size(); ++bone) {
        if (!reach[bone]) {
            continue;
        }
        // A box without this bone could be too small, so the whole build is given up and m_links
        // stays empty.
        if (bone >= bones.size() || !bones[bone]) {
            return;
        }
        moving.emplace_back(bones[bone].Get(), BoxReach(mesh.bindPoses[bone], *reach[bone]));
    }
    if (moving.empty()) {
        return;
    }
    Transform* ancestor = moving.front().first;
    for (const auto& [bone, boneReach] : moving) {
        if (!(ancestor = CommonAncestor(ancestor, bone))) {
            return;
        }
    }
    Chain(*ancestor, moving);
}

void SkinReach::BuildAround(Transform& transform, const Bounds& box) {
    m_links.clear();
    const std::pair<Transform*, float> moving[] = {{&transform, BoxReach(Matrix4x4::Identity(), box)}};
    Chain(*transform.Root(), moving);
}

void SkinReach::Chain(Transform& ancestor, std::span<const std::pair<Transform*, float>> moving) {
    std::unordered_map<Transform*, int> places = {{&ancestor, 0}};
    m_links.push_back({.transform = &ancestor});
    std::vector<Transform*> path;
    for (const auto& [bone, boneReach] : moving) {
        path.clear();
        // Ends at the ancestor at the latest, which is in places from the start, so the bone has
        // to be the ancestor or lie below it. Links shared with an earlier bone are not added
        // again.
        for (Transform* link = bone; !places.contains(link); link = link->Parent()) {
            path.push_back(link);
        }
        // The path runs upwards from the bone, so it is stored backwards: each parent must have
        // its place before its child looks it up.
        for (auto link = path.rbegin(); link != path.rend(); ++link) {
            places.emplace(*link, static_cast<int>(m_links.size()));
            m_links.push_back({.transform = *link, .parent = places.at((*link)->Parent().Get())});
        }
        float& linkReach = m_links[places.at(bone)].reach;
        linkReach = std::max(linkReach, boneReach);
    }
}

bool SkinReach::IsIntact() const {
    // The ancestor at place 0 is not checked, because Measure follows its parents afresh. An empty
    // list counts as intact.
    for (size_t place = 1; place < m_links.size(); ++place) {
        const Link& link = m_links[place];
        if (!link.transform || link.transform->Parent() != m_links[link.parent].transform) {
            return false;
        }
    }
    return true;
}

std::optional<Bounds> SkinReach::Measure() const {
    const Transform* ancestor = m_links.empty() ? nullptr : m_links.front().transform.Get();
    if (!ancestor) {
        return std::nullopt;
    }
    m_spans.resize(m_links.size());
    float farthest = 0;
    for (size_t place = 0; place < m_links.size(); ++place) {
        const Link& link = m_links[place];
        Span& span = m_spans[place];
        if (place > 0) {
            const Transform* transform = link.transform.Get();
            if (!transform) {
                return std::nullopt;
            }
            const Span& parent = m_spans[link.parent];
            // With a parent length of 2 and scale of 2, a link 3 away and scaled by 0.5 gets
            // length 2 + 2 * 3 = 8 and scale 1; a box reach of 4 then makes 8 + 1 * 4 = 12. Place
            // 0 is never written and keeps length 0 and scale 1.
            span.length = parent.length + parent.scale * transform->LocalPosition().Magnitude();
            span.scale = parent.scale * LargestAbs(transform->LocalScale());
        }
        // So written that a value that is not a number is kept, and refused below.
        if (const float reach = span.length + span.scale * link.reach; link.reach >= 0 && !(reach <= farthest)) {
            farthest = reach;
        }
    }
    // The ancestor's own turns keep lengths, so its world matrix stretches them by no more than its scales do.
    float stretch = 1;
    for (const Transform* above = ancestor; above; above = above->Parent()) {
        stretch *= LargestAbs(above->LocalScale());
    }
    // The last factor is for rounding.
    const float half = stretch * farthest * 1.001f;
    const Vector3 center = ancestor->LocalToWorldMatrix().Position();
    if (!std::isfinite(half) || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        return std::nullopt;
    }
    return Bounds(center, Vector3::One() * (2 * half));
}

}  // namespace engine
