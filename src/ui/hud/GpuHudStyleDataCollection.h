#pragma once

#include <memory>
#include <vector>

namespace engine {
class GraphicsBuffer;
}

template <class T>
class GpuHudStyleDataAccessor;

namespace GpuHud {

/// The records of every element of one kind that is filed under one texture, in one array whose front part is on
/// screen. An element owns a block of `BlockCount` records; `idx` is always a block's first record. Blocks move only by
/// swaps, which rewrite their owners' `m_Idx`, so a frame uploads the on-screen part in one piece.
///
/// Shared by its manager and by the elements filed in it. After `OnRelease` (when the pool goes) it holds nothing, and
/// what elements still ask of it is ignored. Main thread only.
template <class T>
class GpuHudStyleDataCollection {
public:
    using Accessor = GpuHudStyleDataAccessor<T>;

    /// Refuses a block size below 1 with an error that names the size.
    explicit GpuHudStyleDataCollection(int blockCount);
    ~GpuHudStyleDataCollection();
    GpuHudStyleDataCollection(const GpuHudStyleDataCollection&) = delete;
    GpuHudStyleDataCollection& operator=(const GpuHudStyleDataCollection&) = delete;

    /// Appends an off-screen block of copies of `record` for `accessor`, and gives its first index; -1 once released.
    int AddStyle(const T& record, Accessor& accessor);
    void DeleteStyle(int idx);
    void SetOnScreen(int idx);
    void SetOffScreen(int idx);
    void Swap(int i1, int i2);
    bool IsOnScreen(int idx) const { return idx >= 0 && idx < m_OnScreenCount; }

    void SetStyle(const T& record, int idx);
    T GetStyle(int idx) const;
    /// Whether `idx` starts the block of `accessor`.
    bool Owns(int idx, const Accessor& accessor) const;
    /// The first index of the block of `accessor`, or -1 when none is filed here.
    int BlockOf(const Accessor& accessor) const;

    int OnScreenArrayLength() const { return m_OnScreenCount; }
    int OnScreenStyleCount() const { return m_OnScreenCount / m_BlockCount; }
    int TotalCount() const { return static_cast<int>(m_PoolAccessors.size()); }
    int OffScreenStyleCount() const { return TotalCount() - OnScreenStyleCount(); }
    int BlockCount() const { return m_BlockCount; }
    const std::vector<T>& ShaderData() const { return m_ShaderData; }
    const std::shared_ptr<engine::GraphicsBuffer>& ArgsBuffers() const { return m_ArgsBuffers; }
    bool IsReleased() const { return m_released; }

    /// Frees the records and the argument buffer. The elements still filed here are forgotten.
    void OnRelease();

private:
    /// Throws unless `idx` starts a block.
    void CheckBlock(int idx) const;
    /// Throws unless `idx` is a record.
    void CheckRecord(int idx) const;
    /// Swaps an on-screen block with the last on-screen one, which is then the first off screen; an off-screen block
    /// stays. Gives where the block lies afterwards.
    int MoveOffScreen(int idx);

    int m_OnScreenCount = 0;
    std::vector<Accessor*> m_PoolAccessors;  ///< Not owned: an element leaves when it is disposed or destroyed.
    int m_BlockCount;
    std::vector<T> m_ShaderData;
    std::shared_ptr<engine::GraphicsBuffer> m_ArgsBuffers;
    bool m_released = false;
};

}  // namespace GpuHud
