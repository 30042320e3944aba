/*
 * Holds a texture's pixels in one of two states: the whole mip chain in `m_pixels`, or, while
 * `m_streamed` is set, just the levels that still wait for upload. Edits change memory first,
 * `Apply` and `ApplyRows` note what is stale, and `PrepareForSampling` brings the GPU up to date
 * when the texture is next drawn. `Level` is the gate between the states: whoever asks for pixels
 * ends streaming and gets the full chain. Size, format and level count can be read in either state
 * without that cost.
 */
#include "engine/graphics/texture/PixelTexture.h"

#include "engine/base/Error.h"
#include "engine/base/WorkerPool.h"
#include "engine/graphics/TextureStreaming.h"
#include "engine/graphics/import/TextureImporter.h"
#include "engine/graphics/internal/TextureStorage.h"
#include "engine/graphics/shader/ChangeStamp.h"
#include "engine/graphics/texture/LayeredTextures.h"
#include "engine/graphics/texture/StreamedPixels.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

/// For `TextureMemory`. Kept to the end, as textures may outlive the statics.
std::unordered_set<const PixelTexture*>& LivingTextures() {
    static auto& s_textures = *new std::unordered_set<const PixelTexture*>;
    return s_textures;
}

struct Extent {
    int width;
    int height;
    int layers;

    bool IsSmallest(bool isVolume) const { return width == 1 && height == 1 && (!isVolume || layers == 1); }
    // As a volume 5 x 1 x 6 becomes 2 x 1 x 3; as an array it keeps its 6 layers.
    Extent Halved(bool isVolume) const {
        return {std::max(width / 2, 1), std::max(height / 2, 1), isVolume ? std::max(layers / 2, 1) : layers};
    }
    bool operator==(const Extent&) const = default;
};

Extent ExtentOf(const Bitmap& bitmap) {
    return {bitmap.Width(), bitmap.Height(), bitmap.Layers()};
}

// The smallest level halves to itself, so without the first test a chain could repeat 1 x 1
// without end.
bool IsNextLevel(const Bitmap& larger, const Bitmap& smaller, bool isVolume) {
    return !ExtentOf(larger).IsSmallest(isVolume) && ExtentOf(larger).Halved(isVolume) == ExtentOf(smaller) &&
           larger.Format() == smaller.Format();
}

// An empty bitmap has no layers and so suits no dimension.
bool Suits(const Bitmap& largest, TextureDimension dimension) {
    if (dimension == TextureDimension::Cube) {
        return largest.Layers() == Cubemap::kFaceCount && largest.Width() == largest.Height();
    }
    return dimension == TextureDimension::Tex2D ? largest.Layers() == 1 : largest.Layers() >= 1;
}

}  // namespace

// Each level is made from the one before, not from the largest: 8 x 2 gives 4 x 1, 2 x 1 and 1 x
// 1.
MipChain MakeMipChain(Bitmap largest, bool mipChain, bool isSrgb, bool isVolume) {
    MipChain chain = {.isSrgb = isSrgb};
    chain.levels.push_back(std::move(largest));
    while (mipChain && !ExtentOf(chain.levels.back()).IsSmallest(isVolume)) {
        chain.levels.push_back(chain.levels.back().Halved(isSrgb, isVolume));
    }
    return chain;
}

PixelTexture::PixelTexture(int width, int height, int layers, TextureFormat format, bool mipChain, bool linear,
                           bool isVolume) {
    LivingTextures().insert(this);
    m_pixels.isSrgb = !linear;
    for (Extent extent = {width, height, layers};; extent = extent.Halved(isVolume)) {
        m_pixels.levels.emplace_back(extent.width, extent.height, format, extent.layers);
        if (!mipChain || extent.IsSmallest(isVolume)) {
            break;
        }
    }
}

PixelTexture::~PixelTexture() {
    LivingTextures().erase(this);
}

// Counts pixels in main memory, not those on the GPU. The set has no lock, so this must not run
// while another thread creates or destroys a texture.
std::int64_t TextureMemory::CpuBytes() {
    std::int64_t bytes = 0;
    for (const PixelTexture* texture : LivingTextures()) {
        bytes += texture->HeldBytes();
    }
    return bytes;
}

std::int64_t PixelTexture::HeldBytes() const {
    std::int64_t bytes = 0;
    for (const Bitmap& level : m_streamed ? m_streamed->pending : m_pixels.levels) {
        bytes += static_cast<std::int64_t>(level.Bytes().size());
    }
    return bytes;
}

// While streaming, `m_pixels` has no levels, so this and the next three getters answer from what
// `StartStreaming` recorded. Asking `Level` instead would load the whole texture.
int PixelTexture::Width() const {
    return m_streamed ? m_streamed->width : Level(0).Width();
}

int PixelTexture::Height() const {
    return m_streamed ? m_streamed->height : Level(0).Height();
}

TextureFormat PixelTexture::Format() const {
    return m_streamed ? m_streamed->format : Level(0).Format();
}

int PixelTexture::MipmapCount() const {
    return m_streamed ? static_cast<int>(m_streamed->levelBytes.size()) : static_cast<int>(m_pixels.levels.size());
}

// Streaming must stop before the range check, since `MipmapCount` then counts the levels really
// held. After `OnDestroy` there are none, and every level throws. The reference lasts until the
// chain is replaced, as by `SetMipChain`.
const Bitmap& PixelTexture::Level(int mipLevel) const {
    if (m_streamed) {
        StopStreaming();
    }
    if (mipLevel < 0 || mipLevel >= MipmapCount()) {
        throw Error("The texture \"{}\" has no mip level {}.", Name(), mipLevel);
    }
    return m_pixels.levels[mipLevel];
}

Bitmap& PixelTexture::Level(int mipLevel) {
    return const_cast<Bitmap&>(std::as_const(*this).Level(mipLevel));
}

// Goes from large to small, because each level is averaged from the one just rebuilt. Without
// `updateMipmaps` the levels stay as the caller left them and are merely marked for upload.
void PixelTexture::Apply(bool updateMipmaps) {
    for (int level = 1; updateMipmaps && level < MipmapCount(); ++level) {
        Level(level) = Level(level - 1).Halved(m_pixels.isSrgb, Dimension() == TextureDimension::Tex3D);
    }
    m_isStale = true;
    ChangeStamp::Advance();
}

void PixelTexture::ApplyRows(int first, int count) {
    // Changed rows would alter the smaller levels as well, so a texture with mipmaps is rebuilt in
    // full.
    if (MipmapCount() > 1) {
        return Apply();
    }
    // With 10 rows, first 8 and count 5 give the range 8 to 10. Limiting the count, rather than a
    // sum, avoids overflow.
    const int begin = std::clamp(first, 0, Height());
    const int end = begin + std::clamp(count, 0, Height() - begin);
    // Keeps one range that spans all the calls since the last upload: rows 2 to 4 and then 7 to 9
    // become 2 to 9. An empty range has no start worth keeping, so the new one replaces it.
    m_firstStaleRow = m_firstStaleRow < m_endStaleRow ? std::min(m_firstStaleRow, begin) : begin;
    m_endStaleRow = std::max(m_endStaleRow, end);
    ChangeStamp::Advance();
}

void PixelTexture::SetMipChain(MipChain pixels) {
    const std::vector<Bitmap>& levels = pixels.levels;
    const auto isBroken = [this](const Bitmap& larger, const Bitmap& smaller) {
        return !IsNextLevel(larger, smaller, Dimension() == TextureDimension::Tex3D);
    };
    // Checked before anything changes, so a refused chain leaves the texture as it was. The chain
    // may stop before 1 x 1, but no level may be missing in between.
    if (levels.empty() || !Suits(levels[0], Dimension()) ||
        std::ranges::adjacent_find(levels, isBroken) != levels.end()) {
        throw Error("The sizes of the pixels given to \"{}\" do not suit a {}.", Name(), GetClass().Name());
    }
    m_streamed.reset();
    m_pixels = std::move(pixels);
    // The new pixels may differ in size or format, so the next `PrepareForSampling` has to create
    // new storage.
    m_storage.reset();
}

void PixelTexture::CopyLayer(const PixelTexture& source, int sourceLayer, int layer) {
    if (source.Width() != Width() || source.Height() != Height()) {
        throw Error("Cannot copy \"{}\" ({} x {}) into \"{}\" ({} x {}).", source.Name(), source.Width(),
                    source.Height(), Name(), Width(), Height());
    }
    // Equal formats are copied byte for byte, others by way of `Color`. `Level` ends streaming on
    // both textures.
    for (int level = 0; level < std::min(source.MipmapCount(), MipmapCount()); ++level) {
        if (source.Format() == Format()) {
            std::ranges::copy(source.Level(level).LayerBytes(sourceLayer), Level(level).LayerBytes(layer).begin());
        } else {
            SetLayerPixels(source.LayerPixels(sourceLayer, level), layer, level);
        }
    }
    // If the source has 3 levels and this texture 5, the last two would keep old pixels, so the
    // smaller levels are rebuilt. Otherwise every level has been copied.
    Apply(source.MipmapCount() < MipmapCount());
}

Texture::Native PixelTexture::PrepareForSampling() {
    if (m_streamed) {
        return PrepareStreamed();
    }
    const std::span<const Bitmap> levels = std::span(m_pixels.levels).subspan(SkippedLevels());
    // The level count changes when `MasterTextureLimit` does. New storage holds nothing yet, hence
    // the full upload.
    if (!m_storage || m_storage->LevelCount() != std::ssize(levels)) {
        m_storage = std::make_unique<gl::TextureStorage>(Dimension(), levels, m_pixels.isSrgb);
        m_isStale = true;
    }
    if (m_isStale) {
        m_storage->Upload(levels);
    } else if (m_firstStaleRow < m_endStaleRow) {
        // Stale rows are recorded for textures with a single level, so level 0 of the storage is
        // the one to update.
        m_storage->UploadRows(levels[0], 0, m_firstStaleRow, m_endStaleRow - m_firstStaleRow);
    }
    m_isStale = false;
    m_firstStaleRow = m_endStaleRow = 0;
    return {m_storage->Name(), levels.size() > 1};
}

int PixelTexture::SkippedLevels() const {
    const bool isLimited = Dimension() == TextureDimension::Tex2D || Dimension() == TextureDimension::Tex2DArray;
    // At least one level is left: a limit of 3 on a chain of 2 skips 1.
    return isLimited ? std::min(MasterTextureLimit(), MipmapCount() - 1) : 0;
}

std::vector<Color> PixelTexture::LayerPixels(int layer, int mipLevel) const {
    const Bitmap& bitmap = Level(mipLevel);
    std::vector<Color> colors(static_cast<size_t>(bitmap.Width()) * bitmap.Height());
    for (int i = 0; i < std::ssize(colors); ++i) {
        colors[i] = bitmap.GetPixel(i % bitmap.Width(), i / bitmap.Width(), layer);
    }
    return colors;
}

// Surplus colours are ignored, which `Texture3D::SetPixels` relies on; too few throw before the
// first write.
void PixelTexture::SetLayerPixels(std::span<const Color> colors, int layer, int mipLevel) {
    Bitmap& bitmap = Level(mipLevel);
    const int count = bitmap.Width() * bitmap.Height();
    if (std::ssize(colors) < count) {
        throw Error("The texture \"{}\" needs {} colours, and was given {}.", Name(), count, colors.size());
    }
    for (int i = 0; i < count; ++i) {
        bitmap.SetPixel(i % bitmap.Width(), i / bitmap.Width(), colors[i], layer);
    }
}

// A streamed original is read from its source in full and goes on streaming itself. The copy does
// not stream.
void PixelTexture::OnCopied(const Object& source) {
    const auto& original = static_cast<const PixelTexture&>(source);
    if (original.m_streamed) {
        SetMipChain(original.ReadWhole());
    } else {
        SetMipChain(original.m_pixels);
    }
}

void PixelTexture::OnDestroy() {
    m_storage.reset();
    m_streamed.reset();
    m_pixels.levels.clear();
}

int PixelTexture::StreamedLevel() const {
    return m_streamed ? m_streamed->loadedLevel : 0;
}

void PixelTexture::StartStreaming(MipChainTail tail, std::function<std::string()> read, std::string origin) {
    auto streamed = std::make_unique<StreamedPixels>();
    streamed->read = std::move(read);
    streamed->origin = std::move(origin);
    streamed->levelBytes = std::move(tail.levelBytes);
    streamed->width = tail.width;
    streamed->height = tail.height;
    streamed->format = tail.format;
    streamed->loadedLevel = tail.first;
    streamed->pending = std::move(tail.chain.levels);
    // The levels go, but `isSrgb` stays, as `PrepareStreamed` needs it to create storage.
    m_pixels = {.isSrgb = tail.chain.isSrgb};
    m_storage.reset();
    m_streamed = std::move(streamed);
    ChangeStamp::Advance();
}

// Must be called while streaming. `levels` has to run from `first` to the end of the chain, since
// `PrepareStreamed` sizes the new storage by it.
void PixelTexture::ReceiveStreamedLevels(int first, std::vector<Bitmap> levels) {
    m_streamed->loadedLevel = first;
    m_streamed->pending = std::move(levels);
    ChangeStamp::Advance();
}

void PixelTexture::DropStreamedLevels(int first) {
    StreamedPixels& streamed = *m_streamed;
    const int count = static_cast<int>(streamed.levelBytes.size());
    // There is nothing larger to drop, or no level would remain.
    if (first <= streamed.loadedLevel || first >= count) {
        return;
    }
    if (!streamed.pending.empty()) {
        // With level 2 loaded and 2 to 5 pending, dropping to 4 erases two entries. `loadedLevel`
        // is still the old value here and is updated last.
        streamed.pending.erase(streamed.pending.begin(),
                               streamed.pending.begin() + std::min<std::ptrdiff_t>(first - streamed.loadedLevel,
                                                                                   std::ssize(streamed.pending)));
    }
    // The storage may start at a coarser level than `loadedLevel` while uploads are pending, so it
    // is compared by its own first level. The smaller one is built from the old, which must live
    // until then.
    if (m_storage && m_storageFirst < first) {
        auto smaller = std::make_unique<gl::TextureStorage>(*m_storage, first - m_storageFirst);
        m_storage = std::move(smaller);
        m_storageFirst = first;
    }
    streamed.loadedLevel = first;
    ChangeStamp::Advance();
}

MipChain PixelTexture::ReadWhole() const {
    try {
        return DecodeMipChain(m_streamed->read());
    } catch (const Error& error) {
        throw Error("{}: {}", m_streamed->origin, error.what());
    }
}

void PixelTexture::StopStreaming() const {
    // Reading comes first: it needs `m_streamed`, and if it throws, the texture goes on streaming
    // unchanged.
    MipChain whole = ReadWhole();
    m_streamed.reset();
    m_storage.reset();
    m_pixels = std::move(whole);
    ChangeStamp::Advance();
}

Texture::Native PixelTexture::PrepareStreamed() {
    StreamedPixels& streamed = *m_streamed;
    streamed.sampledFrame = Time::FrameCount();
    if (!streamed.pending.empty()) {
        auto storage = std::make_unique<gl::TextureStorage>(Dimension(), streamed.pending, m_pixels.isSrgb);
        // The coarser levels that the GPU has already move there, and only the new ones come from memory.
        const int first = streamed.loadedLevel;
        // With level 5 on the GPU and levels 3 to 8 pending, `fresh` is 2: levels 3 and 4 are
        // uploaded and the rest copied. Without usable storage it is 0, and everything pending is
        // uploaded.
        const int fresh = m_storage && m_storageFirst > first ? m_storageFirst - first : 0;
        const auto uploaded =
            std::span<const Bitmap>(streamed.pending).first(fresh > 0 ? fresh : streamed.pending.size());
        for (int level = 0; level < std::ssize(uploaded); ++level) {
            storage->UploadRows(uploaded[level], level, 0, uploaded[level].Height());
        }
        if (fresh > 0) {
            storage->CopyLevels(*m_storage, 0, fresh);
        }
        m_storage = std::move(storage);
        m_storageFirst = first;
        // Large blocks go back to the system, which takes long enough to stall a frame.
        WorkerPool::Shared().Run([levels = std::move(streamed.pending)] {});
        streamed.pending = {};
    }
    // Nothing has been uploaded so far and nothing is pending.
    if (!m_storage) {
        return {};
    }
    return {m_storage->Name(), m_storage->LevelCount() > 1};
}

void PixelTexture::Describe(ClassBuilder<PixelTexture>& type) {
    BRASK_ENUM(TextureFormat, Alpha8, RGB24, RGBA32, RGBAHalf, RGBAFloat, R8);
    // A method pointer carries no default arguments, so the one for `Apply` is given again.
    type.Property("format", &PixelTexture::Format, Scripted)
        .Property("mipmapCount", &PixelTexture::MipmapCount, Scripted)
        .Method("Apply", &PixelTexture::Apply, Scripted)
        .Defaults({true});
}

}  // namespace engine
