/*
 * Stores shader values as a list of entries sorted by name, whose numbers all lie in one shared
 * vector of floats. Setters of numbers turn their value into bytes and meet in SetNumbers, and
 * getters copy the floats back through Read, whatever shape they were set with. A change of
 * content takes a new stamp from ChangeStamp, while setting an equal value keeps the old one, so
 * users can compare stamps instead of contents. Entries and float spans point into the vectors and
 * do not survive a later change.
 */
#include "engine/graphics/MaterialPropertyBlock.h"

#include "engine/graphics/internal/DescribeValues.h"
#include "engine/graphics/shader/ChangeStamp.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// A view of the caller's value, not a copy, so it must be used while that value lives.
template <class T>
std::span<const std::byte> BytesOf(const T& value) {
    return std::as_bytes(std::span(&value, 1));
}

// Needs the entries in order of name. For a missing name it gives the place to insert it. Being a
// template, it serves both the const Find and the mutable FindOrAdd.
template <class Entries>
auto LowerBound(Entries& entries, ShaderName name) {
    return std::ranges::lower_bound(entries, name, {}, &MaterialPropertyBlock::Entry::name);
}

}  // namespace

void MaterialPropertyBlock::SetFloat(ShaderName name, float value) {
    SetNumbers(name, BytesOf(value));
}

// Kept as a float, so whole numbers are exact up to 16,777,216 in size.
void MaterialPropertyBlock::SetInt(ShaderName name, int value) {
    SetFloat(name, static_cast<float>(value));
}

void MaterialPropertyBlock::SetVector(ShaderName name, const Vector4& value) {
    SetNumbers(name, BytesOf(value));
}

void MaterialPropertyBlock::SetColor(ShaderName name, const Color& value) {
    SetNumbers(name, BytesOf(value));
}

void MaterialPropertyBlock::SetMatrix(ShaderName name, const Matrix4x4& value) {
    SetNumbers(name, BytesOf(value));
}

void MaterialPropertyBlock::SetFloatArray(ShaderName name, std::span<const float> values) {
    SetNumbers(name, std::as_bytes(values));
}

void MaterialPropertyBlock::SetVectorArray(ShaderName name, std::span<const Vector4> values) {
    SetNumbers(name, std::as_bytes(values));
}

void MaterialPropertyBlock::SetColorArray(ShaderName name, std::span<const Color> values) {
    SetNumbers(name, std::as_bytes(values));
}

void MaterialPropertyBlock::SetMatrixArray(ShaderName name, std::span<const Matrix4x4> values) {
    SetNumbers(name, std::as_bytes(values));
}

// A name that is new was already stamped by FindOrAdd, so even a null texture creates an entry
// that Has then reports.
void MaterialPropertyBlock::SetTexture(ShaderName name, Handle<Texture> texture) {
    Entry& entry = FindOrAdd(name);
    if (entry.texture.Id() != texture.Id()) {
        entry.texture = texture;
        m_stamp = ChangeStamp::Advance();
    }
}

// Compares the pointers: new contents in the same buffer do not move the stamp.
void MaterialPropertyBlock::SetBuffer(ShaderName name, std::shared_ptr<GraphicsBuffer> buffer) {
    Entry& entry = FindOrAdd(name);
    if (entry.buffer != buffer) {
        entry.buffer = std::move(buffer);
        m_stamp = ChangeStamp::Advance();
    }
}

// Tolerates a value of another size. A longer one is cut, so GetFloat on a vector gives its x; a
// shorter one fills the front, so GetVector on a float sets x and leaves the rest as in a
// value-initialised T.
template <class T>
T MaterialPropertyBlock::Read(ShaderName name) const {
    T value{};
    const std::span<const float> numbers = GetFloatArray(name);
    if (!numbers.empty()) {
        std::memcpy(static_cast<void*>(&value), numbers.data(), std::min(sizeof(T), numbers.size_bytes()));
    }
    return value;
}

float MaterialPropertyBlock::GetFloat(ShaderName name) const {
    return Read<float>(name);
}

int MaterialPropertyBlock::GetInt(ShaderName name) const {
    return Mathf::ToInt(GetFloat(name));
}

Vector4 MaterialPropertyBlock::GetVector(ShaderName name) const {
    return Read<Vector4>(name);
}

Color MaterialPropertyBlock::GetColor(ShaderName name) const {
    return Read<Color>(name);
}

// A missing name is answered here, so that the result is zero and does not depend on what a
// default-constructed matrix holds.
Matrix4x4 MaterialPropertyBlock::GetMatrix(ShaderName name) const {
    return Has(name) ? Read<Matrix4x4>(name) : Matrix4x4::Zero();
}

// Empty both for a missing name and for an entry that has just a texture or buffer.
std::span<const float> MaterialPropertyBlock::GetFloatArray(ShaderName name) const {
    const Entry* entry = Find(name);
    return entry ? Numbers(*entry) : std::span<const float>();
}

std::vector<Vector4> MaterialPropertyBlock::GetVectorArray(ShaderName name) const {
    const std::span<const float> numbers = GetFloatArray(name);
    std::vector<Vector4> vectors;
    // Takes whole fours and drops a remainder: 10 floats give 2 vectors.
    for (size_t i = 0; i + 4 <= numbers.size(); i += 4) {
        vectors.emplace_back(numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3]);
    }
    return vectors;
}

Handle<Texture> MaterialPropertyBlock::GetTexture(ShaderName name) const {
    const Entry* entry = Find(name);
    return entry ? entry->texture : Handle<Texture>();
}

void MaterialPropertyBlock::SetKeyword(ShaderName keyword, bool enabled) {
    if (m_keywords.Has(keyword) != enabled) {
        m_keywords.Set(keyword, enabled);
        m_stamp = ChangeStamp::Advance();
    }
}

// Entries and numbers must go together, as entries hold offsets into the numbers. Both vectors
// keep their capacity for refilling.
void MaterialPropertyBlock::Clear() {
    m_entries.clear();
    m_numbers.clear();
    m_keywords.Clear();
    m_stamp = ChangeStamp::Advance();
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(ShaderName name) const {
    const auto found = LowerBound(m_entries, name);
    return found != m_entries.end() && found->name == name ? &*found : nullptr;
}

// The reference is good until the next insertion. Inserting shifts entries but not their floats,
// so offsets stay right.
MaterialPropertyBlock::Entry& MaterialPropertyBlock::FindOrAdd(ShaderName name) {
    const auto found = LowerBound(m_entries, name);
    if (found != m_entries.end() && found->name == name) {
        return *found;
    }
    // Stamped here because the caller may find nothing else to change, as when an empty array or a
    // null texture is set under a new name.
    m_stamp = ChangeStamp::Advance();
    return *m_entries.insert(found, Entry{name});
}

void MaterialPropertyBlock::SetNumbers(ShaderName name, std::span<const std::byte> floats) {
    Entry& entry = FindOrAdd(name);
    // Compares bytes, not floats: an unchanged NaN counts as equal, and 0 differs from -0.
    if (std::ranges::equal(floats, std::as_bytes(Numbers(entry)))) {
        return;
    }
    entry.count = static_cast<std::uint32_t>(floats.size() / sizeof(float));
    // The old memory outlives the copy, as `floats` may be a value of this very block.
    std::vector<float> outgrown;
    // A run that no longer fits moves to the end, and its old place stays unused until Clear. A
    // float has capacity 1; made a vector it gets max(4, 2) = 4, and with 5 floats max(5, 8) = 8.
    // A shorter value stays in place and keeps the capacity.
    if (entry.count > entry.capacity) {
        entry.offset = static_cast<std::uint32_t>(m_numbers.size());
        entry.capacity = std::max(entry.count, 2 * entry.capacity);
        const size_t size = m_numbers.size() + entry.capacity;
        if (size > m_numbers.capacity()) {
            outgrown.swap(m_numbers);
            // Reserving twice the need makes reallocation rare, and ensures that neither the
            // assign nor the resize below moves the memory again.
            m_numbers.reserve(2 * size);
            m_numbers.assign(outgrown.begin(), outgrown.end());
        }
        m_numbers.resize(size);
    }
    std::ranges::copy(floats, reinterpret_cast<std::byte*>(m_numbers.data() + entry.offset));
    m_stamp = ChangeStamp::Advance();
}

void MaterialPropertyBlock::Describe(ClassBuilder<MaterialPropertyBlock>& type) {
    type.Constructor<>()
        .Property("isEmpty", &MaterialPropertyBlock::IsEmpty, Scripted)
        .Method("Clear", &MaterialPropertyBlock::Clear, Scripted);
    // The same accessors are registered for an int key and for a text.
    DescribeValues<int>(type);
    DescribeValues<std::string_view>(type);
}

}  // namespace engine
