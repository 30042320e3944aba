/*
 * Keeps a list of enabled keywords without duplicates, and takes a new number from ChangeStamp
 * when the content really changes. A call that changes nothing leaves the stamp alone, so whatever
 * was prepared for that stamp stays usable.
 */
#include "engine/graphics/shader/KeywordSet.h"

#include "engine/graphics/shader/ChangeStamp.h"

#include <algorithm>

namespace engine {

KeywordSet::KeywordSet(std::initializer_list<ShaderName> keywords) {
    for (const ShaderName keyword : keywords) {
        Set(keyword, true);
    }
}

void KeywordSet::Set(ShaderName keyword, bool enabled) {
    if (Has(keyword) == enabled) {
        return;
    }
    if (enabled) {
        m_names.push_back(keyword);
    } else {
        std::erase(m_names, keyword);
    }
    m_stamp = ChangeStamp::Advance();
}

void KeywordSet::Clear() {
    if (!m_names.empty()) {
        m_names.clear();
        m_stamp = ChangeStamp::Advance();
    }
}

bool KeywordSet::Has(ShaderName keyword) const {
    return std::find(m_names.begin(), m_names.end(), keyword) != m_names.end();
}

}  // namespace engine
