#pragma once

#include <cstdint>

namespace engine {

class Class;
class Object;

/// For walks over every object that must be quick: slots 1 to `ObjectSlotCount() - 1` hold them all, in no order, and
/// nothing is gathered or sorted, as `FindAllObjects` does. A slot that an object takes during the walk may lie on
/// either side of it. An object still inside its constructor is in neither of the two below. Main thread only.
uint32_t ObjectSlotCount();
/// The living object in a slot, or null. Slots out of range hold none.
Object* ObjectInSlot(uint32_t slot);
/// The class of that object, known without reading the object itself, or null.
const Class* ClassInSlot(uint32_t slot);

}  // namespace engine
