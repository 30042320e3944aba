#pragma once

#include "engine/math/Rect.h"
#include "engine/object/Handle.h"

#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class SoftMask;
class Transform;

/// The hierarchy below a sorting canvas, flattened into the order of drawing. Groups, clips and soft masks come after
/// those around them, and the first of each list stands for none.
struct CanvasContent {
    /// What holds for the graphics at one place in the hierarchy, as indices into the lists.
    struct Scope {
        int group = 0;
        int clip = 0;
        int softMask = 0;
        int stencilDepth = 0;  ///< The number of stencil masks around.
    };

    struct Member {
        Handle<Graphic> graphic;
        Handle<Canvas> canvas;  ///< The nearest.
        int group = 0;
    };

    enum class Role { Draw, OpenMask, CloseMask };

    /// One drawing of a member's mesh.
    struct Step {
        int member = 0;
        Role role = Role::Draw;
        Scope scope;
    };

    struct Group {
        Handle<CanvasGroup> group;
        int outer = 0;
        float alpha = 1;  ///< With that of the outer groups.
    };

    struct Clip {
        Handle<RectMask2D> mask;
        int outer = 0;
        Rect area;  ///< In the canvas, within the outer clips.
    };

    struct SoftClip {
        Handle<SoftMask> mask;
        int outer = 0;
        int member = 0;
    };

    /// Replaces everything. The alphas and areas are left to be worked out.
    void Collect(Canvas& canvas);
    /// Whether graphics have changed places below a plain transform, which does not report that.
    bool WasReorderedSilently() const;

    std::vector<Member> members;
    std::vector<Step> steps;
    std::vector<Group> groups;
    std::vector<Clip> clips;
    std::vector<SoftClip> softMasks;

private:
    struct Place {
        Handle<Transform> transform;
        int siblingIndex = 0;
    };

    void CollectObject(const Transform& transform, Canvas* canvas, Scope scope);
    void CollectChildren(const Transform& transform, Canvas* canvas, Scope scope);
    void CollectGraphic(Graphic& graphic, Canvas* canvas, Scope scope);

    std::vector<Place> m_unreportedPlaces;
};

}  // namespace engine
