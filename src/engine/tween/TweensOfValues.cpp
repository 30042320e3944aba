/*
 * Builds the tweens of plain values, canvas objects and text. `DelegateTween` serves `To` and
 * `Between` by calling the caller's own functions, and the canvas tweens hand accessors to
 * `TweenProperty`. In both, the start is read when the tween begins, not when it is made.
 */
#include <algorithm>

#include "engine/base/Text.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/tween/internal/PropertyTween.h"

namespace engine {
namespace {

template <class T>
class DelegateTween final : public Tween {
public:
    DelegateTween(Delegate<T()> get, Action<T> set, T end, float duration, Handle<Object> subject)
        : Tween(duration, subject), m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}

private:
    void Begin() override {
        // Asked once only; later changes to the value behind `get` do not bend the course.
        m_start = m_get();
        // A relative end is an amount, so from 3 with an end of 2 the tween goes to 5.
        m_end = IsRelative() ? m_start + m_end : m_end;
    }

    // Both ends are weighted, so that fraction 1 gives the end itself without a rounding error.
    // The fraction is not clamped: from 0 to 10, an ease that reaches 1.1 sets 11.
    void Apply(float fraction) override { m_set(m_start * (1 - fraction) + m_end * fraction); }

    // Drops the delegates, and with them whatever they captured, even if someone still holds the
    // tween.
    void Release() override {
        m_get = nullptr;
        m_set = nullptr;
    }

    Delegate<T()> m_get;
    Action<T> m_set;
    T m_start{};
    T m_end;
};

}  // namespace

template <class T>
TweenPtr Tweens::To(std::type_identity_t<Delegate<T()>> get, std::type_identity_t<Action<T>> set, T end, float duration,
                    Handle<Object> subject) {
    return Start<DelegateTween<T>>(std::move(get), std::move(set), end, duration, subject);
}

template <class T>
TweenPtr Tweens::Between(T start, T end, float duration, std::type_identity_t<Action<T>> set) {
    // `T` is named because a lambda cannot tell it. Without a subject, nothing but the tween's own
    // course or a caller ends it.
    return To<T>([start] { return start; }, std::move(set), end, duration);
}

// The templates are defined in this source file, so other files can link only to the types listed
// here; a new type needs a line for `To` and one for `Between`.
template TweenPtr Tweens::To(Delegate<float()>, Action<float>, float, float, Handle<Object>);
template TweenPtr Tweens::To(Delegate<Vector2()>, Action<Vector2>, Vector2, float, Handle<Object>);
template TweenPtr Tweens::To(Delegate<Vector3()>, Action<Vector3>, Vector3, float, Handle<Object>);
template TweenPtr Tweens::To(Delegate<Color()>, Action<Color>, Color, float, Handle<Object>);
template TweenPtr Tweens::Between(float, float, float, Action<float>);
template TweenPtr Tweens::Between(Vector2, Vector2, float, Action<Vector2>);
template TweenPtr Tweens::Between(Vector3, Vector3, float, Action<Vector3>);
template TweenPtr Tweens::Between(Color, Color, float, Action<Color>);

TweenPtr Tweens::AnchorMove(RectTransform& rect, Vector2 end, float duration, bool snap) {
    return TweenProperty(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end, duration,
                         snap);
}

TweenPtr Tweens::Resize(RectTransform& rect, Vector2 sizeDelta, float duration, bool snap) {
    return TweenProperty(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, sizeDelta, duration, snap);
}

TweenPtr Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return TweenProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

TweenPtr Tweens::Fade(Graphic& graphic, float alpha, float duration) {
    const auto get = [](const Graphic& faded) { return faded.GetColor().a; };
    // Takes the colour anew at each step and replaces its alpha alone, so red, green and blue can
    // change meanwhile.
    const auto set = [](Graphic& faded, float value) { faded.SetColor(faded.GetColor().WithAlpha(value)); };
    return TweenProperty(graphic, get, set, alpha, duration);
}

TweenPtr Tweens::Tint(Graphic& graphic, const Color& end, float duration) {
    // Blends the alpha too, and so competes with a `Fade` on the same graphic.
    return TweenProperty(graphic, &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

TweenPtr Tweens::Fill(Image& image, float amount, float duration) {
    return TweenProperty(image, &Image::FillAmount, &Image::SetFillAmount, amount, duration);
}

TweenPtr Tweens::TypeOut(TextGraphic& label, std::string text, float duration) {
    // Typing starts from nothing, whatever the label shows.
    const auto get = [](const TextGraphic&) { return 0.0f; };
    // Works on UTF-32 so that a cut never falls inside a character's bytes. Ten characters at 0.34
    // show three. The clamp matters below 0 as well: a negative count would become a huge length
    // and show the whole text.
    const auto set = [characters = Text::ToUtf32(text)](TextGraphic& typed, float fraction) {
        const int count = Mathf::RoundToInt(Mathf::Clamp01(fraction) * static_cast<float>(characters.size()));
        typed.SetText(Text::FromUtf32(std::u32string_view(characters).substr(0, count)));
    };
    return TweenProperty(label, get, set, 1.0f, duration);
}

}  // namespace engine
