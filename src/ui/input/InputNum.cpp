/*
 * Turns the length of an input into a counter such as "12/60". Waking sets the maximum and finds
 * the text that each change then rewrites.
 */
#include "ui/input/InputNum.h"

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/canvas/graphics/TextGraphic.h"

using namespace engine;

void InputNum::OnStrinChanged(std::string_view Value) {
    if (!inputNum) {
        return;
    }
    const int length = Text::Length(Value);
    inputNum->SetEnabled(length > 0);
    // With a maximum of 60, a length of 60 still shows plainly and 61 is the first to be coloured.
    if (length > 0) {
        inputNum->SetText(Format(length > MaxNum ? "<color=#ec7171>{0}</color>/{1}" : "{0}/{1}", length, MaxNum));
    }
}

void InputNum::Awake() {
    MaxNum = kDefaultMax;
    inputNum = GetComponent<TextGraphic>();
}

void InputNum::Describe(ClassBuilder<InputNum>& type) {
    type.Field("MaxNum", &InputNum::MaxNum, Saved | Scripted)
        .Method("OnStrinChanged", &InputNum::OnStrinChanged, Scripted);
}
