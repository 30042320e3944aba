#pragma once

#include <string>
#include <string_view>

#include "engine/object/Object.h"

namespace engine {

/// The content of a text or binary file, as it was.
class TextAsset : public Object {
    BRASK_CLASS(TextAsset, Object)

public:
    explicit TextAsset(std::string bytes = {}) : m_bytes(std::move(bytes)) {}

    const std::string& Bytes() const { return m_bytes; }
    void SetBytes(std::string bytes) { m_bytes = std::move(bytes); }
    /// Without a byte order mark.
    std::string_view GetText() const;

protected:
    void OnCopied(const Object& source) override;

private:
    std::string m_bytes;
};

}  // namespace engine
