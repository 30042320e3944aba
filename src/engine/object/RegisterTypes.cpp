/*
 * Registers `Object` and `DateTime` itself, then hands the math types to `RegisterMathTypes`.
 */
#include "engine/object/RegisterTypes.h"

#include "engine/object/DateTimeType.h"
#include "engine/object/MathTypes.h"
#include "engine/object/Object.h"

void brask::object::RegisterTypes() {
    engine::Register<engine::Object, engine::DateTime>();
    engine::RegisterMathTypes();
}
