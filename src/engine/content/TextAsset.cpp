#include "engine/content/TextAsset.h"

#include "engine/base/Text.h"

namespace engine {

std::string_view TextAsset::GetText() const {
    return Text::WithoutByteOrderMark(m_bytes);
}

// The cast relies on the source being a TextAsset too. Both described properties have only a
// getter, so the bytes are copied here.
void TextAsset::OnCopied(const Object& source) {
    m_bytes = static_cast<const TextAsset&>(source).m_bytes;
}

void TextAsset::Describe(ClassBuilder<TextAsset>& type) {
    type.Property("text", &TextAsset::GetText, Scripted).Property("bytes", &TextAsset::Bytes, Scripted);
}

}  // namespace engine
