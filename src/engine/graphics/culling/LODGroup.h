#pragma once

#include "engine/graphics/Renderer.h"

#include <vector>

namespace engine {

/// One level of a `LODGroup`: shown while the group fills at least this share of the view's height.
struct LOD {
    BRASK_RECORD(LOD)

    float screenRelativeTransitionHeight = 0;
    std::vector<Handle<Renderer>> renderers;
};

/// Shows one level of detail of an object at a time, by how much of the main camera's view height the object fills:
/// its `size`, on the largest axis of its scale, against the view's height at its reference point, times
/// `QualitySettings.lodBias`. The levels run from the most detailed, with falling transition heights; below the last
/// one nothing is shown. The choice is made once a frame, before drawing, and hides renderers from every camera
/// without touching their enabled flags. A disabled group hides nothing.
class LODGroup : public Component {
    BRASK_CLASS(LODGroup, Component)

public:
    const std::vector<LOD>& GetLODs() const { return m_lods; }
    /// Throws where a transition height is not below the one before it or lies outside 0 to 1.
    void SetLODs(const std::vector<LOD>& lods);
    int LodCount() const { return static_cast<int>(m_lods.size()); }

    /// In the object's own space.
    float Size() const { return m_size; }
    void SetSize(float size) { m_size = size; }
    const Vector3& LocalReferencePoint() const { return m_localReferencePoint; }
    void SetLocalReferencePoint(const Vector3& point) { m_localReferencePoint = point; }

    /// Keeps one level whatever the distance; a negative index hands the choice back.
    void ForceLOD(int index);
    /// The level chosen when the last frame was drawn; -1 when nothing was shown, or no choice was made yet.
    int CurrentLOD() const { return m_current < 0 ? -1 : m_current; }

    /// The share of `camera`'s view height that the group fills, before the bias.
    float RelativeHeight(const Camera& camera) const;

    /// For the frame rendering, before any camera draws.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Every level shows, as before the first choice.
    static constexpr int kUndecided = -2;

    static void SetCulled(Renderer& renderer, bool culled);
    void Choose(const Camera* camera);
    /// -1 shows nothing.
    void Show(int level);

    std::vector<LOD> m_lods;
    float m_size = 1;
    Vector3 m_localReferencePoint;
    int m_forced = -1;
    int m_current = -1;
    int m_place = -1;  ///< In the list of enabled groups.
};

}  // namespace engine
