#pragma once

#include <atomic>
#include <string>

#include "engine/object/ClassBuilder.h"

namespace BraskEngine {

/// Something that a `RefSet` can hold.
class IReferenceObject {
    BRASK_CLASS(IReferenceObject)

public:
    virtual ~IReferenceObject() = default;

    virtual void Increase() = 0;
    virtual void Decrease() = 0;
    virtual std::string Name() const = 0;
};

/// Counts its holders, and hears of the first and the last. The count decides how long its content stays loaded; the
/// object itself belongs to `std::shared_ptr`s.
class ReferencedObject : public IReferenceObject {
    BRASK_CLASS(ReferencedObject, IReferenceObject)

public:
    void Increase() override;
    /// Throws when nobody holds it.
    void Decrease() override;
    std::string Name() const override { return {}; }
    int ReferenceCount() const { return m_referenceCount; }

protected:
    virtual void OnIncrease(int /*num*/) {}
    virtual void OnDecrease(int /*num*/) {}
    virtual void OnFistReferenced() = 0;
    virtual void OnLastDereferenced() = 0;

private:
    std::atomic<int> m_referenceCount = 0;
};

}  // namespace BraskEngine
