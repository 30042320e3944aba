/*
 * Ties one HUD element to its block of records in a shared collection. The constructor finds the
 * manager for the record kind, picks a collection by texture and files the element there; later
 * calls check that the element is still filed and that its index is its own, then pass on to the
 * collection or the style. The collection rewrites `m_Idx` whenever it moves a block, so the index
 * has to be read afresh for each call. The image, text and health bar classes add the value that
 * their style shows, and the end of the code describes everything to scripts.
 */
#include "ui/hud/GpuHudStyleDataAccessor.h"

#include "engine/base/Error.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Texture.h"
#include "ui/hud/GpuHudDataAccessor.h"
#include "ui/hud/GpuHudManagerPool.h"
#include "ui/hud/GpuHudStyleDataCollection.h"
#include "ui/hud/GpuHudStyles.h"

using namespace engine;
using namespace GpuHud;

namespace {

// Turns a missing manager into an error here, so that the constructor can use the reference
// without a check of its own.
template <class T>
GpuHudDisplayManager<T>& ManagerOf() {
    GpuHudDisplayManager<T>* manager = GpuHudManagerPool::Instance()->Get<GpuHudDisplayManager<T>>();
    if (!manager) {
        throw Error("The HUD has no display manager for this kind of record.");
    }
    return *manager;
}

}  // namespace

template <class T>
GpuHudStyleDataAccessor<T>::GpuHudStyleDataAccessor(std::shared_ptr<Style> style,
                                                    const std::shared_ptr<GpuHudDataAccessor>& plate,
                                                    Handle<Texture> texture)
    : m_Style(std::move(style)), m_dataAccessor(plate) {
    // Checked before anything is filed, because the origin record is read from the style.
    if (!m_Style) {
        throw Error("A HUD element needs a style.");
    }
    GpuHudDisplayManager<T>& manager = ManagerOf<T>();
    m_DataCollection = texture ? manager.GetDataCollection(texture) : manager.GetDataCollection();
    const T origin = m_Style->ShaderOriginData();
    // The collection keeps this object's address and writes `m_Idx` through it when blocks move,
    // so the element has to stay at that address while it is filed.
    m_Idx = m_DataCollection->AddStyle(origin, *this);
    // One cache entry for each record of the block: with a block size of 10 the cache starts as 10
    // copies of the origin record.
    ShaderCacheData.assign(static_cast<size_t>(BlockCount()), origin);
}

template <class T>
GpuHudStyleDataAccessor<T>::~GpuHudStyleDataAccessor() {
    // Found by itself rather than by `m_Idx`, which a script may have spoilt: this must not throw.
    if (IsFiled()) {
        // The collection holds a bare pointer to this element, so the block has to go before the
        // object does. A search that finds nothing gives -1 and leaves the collection as it is.
        if (const int idx = m_DataCollection->BlockOf(*this); idx != -1) {
            m_DataCollection->DeleteStyle(idx);
        }
    }
}

// Guards the collection against an index changed from outside. If this element's block starts at
// 10 and `m_Idx` was set to 20, the slot at 20 belongs to another element or to none, so the call
// throws instead of touching a neighbour's records.
template <class T>
int GpuHudStyleDataAccessor<T>::CheckedIdx() const {
    if (!m_DataCollection->Owns(m_Idx, *this)) {
        throw Error("m_Idx {} does not name this element's block.", m_Idx);
    }
    return m_Idx;
}

// The other methods ask this first, which is what makes them do nothing after disposal or release
// rather than throw over an index of -1.
template <class T>
bool GpuHudStyleDataAccessor<T>::IsFiled() const {
    return m_DataCollection && !m_DataCollection->IsReleased() && !m_disposed;
}

// An element without a block gives a default record.
template <class T>
T GpuHudStyleDataAccessor<T>::GetShaderData() const {
    return IsFiled() ? m_DataCollection->GetStyle(CheckedIdx()) : T();
}

template <class T>
void GpuHudStyleDataAccessor<T>::SetShaderData(const T& data, int offset) {
    if (!IsFiled()) {
        return;
    }
    // Keeps a write inside the element's own block. With 10 records from index 20, offset 9
    // reaches record 29, while offset 10 would reach record 30, the start of the next block. An
    // element that is no longer filed returns above, so its offset is not checked.
    if (offset < 0 || offset >= BlockCount()) {
        throw Error("Offset {} lies outside the element's {} records.", offset, BlockCount());
    }
    m_DataCollection->SetStyle(data, CheckedIdx() + offset);
}

// The block may trade places with another to join the on-screen part, so `m_Idx` can differ after
// this call.
template <class T>
void GpuHudStyleDataAccessor<T>::SetOnScreen() {
    if (IsFiled()) {
        m_DataCollection->SetOnScreen(CheckedIdx());
    }
}

template <class T>
void GpuHudStyleDataAccessor<T>::SetOffScreen() {
    if (IsFiled()) {
        m_DataCollection->SetOffScreen(CheckedIdx());
    }
}

// The style does the work and gets this element to fill. Position changes also arrive here,
// through `SetPosition`.
template <class T>
void GpuHudStyleDataAccessor<T>::RebuildShaderData() {
    if (IsFiled()) {
        m_Style->RebuildShaderData(*this);
    }
}

template <class T>
bool GpuHudStyleDataAccessor<T>::IsOnScreen() const {
    return IsFiled() && m_DataCollection->IsOnScreen(CheckedIdx());
}

// May be called repeatedly: after the first time `IsFiled` is false, so no second block is
// deleted. The flag is set even if the collection was released earlier.
template <class T>
void GpuHudStyleDataAccessor<T>::Dispose() {
    if (IsFiled()) {
        m_DataCollection->DeleteStyle(CheckedIdx());
    }
    m_disposed = true;
    m_Idx = -1;
}

template <class T>
int GpuHudStyleDataAccessor<T>::BlockCount() const {
    // The collection pointer is kept after disposal and release, so the block size can still be
    // read then.
    return m_DataCollection ? m_DataCollection->BlockCount() : 1;
}

template <class T>
GpuHudDataAccessor& GpuHudStyleDataAccessor<T>::Plate() const {
    // The lock lasts only until this method returns, so the reference is good only while someone
    // else holds the plate.
    const std::shared_ptr<GpuHudDataAccessor> plate = m_dataAccessor.lock();
    if (!plate) {
        throw Error("The HUD element's plate is gone.");
    }
    return *plate;
}

namespace GpuHud {

// The style is copied to the base, not moved, because its sprite is read afterwards. The base has
// by then thrown for a null style.
GpuHudImageStyleAccessor::GpuHudImageStyleAccessor(std::shared_ptr<GpuHudImageStyleAsset> style,
                                                   const std::shared_ptr<GpuHudDataAccessor>& plate,
                                                   Handle<Texture> texture)
    : GpuHudStyleDataAccessor(style, plate, texture), _sprite(style->sprite()) {}

// The new value is stored first, so that the rebuild can read it.
void GpuHudImageStyleAccessor::sprite(Handle<Sprite> value) {
    _sprite = value;
    RebuildShaderData();
}

GpuHudTextStyleAccessor::GpuHudTextStyleAccessor(std::shared_ptr<GpuHudTextStyleAsset> style,
                                                 const std::shared_ptr<GpuHudDataAccessor>& plate,
                                                 Handle<Texture> texture)
    : GpuHudStyleDataAccessor(style, plate, texture), _text(style->Text()) {}

void GpuHudTextStyleAccessor::Text(std::string value) {
    _text = std::move(value);
    RebuildShaderData();
}

GpuHudHealthBarAccessor::GpuHudHealthBarAccessor(std::shared_ptr<GpuHudHealthBarStyleAsset> style,
                                                 const std::shared_ptr<GpuHudDataAccessor>& plate,
                                                 Handle<Texture> texture)
    : GpuHudStyleDataAccessor(std::move(style), plate, texture) {}

}  // namespace GpuHud

// Descriptions

namespace {

// Maps each record type to its style class and to the name under which scripts see that
// instantiation. A new record kind needs an entry here and an explicit instantiation below.
template <class T>
struct KindOf;
template <>
struct KindOf<ImageStyleShaderData> {
    using Style = GpuHudImageStyleAsset;
    static constexpr const char* kName = "GpuHudStyleDataAccessor_GpuHud_ImageStyleShaderData";
};
template <>
struct KindOf<TextStyleShaderData> {
    using Style = GpuHudTextStyleAsset;
    static constexpr const char* kName = "GpuHudStyleDataAccessor_GpuHud_TextStyleShaderData";
};
template <>
struct KindOf<HealthBarStyleShaderData> {
    using Style = GpuHudHealthBarStyleAsset;
    static constexpr const char* kName = "GpuHudStyleDataAccessor_GpuHud_HealthBarStyleShaderData";
};
template <>
struct KindOf<CustomStyleShaderData> {
    using Style = void;
    static constexpr const char* kName = "GpuHudStyleDataAccessor_GpuHud_CustomStyleShaderData";
};

/// A plain element of a kind, for scripts: it rebuilds from its style's own sprite or text, and a health bar of it
/// stays empty.
template <class T>
std::shared_ptr<GpuHudStyleDataAccessor<T>> NewPlain(const Value& data,
                                                     const std::shared_ptr<GpuHudDataAccessor>& plate,
                                                     Handle<Texture> texture) {
    using Style = typename KindOf<T>::Style;
    // A void style marks a kind that cannot be made this way. The choice falls at compile time, so
    // no element constructor is called for it.
    if constexpr (std::is_void_v<Style>) {
        throw Error("The HUD has no display manager for custom records.");
    } else {
        return std::make_shared<GpuHudStyleDataAccessor<T>>(data.As<std::shared_ptr<Style>>(), plate, texture);
    }
}

constexpr MemberFlags kOpen = Saved | Scripted;

}  // namespace

// One description serves all four instantiations, told apart only by the name from `KindOf`. The
// plate goes through a getter and a setter because the member is a weak pointer: scripts read a
// locked pointer, which is null once the plate has gone.
template <class T>
void GpuHudStyleDataAccessor<T>::Describe(ClassBuilder<GpuHudStyleDataAccessor<T>>& type) {
    using Self = GpuHudStyleDataAccessor<T>;
    type.Name(KindOf<T>::kName)
        .Method("New", &NewPlain<T>, Scripted)
        .Defaults({nullptr})
        .Method("Dispose", &Self::Dispose, Scripted)
        .Method("GetShaderData", &Self::GetShaderData, Scripted)
        .Method("SetShaderData", &Self::SetShaderData, Scripted)
        .Defaults({0})
        .Method("SetDirty", &Self::SetDirty, Scripted)
        .Method("SetClean", &Self::SetClean, Scripted)
        .Method("SetOnScreen", &Self::SetOnScreen, Scripted)
        .Method("SetOffScreen", &Self::SetOffScreen, Scripted)
        .Method("SetPosition", &Self::SetPosition, Scripted)
        .Method("RebuildShaderData", &Self::RebuildShaderData, Scripted)
        .Field("ShaderCacheData", &Self::ShaderCacheData, kOpen)
        .Field("m_Idx", &Self::m_Idx, kOpen)
        .Property("m_dataAccessor", &Self::GetPlate, &Self::SetPlate, Scripted)
        .Property("BlockCount", &Self::BlockCount, Scripted)
        .Property("IsOnScreen", &Self::IsOnScreen, Scripted);
}

// The template's members are defined in this source file, so other code can link only against the
// kinds instantiated here.
template class GpuHudStyleDataAccessor<ImageStyleShaderData>;
template class GpuHudStyleDataAccessor<TextStyleShaderData>;
template class GpuHudStyleDataAccessor<HealthBarStyleShaderData>;
template class GpuHudStyleDataAccessor<CustomStyleShaderData>;

// These are the operations that do not depend on the record type, so scripts can drive an element
// of any kind through them.
void IGpuHudStyleDataAccessor::Describe(ClassBuilder<IGpuHudStyleDataAccessor>& type) {
    using Self = IGpuHudStyleDataAccessor;
    type.Method("SetOnScreen", &Self::SetOnScreen, Scripted)
        .Method("SetOffScreen", &Self::SetOffScreen, Scripted)
        .Method("SetPosition", &Self::SetPosition, Scripted)
        .Method("RebuildShaderData", &Self::RebuildShaderData, Scripted)
        .Method("Dispose", &Self::Dispose, Scripted)
        .Property("IsOnScreen", &Self::IsOnScreen, Scripted);
}

namespace GpuHud {

void GpuHudImageStyleAccessor::Describe(ClassBuilder<GpuHudImageStyleAccessor>& type) {
    using Self = GpuHudImageStyleAccessor;
    type.Constructor<std::shared_ptr<GpuHudImageStyleAsset>, std::shared_ptr<GpuHudDataAccessor>, Handle<Texture>>()
        .Defaults({nullptr})
        .Property("sprite", Overload<>(&Self::sprite), Overload<Handle<Sprite>>(&Self::sprite), Scripted);
}

void GpuHudTextStyleAccessor::Describe(ClassBuilder<GpuHudTextStyleAccessor>& type) {
    using Self = GpuHudTextStyleAccessor;
    type.Constructor<std::shared_ptr<GpuHudTextStyleAsset>, std::shared_ptr<GpuHudDataAccessor>, Handle<Texture>>()
        .Defaults({nullptr})
        .Property("Text", Overload<>(&Self::Text), Overload<std::string>(&Self::Text), Scripted);
}

// Percent is a plain field, so writing it does not rebuild the records, unlike setting `sprite` or
// `Text`. The change shows after the next `RebuildShaderData` or `SetPosition`.
void GpuHudHealthBarAccessor::Describe(ClassBuilder<GpuHudHealthBarAccessor>& type) {
    using Self = GpuHudHealthBarAccessor;
    type.Constructor<std::shared_ptr<GpuHudHealthBarStyleAsset>, std::shared_ptr<GpuHudDataAccessor>, Handle<Texture>>()
        .Defaults({nullptr})
        .Field("Percent", &Self::Percent, kOpen);
}

}  // namespace GpuHud
