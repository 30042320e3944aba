/*
 * Holds two text effects driven by frame time. `TypewriterEffect` shows one line a character at a
 * time: `StartEffect` resets the count, `Update` lengthens the shown part, and `Finish` writes the
 * full line and stops. `MultipleTextFadeIn` keeps a pool of rows cloned from its first child:
 * `StartFadeIn` fills them while transparent, and `Update` starts their fades one after another.
 * `Awake` has to run first in both, since it finds the label or the template.
 */
#include "cutscene/clips/TypewriterEffect.h"

#include "engine/base/Text.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenAnimation.h"

using namespace engine;

void TypewriterEffect::Awake() {
    m_timer = 0;
    m_isActive = true;
    m_myText = GetComponent<TextGraphic>();
    if (m_myText) {
        m_myText->SetText("");
    }
}

void TypewriterEffect::StartEffect(std::string str) {
    // A line that interrupts another starts from nothing, not where the other stopped.
    m_timer = 0;
    m_currentPos = 0;
    m_isActive = true;
    m_words = std::move(str);
    if (m_myText) {
        m_myText->SetText("");
    }
}

void TypewriterEffect::Update() {
    if (!m_isActive) {
        return;
    }
    m_timer += Time::DeltaTime();
    // Used as the seconds between two characters: 0.2 shows about five a second. As the timer goes
    // back to 0 and not to the remainder, one update adds at most one character.
    if (m_timer < charsPerSecond) {
        return;
    }
    m_timer = 0;
    ++m_currentPos;
    const int length = Text::Length(m_words);
    // Covers an empty line: the count is 1 and the length 0, so it finishes on the first step.
    if (m_currentPos < 0 || m_currentPos > length) {
        Finish();
        return;
    }
    if (m_myText) {
        m_myText->SetText(Text::Substring(m_words, 0, m_currentPos));
    }
    // For "abc" the steps show "a", "ab", "abc", and the third also finishes, with no extra wait.
    if (m_currentPos >= length) {
        Finish();
    }
}

void TypewriterEffect::Finish() {
    m_isActive = false;
    m_timer = 0;
    m_currentPos = 0;
    if (m_myText) {
        m_myText->SetText(m_words);
    }
}

void MultipleTextFadeIn::Awake() {
    if (GetTransform()->ChildCount() == 0) {
        return;
    }
    _templateTrans = GetTransform()->GetChild(0);
    _parentTrans = _templateTrans->Parent();
    // The template doubles as row 0, so clones are needed from the second string on.
    _transList = {_templateTrans};
}

void MultipleTextFadeIn::StartFadeIn(const std::vector<std::string>& strList, const std::vector<Vector2>& posList,
                                     float interval, float fadeInTime) {
    if (strList.empty() || !_templateTrans) {
        return;
    }
    _maxIndex = static_cast<int>(strList.size());
    _interval = interval;
    _fadeInTime = fadeInTime;
    // Includes rows left from a longer earlier list: they are made transparent, and `Update` does
    // not fade them in, as it stops at `_maxIndex`.
    const size_t rows = std::max(strList.size(), _transList.size());
    std::string text;
    Vector2 position;
    for (size_t row = 0; row < rows; ++row) {
        if (row >= _transList.size()) {
            _transList.push_back(Instantiate(_templateTrans, _parentTrans));
        }
        const Handle<Transform> trans = _transList[row];
        if (!trans) {
            continue;
        }
        if (const Handle<TextGraphic> label = trans->GetComponent<TextGraphic>()) {
            label->SetColor(Color(1, 1, 1, 0));
            if (row < strList.size()) {
                text = strList[row];
                position = row < posList.size() ? posList[row] : Vector2();
            }
            label->SetText(text);
            if (RectTransform* rect = trans->As<RectTransform>()) {
                rect->SetAnchoredPosition(position);
            }
        }
        if (const Handle<TweenAnimation> fade = trans->GetComponent<TweenAnimation>()) {
            fade->settings.duration = fadeInTime;
        }
    }
    // At 0 the first row starts on the next update; with an interval of 0.5 s the second follows
    // about 0.5 s later.
    _curTime = 0;
    _curIndex = 1;
    _bUpdate = true;
}

void MultipleTextFadeIn::Update() {
    if (!_bUpdate) {
        return;
    }
    _curTime -= Time::DeltaTime();
    if (_curTime > 0) {
        return;
    }
    const size_t row = static_cast<size_t>(_curIndex - 1);
    if (row < _transList.size() && _transList[row]) {
        if (const Handle<TweenAnimation> fade = _transList[row]->GetComponent<TweenAnimation>()) {
            // Rebuilt before the restart, because `StartFadeIn` may have changed the duration in
            // the settings since the tween was made.
            fade->RecreateTween();
            fade->RestartOwn();
        }
    }
    _curTime = _interval;
    ++_curIndex;
    // The index counts from 1: with three strings it reaches 4 after the third row and the updates
    // stop.
    if (_curIndex > _maxIndex) {
        _bUpdate = false;
    }
}

void TypewriterEffect::Describe(ClassBuilder<TypewriterEffect>& type) {
    using Self = TypewriterEffect;
    type.Field("charsPerSecond", &Self::charsPerSecond, Saved | Scripted)
        .Method("StartEffect", &Self::StartEffect, Scripted);
}

void MultipleTextFadeIn::Describe(ClassBuilder<MultipleTextFadeIn>& type) {
    using Self = MultipleTextFadeIn;
    type.Method("StartFadeIn", &Self::StartFadeIn, Scripted).Method("End", &Self::End, Scripted);
}
