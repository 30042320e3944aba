#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

#include <vector>

namespace engine {

/// Draws a ribbon through points, turned to face the camera. Width, colour and u run from its start to its end.
class LineRenderer : public Renderer {
    BRASK_CLASS(LineRenderer, Renderer)

public:
    const std::vector<Vector3>& Positions() const { return m_positions; }
    void SetPositions(const std::vector<Vector3>& positions);
    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    void SetPositionCount(int count);
    // Both throw for an index out of range.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);

    bool UseWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool use);
    /// Joins the last point to the first.
    void SetLoop(bool loop) { m_loop = loop; }

    // Widths are in world units.
    float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float width);
    float EndWidth() const { return m_endWidth; }
    void SetEndWidth(float width);
    /// In sRGB.
    void SetStartColor(const Color& color) { m_startColor = color; }
    void SetEndColor(const Color& color) { m_endColor = color; }

    void CollectDraws(const Camera& camera, DrawCalls& draws) override;

protected:
    void OnDestroy() override;
    Bounds MeasureBounds() override;

private:
    size_t CheckedIndex(int index) const;
    Vector3 WorldPoint(size_t index) const;
    void BuildRibbon(const Camera& camera);

    std::vector<Vector3> m_positions = {Vector3::Zero(), Vector3::Forward()};
    bool m_useWorldSpace = true;
    bool m_loop = false;
    float m_startWidth = 1;
    float m_endWidth = 1;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    Handle<Mesh> m_ribbon;
};

}  // namespace engine
