#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"
#include "ui/hud/GpuHudShaderData.h"

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace GpuHud {
template <class T>
class GpuHudStyleDataCollection;
class GpuHudImageStyleAsset;
class GpuHudTextStyleAsset;
class GpuHudHealthBarStyleAsset;
template <class T>
class IGpuHudStyle;
}  // namespace GpuHud

class GpuHudDataAccessor;

/// One element of a plate, as the plate drives it. Disposing it, or letting go of its last holder, takes its records
/// out of the HUD.
class IGpuHudStyleDataAccessor {
    BRASK_CLASS(IGpuHudStyleDataAccessor)

public:
    virtual ~IGpuHudStyleDataAccessor() = default;

    virtual void SetOnScreen() = 0;
    virtual void SetOffScreen() = 0;
    virtual void SetPosition() = 0;
    virtual void RebuildShaderData() = 0;
    virtual bool IsOnScreen() const = 0;
    virtual void Dispose() = 0;
};

/// The element of a style on one plate: a block of records in the collection of its kind and texture, and a cache of
/// them that rebuilds fill. The style and the collection are shared; the plate is not owned. Once disposed (`m_Idx`
/// -1), or once the pool that holds its collection is gone, it is inert. Main thread only.
template <class T>
class GpuHudStyleDataAccessor : public IGpuHudStyleDataAccessor {
    BRASK_CLASS(GpuHudStyleDataAccessor, IGpuHudStyleDataAccessor)

public:
    using Style = GpuHud::IGpuHudStyle<T>;
    using Collection = GpuHud::GpuHudStyleDataCollection<T>;

    /// Files the element under the texture (the default collection when there is none) with the style's current
    /// origin record, off screen. Throws when the HUD has no manager for this kind.
    GpuHudStyleDataAccessor(std::shared_ptr<Style> style, const std::shared_ptr<GpuHudDataAccessor>& plate,
                            engine::Handle<engine::Texture> texture);
    ~GpuHudStyleDataAccessor() override;

    /// The block's first record.
    T GetShaderData() const;
    /// Stores a record at `offset` in the block; throws for an offset outside it.
    void SetShaderData(const T& data, int offset = 0);
    void SetDirty() { m_Dirty = true; }
    void SetClean() { m_Dirty = false; }

    void SetOnScreen() override;
    void SetOffScreen() override;
    void SetPosition() override { RebuildShaderData(); }
    void RebuildShaderData() override;
    bool IsOnScreen() const override;
    void Dispose() override;

    int BlockCount() const;
    /// Throws once the plate has gone.
    GpuHudDataAccessor& Plate() const;
    std::shared_ptr<GpuHudDataAccessor> GetPlate() const { return m_dataAccessor.lock(); }
    void SetPlate(const std::shared_ptr<GpuHudDataAccessor>& plate) { m_dataAccessor = plate; }

    std::vector<T> ShaderCacheData;
    int m_Idx = -1;

protected:
    /// Whether the element still has a block; false when disposed or released.
    bool IsFiled() const;
    /// `m_Idx`, which scripts may have written: throws unless it names this element's block.
    int CheckedIdx() const;

private:
    friend Collection;

    std::shared_ptr<Style> m_Style;
    std::weak_ptr<GpuHudDataAccessor> m_dataAccessor;
    bool m_Dirty = false;
    std::shared_ptr<Collection> m_DataCollection;
    bool m_disposed = false;
};

namespace GpuHud {

class GpuHudImageStyleAccessor : public GpuHudStyleDataAccessor<ImageStyleShaderData> {
    BRASK_CLASS(GpuHudImageStyleAccessor, GpuHudStyleDataAccessor<ImageStyleShaderData>)

public:
    /// Takes the style's current sprite.
    GpuHudImageStyleAccessor(std::shared_ptr<GpuHudImageStyleAsset> style,
                             const std::shared_ptr<GpuHudDataAccessor>& plate, engine::Handle<engine::Texture> texture);

    engine::Handle<engine::Sprite> sprite() const { return _sprite; }
    /// Rebuilds. The element stays filed under its first texture.
    void sprite(engine::Handle<engine::Sprite> value);

private:
    engine::Handle<engine::Sprite> _sprite;
};

class GpuHudTextStyleAccessor : public GpuHudStyleDataAccessor<TextStyleShaderData> {
    BRASK_CLASS(GpuHudTextStyleAccessor, GpuHudStyleDataAccessor<TextStyleShaderData>)

public:
    /// Takes the style's current text.
    GpuHudTextStyleAccessor(std::shared_ptr<GpuHudTextStyleAsset> style,
                            const std::shared_ptr<GpuHudDataAccessor>& plate, engine::Handle<engine::Texture> texture);

    const std::string& Text() const { return _text; }
    /// Rebuilds.
    void Text(std::string value);

private:
    std::string _text;
};

class GpuHudHealthBarAccessor : public GpuHudStyleDataAccessor<HealthBarStyleShaderData> {
    BRASK_CLASS(GpuHudHealthBarAccessor, GpuHudStyleDataAccessor<HealthBarStyleShaderData>)

public:
    GpuHudHealthBarAccessor(std::shared_ptr<GpuHudHealthBarStyleAsset> style,
                            const std::shared_ptr<GpuHudDataAccessor>& plate, engine::Handle<engine::Texture> texture);

    float Percent = 0;  ///< Read at the next rebuild, which clamps it to 0..1.
};

}  // namespace GpuHud
