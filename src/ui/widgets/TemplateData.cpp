/*
 * Describes plain data carriers to the engine; two expose lists of numbers, while the other two
 * register no members at all.
 */
#include "ui/widgets/TemplateData.h"

using namespace engine;

void UIParameter::Describe(ClassBuilder<UIParameter>& type) {
    type.Field("parameters", &UIParameter::parameters, Saved | Scripted);
}

void UITemplate::Describe(ClassBuilder<UITemplate>&) {}

void UITemplateID::Describe(ClassBuilder<UITemplateID>& type) {
    type.Field("m_guids", &UITemplateID::m_guids, Saved);
}

void MultipleArrow::Describe(ClassBuilder<MultipleArrow>&) {}
