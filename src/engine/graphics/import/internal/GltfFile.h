#pragma once

#include "engine/base/Error.h"
#include "engine/base/OrderedSet.h"
#include "engine/math/Matrix4x4.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Import;

/// A parsed glTF 2 file, with checked access to its data. What it gives is still right-handed.
class GltfFile {
public:
    /// Throws when the file is malformed or needs an extension.
    explicit GltfFile(Import& import);

    const tinygltf::Model& Model() const { return m_model; }
    /// Of the source file, below the source folder.
    const std::string& Path() const { return m_path; }

    /// An accessor's elements, each of `components` finite numbers. `T` is made of that many floats.
    std::vector<double> ReadNumbers(int accessor, int components) const;
    template <class T>
    std::vector<T> Read(int accessor) const;
    int ComponentsOf(int accessor) const;
    /// A PNG or JPEG file.
    std::string_view ImageBytes(int image) const;

    /// `wanted`, or `kind` and `index` when it is empty, numbered if another sub-asset has claimed it.
    std::string ClaimAssetName(const std::string& wanted, std::string_view kind, int index);

private:
    std::string_view ViewBytes(int view) const;
    void ReadElements(int view, size_t offset, int componentType, int components, std::span<double> numbers) const;
    void ApplySparse(const tinygltf::Accessor& accessor, int components, std::span<double> numbers) const;

    std::string m_path;
    tinygltf::Model m_model;
    OrderedSet<std::string> m_assetNames;
};

/// `list[index]`, for an index that came from the file.
template <class T>
const T& GltfItem(const std::vector<T>& list, int index, std::string_view kind) {
    if (static_cast<size_t>(index) >= list.size()) {
        throw Error("There is no {} {}: the file has {}.", kind, index, list.size());
    }
    return list[index];
}

/// `wanted`, numbered if it is taken, which it then is.
std::string ClaimName(OrderedSet<std::string>& taken, const std::string& wanted);

// From glTF's right-handed space to ours, by negating x.
inline Vector3 Mirrored(const Vector3& vector) {
    return vector.WithX(-vector.x);
}
inline Quaternion Mirrored(const Quaternion& rotation) {
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}
inline Matrix4x4 Mirrored(const Matrix4x4& matrix) {
    constexpr Matrix4x4 kMirror = Matrix4x4::Scale({-1, 1, 1});
    return kMirror * matrix * kMirror;
}

/// The first numbers as a `T`, which is made of floats.
template <class T>
T FromNumbers(std::span<const double> numbers) {
    std::array<float, sizeof(T) / sizeof(float)> floats;
    if (numbers.size() < floats.size()) {
        throw Error("Expected {} numbers, and found {}.", floats.size(), numbers.size());
    }
    std::ranges::transform(numbers.first(floats.size()), floats.begin(),
                           [](double n) { return static_cast<float>(n); });
    return std::bit_cast<T>(floats);
}

template <class T>
std::vector<T> GltfFile::Read(int accessor) const {
    constexpr int kComponents = sizeof(T) / sizeof(float);
    const std::vector<double> numbers = ReadNumbers(accessor, kComponents);
    std::vector<T> values;
    for (size_t first = 0; first < numbers.size(); first += kComponents) {
        values.push_back(FromNumbers<T>(std::span(numbers).subspan(first)));
    }
    return values;
}

}  // namespace engine
