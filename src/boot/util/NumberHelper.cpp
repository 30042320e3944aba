/*
 * Publishes the header's six bit operations to scripts; the shifts hand back a double, though they
 * work on 32-bit integers.
 */
#include "boot/util/NumberHelper.h"

using engine::Scripted;

void NumberHelper::Describe(engine::ClassBuilder<NumberHelper>& type) {
    type.Method("BitAnd", &BitAnd, Scripted)
        .Method("BitOr", &BitOr, Scripted)
        .Method("BitXor", &BitXor, Scripted)
        .Method("BitNot", &BitNot, Scripted)
        .Method("BitRShift", &BitRShift, Scripted)
        .Method("BitLShift", &BitLShift, Scripted);
}
