/*
 * Counts references and calls the hooks when the count leaves zero and when it returns there. The
 * hook for the first reference runs before `OnIncrease`, the one for the last after `OnDecrease`.
 */
#include "assets/ReferencedObject.h"

#include "engine/base/Error.h"

using namespace engine;

namespace BraskEngine {

void ReferencedObject::Increase() {
    if (++m_referenceCount == 1) {
        OnFistReferenced();
    }
    OnIncrease(m_referenceCount);
}

void ReferencedObject::Decrease() {
    const int count = --m_referenceCount;
    if (count < 0) {
        // Restored before the throw, so that a surplus call leaves the count at zero.
        ++m_referenceCount;
        throw Error("reference count < 0");
    }
    OnDecrease(count);
    if (count == 0) {
        OnLastDereferenced();
    }
}

void IReferenceObject::Describe(ClassBuilder<IReferenceObject>& type) {
    type.Method("Name", &IReferenceObject::Name, Scripted);
}

void ReferencedObject::Describe(ClassBuilder<ReferencedObject>& type) {
    type.Property("ReferenceCount", &ReferencedObject::ReferenceCount, Scripted);
}

}  // namespace BraskEngine
