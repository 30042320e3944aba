#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace BraskEngine {

class IReferenceObject;
class RefSet;

using RefSetPtr = std::shared_ptr<RefSet>;

/// The references of one holder. Every load adds one to the set that it is given, and what was loaded stays in memory
/// until `ReleaseRef`. A set that is merely dropped releases nothing, so that assets can be kept for good; give it to
/// an `AssetNode` to tie it to a scene object. Main thread only.
class RefSet {
    BRASK_CLASS(RefSet)

public:
    static RefSetPtr New() { return std::make_shared<RefSet>(); }

    RefSet() = default;
    RefSet(const RefSet&) = delete;
    RefSet& operator=(const RefSet&) = delete;

    void AddRefObject(std::shared_ptr<IReferenceObject> refObj);
    /// The set may be used again afterwards.
    void ReleaseRef();
    /// No count changes.
    void MoveTo(RefSet& dest);
    void InitRefs();
    bool IsEmpty() const { return m_refBundles.empty(); }

    /// For diagnostics: a name for each reference.
    std::vector<std::string> GetRefBundles() const;
    std::vector<std::string> GetRefAtlas() const;

private:
    using List = std::vector<std::shared_ptr<IReferenceObject>>;

    static void Recycle(List list);

    /// Emptied lists, kept for their memory.
    static inline std::vector<List> ListCache;

    List m_refBundles;
};

}  // namespace BraskEngine
