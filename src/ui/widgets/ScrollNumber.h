#pragma once

#include "engine/canvas/graphics/TextGraphic.h"

/// One digit of an odometer. At a fractional value the digit slides up and the next one follows from below, both cut
/// to the line.
class ScrollNumber : public engine::TextGraphic {
    BRASK_CLASS(ScrollNumber, engine::TextGraphic)

public:
    /// Only the remainder by 10 is kept.
    float Value() const { return m_value; }
    void SetValue(float value);

protected:
    void OnEnable() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    void Refresh();
    /// `roll` is the share of a line by which the digit has risen; below 0 it has yet to rise.
    void AddDigit(engine::VertexHelper& mesh, std::string_view digit, float roll);

    float m_value = 0;
    float m_fractionalPart = 0;
    std::string m_upStr;
    std::string m_downStr;
};
