#pragma once

#include "assets/RefSet.h"

namespace BraskEngine {

/// Holds the bundles of a scene for as long as any of its copies is open or on its way.
class SceneRefWrap {
public:
    const RefSetPtr& Set() const { return m_refSet; }

    void AddCopy() { ++m_count; }
    void RemoveCopy() {
        if (m_count > 0 && --m_count == 0) {
            m_refSet->ReleaseRef();
        }
    }

private:
    RefSetPtr m_refSet = RefSet::New();
    int m_count = 0;
};

}  // namespace BraskEngine
