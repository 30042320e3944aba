/*
 * Keeps the records of many HUD elements packed in one array, with the on-screen blocks in front.
 * Two arrays run in parallel: the owner at position n has the records from n times the block size.
 * Showing, hiding and deleting all come down to swapping whole blocks around the boundary
 * `m_OnScreenCount`, which counts records, not elements. After release the changing calls return
 * early, so elements that outlive the pool can still make them.
 */
#include "ui/hud/GpuHudStyleDataCollection.h"

#include <algorithm>
#include <utility>

#include "engine/base/Error.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "ui/hud/GpuHudShaderData.h"
#include "ui/hud/GpuHudStyleDataAccessor.h"

namespace GpuHud {

using namespace engine;

namespace {

// Room for five 32-bit values, as many as the manager's `m_Args` holds: 5 × 4 = 20 bytes.
constexpr int kArgumentsStride = 20;

}  // namespace

template <class T>
GpuHudStyleDataCollection<T>::GpuHudStyleDataCollection(int blockCount) : m_BlockCount(blockCount) {
    // Every element owns at least one record, so a smaller block has no meaning and is refused as bad input.
    if (blockCount < 1) {
        throw Error("A HUD collection needs a block size of at least 1, not {}.", blockCount);
    }
    m_ArgsBuffers = std::make_shared<GraphicsBuffer>(1, kArgumentsStride);
}

template <class T>
GpuHudStyleDataCollection<T>::~GpuHudStyleDataCollection() {
    OnRelease();
}

// The end of the array is always off screen, so the boundary need not move. With three blocks of
// 10 filed, the new one starts at 30.
template <class T>
int GpuHudStyleDataCollection<T>::AddStyle(const T& record, Accessor& accessor) {
    if (m_released) {
        return -1;
    }
    const int first = static_cast<int>(m_ShaderData.size());
    m_PoolAccessors.push_back(&accessor);
    m_ShaderData.insert(m_ShaderData.end(), static_cast<size_t>(m_BlockCount), record);
    return first;
}

template <class T>
void GpuHudStyleDataCollection<T>::DeleteStyle(int idx) {
    if (m_released) {
        return;
    }
    CheckBlock(idx);
    // Takes the block off screen first, then swaps it to the end, so that only the tail is cut.
    // With four blocks of 10 and 20 records on screen, deleting 0 swaps it with 10, lowers the
    // boundary to 10, swaps 10 with 30 and leaves 30 records.
    Swap(MoveOffScreen(idx), (TotalCount() - 1) * m_BlockCount);
    m_PoolAccessors.pop_back();
    m_ShaderData.resize(m_ShaderData.size() - static_cast<size_t>(m_BlockCount));
}

template <class T>
void GpuHudStyleDataCollection<T>::SetOnScreen(int idx) {
    if (m_released) {
        return;
    }
    CheckBlock(idx);
    // A block already in front stays put. Otherwise it trades places with the first off-screen
    // block and the boundary moves past it: with 10 records on screen, block 20 goes to 10 and the
    // boundary to 20.
    if (idx >= m_OnScreenCount) {
        Swap(idx, m_OnScreenCount);
        m_OnScreenCount += m_BlockCount;
    }
}

template <class T>
void GpuHudStyleDataCollection<T>::SetOffScreen(int idx) {
    if (m_released) {
        return;
    }
    CheckBlock(idx);
    MoveOffScreen(idx);
}

template <class T>
int GpuHudStyleDataCollection<T>::MoveOffScreen(int idx) {
    if (idx >= m_OnScreenCount) {
        return idx;
    }
    // Lowered first, so that it names the last on-screen block, the one to swap with.
    m_OnScreenCount -= m_BlockCount;
    Swap(idx, m_OnScreenCount);
    return m_OnScreenCount;
}

template <class T>
void GpuHudStyleDataCollection<T>::Swap(int i1, int i2) {
    if (m_released || i1 == i2) {
        return;
    }
    CheckBlock(i1);
    CheckBlock(i2);
    // Owners and records have to move together, and each owner must learn its new index, or `Owns`
    // would refuse its next call.
    std::swap(m_PoolAccessors[i1 / m_BlockCount], m_PoolAccessors[i2 / m_BlockCount]);
    m_PoolAccessors[i1 / m_BlockCount]->m_Idx = i1;
    m_PoolAccessors[i2 / m_BlockCount]->m_Idx = i2;
    for (int i = 0; i < m_BlockCount; ++i) {
        std::swap(m_ShaderData[i1 + i], m_ShaderData[i2 + i]);
    }
}

template <class T>
void GpuHudStyleDataCollection<T>::SetStyle(const T& record, int idx) {
    if (m_released) {
        return;
    }
    CheckRecord(idx);
    m_ShaderData[idx] = record;
}

template <class T>
T GpuHudStyleDataCollection<T>::GetStyle(int idx) const {
    if (m_released) {
        return T();
    }
    CheckRecord(idx);
    return m_ShaderData[idx];
}

// The range tests come first, so that the owner lookup stays inside the array.
template <class T>
bool GpuHudStyleDataCollection<T>::Owns(int idx, const Accessor& accessor) const {
    return idx >= 0 && idx % m_BlockCount == 0 && idx / m_BlockCount < TotalCount() &&
           m_PoolAccessors[idx / m_BlockCount] == &accessor;
}

template <class T>
int GpuHudStyleDataCollection<T>::BlockOf(const Accessor& accessor) const {
    const auto found = std::find(m_PoolAccessors.begin(), m_PoolAccessors.end(), &accessor);
    return found != m_PoolAccessors.end() ? static_cast<int>(found - m_PoolAccessors.begin()) * m_BlockCount : -1;
}

// Runs once, whether called by the manager or by the destructor. Owners get -1 before the list
// that names them is emptied.
template <class T>
void GpuHudStyleDataCollection<T>::OnRelease() {
    if (m_released) {
        return;
    }
    m_released = true;
    for (Accessor* accessor : m_PoolAccessors) {
        accessor->m_Idx = -1;
    }
    m_PoolAccessors = {};
    m_ShaderData = {};
    m_OnScreenCount = 0;
    if (m_ArgsBuffers) {
        m_ArgsBuffers->Release();
    }
}

template <class T>
void GpuHudStyleDataCollection<T>::CheckBlock(int idx) const {
    if (idx < 0 || idx % m_BlockCount != 0 || idx / m_BlockCount >= TotalCount()) {
        throw Error("{} does not start one of the {} HUD blocks of {} records.", idx, TotalCount(), m_BlockCount);
    }
}

// Accepts any record, not just the start of a block, since elements write at offsets within
// theirs.
template <class T>
void GpuHudStyleDataCollection<T>::CheckRecord(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(m_ShaderData.size())) {
        throw Error("There is no HUD record {} among {}.", idx, m_ShaderData.size());
    }
}

template class GpuHudStyleDataCollection<ImageStyleShaderData>;
template class GpuHudStyleDataCollection<TextStyleShaderData>;
template class GpuHudStyleDataCollection<HealthBarStyleShaderData>;
template class GpuHudStyleDataCollection<CustomStyleShaderData>;

}  // namespace GpuHud
