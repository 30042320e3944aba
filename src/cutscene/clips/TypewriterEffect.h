#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class TextGraphic;
}

/// Reveals the text beside it one character at a time, at most one a frame.
class TypewriterEffect : public engine::Behaviour {
    BRASK_CLASS(TypewriterEffect, engine::Behaviour)

public:
    /// Starts from the first character, also when a line is still being revealed.
    void StartEffect(std::string str);

    float charsPerSecond = 0.2f;  ///< Seconds between two characters, whatever the name says.

protected:
    void Awake() override;
    void Update() override;

private:
    void Finish();

    std::string m_words;
    bool m_isActive = false;
    float m_timer = 0;
    engine::Handle<engine::TextGraphic> m_myText;
    int m_currentPos = 0;  ///< Characters shown, in UTF-16 units.
};

/// Fades rows of text in one after another; each row's own tween does the fading. Rows are copies of the first
/// child, made as needed and kept.
class MultipleTextFadeIn : public engine::Behaviour {
    BRASK_CLASS(MultipleTextFadeIn, engine::Behaviour)

public:
    void StartFadeIn(const std::vector<std::string>& strList, const std::vector<engine::Vector2>& posList,
                     float interval, float fadeInTime);
    void End() { _bUpdate = false; }

    std::vector<engine::Handle<engine::Transform>> _transList;
    float _interval = 0;
    float _fadeInTime = 0;
    engine::Handle<engine::Transform> _templateTrans;
    engine::Handle<engine::Transform> _parentTrans;
    int _curIndex = 1;
    int _maxIndex = 0;
    float _curTime = 0;
    bool _bUpdate = false;

protected:
    void Awake() override;
    void Update() override;
};
