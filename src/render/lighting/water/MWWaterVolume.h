#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Error.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Mesh;
}

/// The water of a scene: a grid mesh on this object, beside a trigger box tagged "Water Volume". It answers the
/// height and the normal of the surface over any world point from the grid's triangle under it, and reads the mesh
/// again every frame so that waves and moves show in the answers. Main thread only.
///
/// The grid has (columns + 1) x (rows + 1) vertices; vertex (row, column) is at index `GetIndex`, at local
/// x = column x `quadSegmentSize` and z = row x `quadSegmentSize`, and its local y is the surface there.
class MWWaterVolume : public engine::Behaviour {
    BRASK_CLASS(MWWaterVolume, engine::Behaviour)

public:
    static constexpr std::string_view TAG = "Water Volume";

    /// An array-backed min-heap: the children of item i lie at 2i + 1 and 2i + 2.
    template <class T>
    class MinHeap {
    public:
        static constexpr int INITIAL_CAPACITY = 4;
        /// Negative, zero or positive as the first is below, equal to or above the second.
        using Comparer = std::function<int(const T&, const T&)>;

        MinHeap() : MinHeap(INITIAL_CAPACITY) {}
        explicit MinHeap(int capacity) : MinHeap(capacity, DefaultComparer()) {}
        explicit MinHeap(Comparer comparer) : MinHeap(INITIAL_CAPACITY, std::move(comparer)) {}
        MinHeap(int capacity, Comparer comparer);

        int Count() const { return lastItemIndex + 1; }
        void Add(T item);
        /// The smallest. Throws "The heap is empty".
        T Remove();
        const T& Peek() const;
        void Clear();

    private:
        static Comparer DefaultComparer() {
            return [](const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); };
        }
        bool Below(int a, int b) const { return comparer(arr[a], arr[b]) < 0; }

        std::vector<T> arr;
        int lastItemIndex = -1;
        Comparer comparer;
    };

    /// Orders points by their horizontal distance from a reference point.
    struct Vector3HorizontalDistanceComparer {
        engine::Vector3 distanceToVector;

        int Compare(const engine::Vector3& a, const engine::Vector3& b) const;
    };

    float Density() const { return density; }
    int Rows() const { return rows; }
    int Columns() const { return columns; }
    float QuadSegmentSize() const { return quadSegmentSize; }
    /// This object's own copy of its mesh, taken on first use.
    engine::Handle<engine::Mesh> Mesh();

    /// The surface height over the point; the water object's height outside the grid.
    float GetWaterLevel(const engine::Vector3& point) const;
    /// The upward unit normal of the triangle under the point; the object's up direction outside the grid.
    engine::Vector3 GetSurfaceNormal(const engine::Vector3& point) const;
    bool IsPointUnderWater(const engine::Vector3& point) const;
    /// The world corners of the triangle under the point, or none outside the grid.
    std::optional<std::vector<engine::Vector3>> GetSurroundingTrianglePolygon(const engine::Vector3& point) const;
    /// The grid's world vertices nearest the point horizontally, nearest first. Throws "The heap is empty" when asked
    /// for more than there are.
    std::vector<engine::Vector3> GetClosestPointsOnWaterSurface(const engine::Vector3& point, int pointsCount) const;
    /// The level and the normal together, as the two calls above give them, from one look-up.
    struct Surface {
        float level = 0;
        engine::Vector3 normal;
    };
    Surface SampleSurface(const engine::Vector3& point) const;
    int GetIndex(int row, int column) const { return column + row * (columns + 1); }
    std::vector<engine::Vector3> ConvertPointsToWorldSpace(std::span<const engine::Vector3> points) const;
    void CacheMeshVertices();

protected:
    void Awake() override;
    void Update() override;

private:
    /// The world vertex (row, column); throws when the mesh does not have the grid's vertices.
    const engine::Vector3& WorldVertex(int row, int column) const;
    /// False outside the grid.
    bool FindTriangle(const engine::Vector3& point, std::array<engine::Vector3, 3>& corners) const;

    float density = 1;
    int rows = 10;
    int columns = 10;
    float quadSegmentSize = 1;
    engine::Handle<engine::Mesh> mesh;
    std::vector<engine::Vector3> meshLocalVertices;
    std::vector<engine::Vector3> meshWorldVertices;
    engine::Matrix4x4 m_worldToLocal;  ///< Taken with the world vertices, so that the two agree.
};

template <class T>
MWWaterVolume::MinHeap<T>::MinHeap(int capacity, Comparer comparer)
    : arr(static_cast<size_t>(capacity > 0 ? capacity : INITIAL_CAPACITY)), comparer(std::move(comparer)) {}

template <class T>
void MWWaterVolume::MinHeap<T>::Add(T item) {
    if (Count() == std::ssize(arr)) {
        arr.resize(arr.size() * 2);
    }
    int i = ++lastItemIndex;
    arr[i] = std::move(item);
    while (i > 0 && Below(i, (i - 1) / 2)) {
        std::swap(arr[i], arr[(i - 1) / 2]);
        i = (i - 1) / 2;
    }
}

template <class T>
T MWWaterVolume::MinHeap<T>::Remove() {
    T root = Peek();
    arr[0] = std::move(arr[lastItemIndex]);
    --lastItemIndex;
    int i = 0;
    while (true) {
        int smallest = i;
        for (const int child : {2 * i + 1, 2 * i + 2}) {
            if (child <= lastItemIndex && Below(child, smallest)) {
                smallest = child;
            }
        }
        if (smallest == i) {
            return root;
        }
        std::swap(arr[i], arr[smallest]);
        i = smallest;
    }
}

template <class T>
const T& MWWaterVolume::MinHeap<T>::Peek() const {
    if (lastItemIndex < 0) {
        throw engine::Error("The heap is empty");
    }
    return arr[0];
}

template <class T>
void MWWaterVolume::MinHeap<T>::Clear() {
    lastItemIndex = -1;
    arr.assign(INITIAL_CAPACITY, T{});
}
