/*
 * Turns the texture uses noted during a frame into a mip level for every streamed texture, then
 * drops levels at once or has workers read finer ones. `NoteDrawn` queues materials, `Update`
 * resolves the queue, prunes the texture list and runs `Plan`, `Plan` starts reads through
 * `Request`, and each result returns to the main thread in `Arrive`. Textures join in `Adopt`,
 * when their asset loads. Uses are matched by frame number, so they must be noted before the
 * `Update` of the same frame. Level 0 is the finest, so a higher number means a coarser texture.
 */
#include "engine/graphics/TextureStreaming.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/WorkerPool.h"
#include "engine/content/AssetTypes.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/import/TextureImporter.h"
#include "engine/graphics/internal/TextureStorage.h"
#include "engine/graphics/texture/PixelTexture.h"
#include "engine/graphics/texture/StreamedPixels.h"
#include "engine/graphics/texture/StreamingPlan.h"
#include "engine/graphics/texture/TextureStreamer.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

namespace engine {
namespace {

/// A use is given one level finer than its size on screen asks for: its texture may be stretched over only part of
/// its bounds, and it may be seen at a slant.
constexpr int kSafetyLevels = 1;
/// How much of a texture shows that was sampled without a renderer's report: as much as a picture across the screen.
/// Such a use counts into the next frame too, as what draws after the render, such as `OnGUI`, samples it after the
/// plan.
constexpr float kUnmeasuredView = 1;
/// A read that failed is not tried again.
constexpr int kReadFailed = -2;

TextureStreaming::Settings s_settings;
// This and `s_reduction` repeat two settings as atomics, because the summarising step of a load
// reads them and may run on a worker. `s_settings` itself is for the main thread.
std::atomic<bool> s_enabled = false;
std::atomic<int> s_reduction = 0;
TextureStreaming::Statistics s_statistics;
/// Every streamed texture, and some that have left the streaming since the last `Update`.
std::vector<Handle<PixelTexture>> s_textures;
/// The materials drawn in this frame, each time with its size on screen. Objects are freed only between frames, and
/// `Update` reads these within the frame.
std::vector<std::pair<const Material*, float>> s_drawnMaterials;

// Accepts only a single-layer chain that halves down to 1x1 with tightly packed levels. At 4 bytes
// a pixel, 8x4 must hold 128, 32, 8 and 4 bytes.
bool HasChainShape(const MipChainTail& tail) {
    if (tail.layers != 1 || tail.levelBytes.size() < 2 || tail.width < 1 || tail.height < 1) {
        return false;
    }
    const std::int64_t texel = BytesPerPixel(tail.format);
    for (size_t level = 0; level < tail.levelBytes.size(); ++level) {
        // The shorter side reaches 0 before the longer one is done, so it is held at 1.
        const std::int64_t width = std::max(tail.width >> level, 1);
        const std::int64_t height = std::max(tail.height >> level, 1);
        if (tail.levelBytes[level] != texel * width * height) {
            return false;
        }
    }
    // Checks the number of levels: a longest side of 8 needs four, as 8 >> 3 is 1, while three
    // levels would give 2 and five would give 0.
    return std::max(tail.width, tail.height) >> (tail.levelBytes.size() - 1) == 1;
}

// The share of the texture's longer side that the screen shows: 256 pixels of a 1024 texture give
// 0.25. Negative and non-finite results become 0, so no NaN reaches the comparisons and the sort
// in `Plan`.
float ViewOf(const PixelTexture& texture, float pixels) {
    const float view = pixels / static_cast<float>(std::max(texture.Width(), texture.Height()));
    return std::isfinite(view) ? std::max(view, 0.0f) : 0.0f;
}

// A view of 0.25 asks for level 2 and gets level 1 after the safety level. Views above 0.5 come
// out negative or are already 0, and are held at level 0.
int NeededLevel(float view) {
    if (view <= 0) {
        return StreamingNeed::kNotInUse;
    }
    return std::max(Mathf::FloorToInt(-std::log2(view)) - kSafetyLevels, 0);
}

}  // namespace

void TextureStreaming::Configure(const Settings& settings) {
    s_settings = settings;
    s_settings.maxLevelReduction = std::max(settings.maxLevelReduction, 0);
    // At least one read must be allowed, or `Plan` would never start any and dropped levels could
    // not come back, even after streaming is turned off.
    s_settings.maxFileRequests = std::max(settings.maxFileRequests, 1);
    s_settings.budgetBytes = std::max<std::int64_t>(settings.budgetBytes, 0);
    s_enabled = s_settings.enabled;
    s_reduction = s_settings.maxLevelReduction;
}

const TextureStreaming::Settings& TextureStreaming::GetSettings() {
    return s_settings;
}

bool TextureStreaming::IsEnabled() {
    return s_enabled;
}

TextureStreaming::Statistics TextureStreaming::GetStatistics() {
    Statistics statistics = s_statistics;
    // Read at the moment of the call; the other figures are as `Plan`, `Request` and `Arrive` left
    // them.
    statistics.uploadedBytes = gl::TextureStorage::UploadedBytes();
    return statistics;
}

void TextureStreaming::NoteDrawn(const Material& material, const MaterialPropertyBlock* properties, float pixels) {
    TextureStreamer::NoteDrawn(material, properties, pixels);
}

bool TextureStreaming::WantsUses() {
    // Uses still matter after streaming is turned off while streamed textures remain: their views
    // decide whose levels are read back first.
    return s_settings.enabled || s_statistics.streamedTextures > 0;
}

void TextureStreaming::Update() {
    TextureStreamer::Update();
}

void TextureStreamer::NoteTexture(Texture* texture, float pixels, int frame) {
    auto* pixelTexture = dynamic_cast<PixelTexture*>(texture);
    if (!pixelTexture || !pixelTexture->IsStreamed()) {
        return;
    }
    StreamedPixels& streamed = *pixelTexture->m_streamed;
    const float view = ViewOf(*pixelTexture, pixels);
    // The largest use within one frame wins, and the first note of a new frame replaces the old
    // value: 0.5 then 0.25 in one frame keeps 0.5. The frame must be compared before the next line
    // overwrites it.
    streamed.view = streamed.notedFrame == frame ? std::max(streamed.view, view) : view;
    streamed.notedFrame = frame;
}

void TextureStreamer::NoteDrawn(const Material& material, const MaterialPropertyBlock* properties, float pixels) {
    if (!TextureStreaming::WantsUses()) {
        return;
    }
    // Only the address is queued here; the material's textures are looked up in
    // `NoteDrawnMaterials`. Those of the property block are noted at once, so no pointer to the
    // block is kept.
    s_drawnMaterials.push_back({&material, pixels});
    if (properties && !properties->IsEmpty()) {
        const int frame = Time::FrameCount();
        for (const MaterialPropertyBlock::Entry& entry : properties->Entries()) {
            NoteTexture(entry.texture.Get(), pixels, frame);
        }
    }
}

void TextureStreamer::RegisterAssetType() {
    const auto summarise = [](std::string_view payload) {
        // With streaming on, loading starts from the coarsest level the reduction allows, and
        // finer ones follow when a plan wants them. With it off, the tail is asked for from level
        // 0.
        return DecodeMipChainTail(payload, TextureStreaming::IsEnabled() ? s_reduction.load() : 0);
    };
    AssetTypes::AddSummarised<PixelTexture>(
        summarise, [](PixelTexture& texture, MipChainTail tail, const AssetTypes::PayloadReader& read,
                      const AssetTypes::PayloadOrigin& origin) {
            Adopt(texture, std::move(tail), read, origin.DescribeFailure("its pixels cannot be read"));
        });
}

void TextureStreamer::Adopt(PixelTexture& texture, MipChainTail tail, std::function<std::string()> read,
                            std::string origin) {
    // A tail that starts at level 0 already holds everything, so there is nothing to stream.
    const bool streams = tail.first > 0 && texture.Dimension() == TextureDimension::Tex2D && HasChainShape(tail);
    if (!streams) {
        // A partial tail that cannot stream is no use alone: the payload is read again and decoded
        // whole, before this call returns.
        texture.SetMipChain(tail.first == 0 ? std::move(tail.chain) : DecodeMipChain(read()));
        return;
    }
    texture.StartStreaming(std::move(tail), std::move(read), std::move(origin));
    s_textures.emplace_back(&texture);
}

void TextureStreamer::Update() {
    const int frame = Time::FrameCount();
    // Runs even when no texture is streamed, since it also empties the queue, whose raw pointers
    // must not outlive the frame.
    NoteDrawnMaterials(frame);
    // `Plan` follows these handles without a null test, so destroyed textures have to go first.
    std::erase_if(s_textures, [](const Handle<PixelTexture>& texture) { return !texture || !texture->IsStreamed(); });
    if (s_textures.empty()) {
        s_statistics.streamedTextures = 0;
        s_statistics.streamedBytes = 0;
        return;
    }
    Plan(frame);
}

void TextureStreamer::NoteDrawnMaterials(int frame) {
    // Puts equal materials side by side, largest size first, so the loop below needs only the
    // first entry of each: A at 100, B at 50 and A at 300 note A once, with 300. `std::less` is
    // used because plain `<` gives no dependable order for unrelated pointers.
    std::ranges::sort(s_drawnMaterials, [](const auto& a, const auto& b) {
        return std::less<>()(a.first, b.first) || (a.first == b.first && a.second > b.second);
    });
    const Material* previous = nullptr;
    for (const auto& [material, pixels] : s_drawnMaterials) {
        if (material != previous) {
            for (const MaterialPropertyBlock::Entry& entry : material->Values().Entries()) {
                NoteTexture(entry.texture.Get(), pixels, frame);
            }
            previous = material;
        }
    }
    s_drawnMaterials.clear();
}

void TextureStreamer::Plan(int frame) {
    // `streamed`, `needs` and the planned `levels` share one index and must stay in step.
    std::vector<PixelTexture*> streamed;
    std::vector<StreamingNeed> needs;
    for (const Handle<PixelTexture>& texture : s_textures) {
        if (StreamedPixels* pixels = texture->m_streamed.get()) {
            streamed.push_back(texture.Get());
            StreamingNeed& need =
                needs.emplace_back(StreamingNeed{.levelBytes = pixels->levelBytes, .loadedLevel = pixels->loadedLevel});
            // A reported size takes precedence over mere sampling. Without a report, sampling in
            // this frame or the last asks for every level: in frame 10, a sample from frame 9
            // counts and one from frame 8 does not.
            if (pixels->notedFrame == frame) {
                need.neededLevel = NeededLevel(pixels->view);
                need.view = pixels->view;
            } else if (pixels->sampledFrame >= frame - 1) {
                need.neededLevel = 0;
                need.view = kUnmeasuredView;
            }
        }
    }
    StreamingLimits limits = {.budgetBytes = s_settings.budgetBytes,
                              .maxLevelReduction = s_settings.maxLevelReduction,
                              .discardUnusedLevels = s_settings.discardUnusedLevels,
                              .masterLimit = Texture::MasterTextureLimit()};
    // When off, the budget and the reduction no longer hold anything back, so textures still
    // streamed grow to full size; the master limit goes on applying.
    if (!s_settings.enabled) {
        limits = {.budgetBytes = INT64_MAX, .maxLevelReduction = 0, .masterLimit = limits.masterLimit};
    }
    const std::vector<int> levels = PlanStreamedLevels(needs, limits);

    s_statistics.streamedTextures = static_cast<int>(streamed.size());
    s_statistics.streamedBytes = 0;
    std::vector<size_t> wanting;
    for (size_t i = 0; i < streamed.size(); ++i) {
        StreamedPixels& pixels = *streamed[i]->m_streamed;
        if (levels[i] > pixels.loadedLevel) {
            // Counted before the drop, while `loadedLevel` still has its old value: going from
            // level 1 to 3 adds 2.
            s_statistics.levelsDropped += levels[i] - pixels.loadedLevel;
            streamed[i]->DropStreamedLevels(levels[i]);
        } else if (levels[i] < pixels.loadedLevel && pixels.requestedLevel == -1) {
            // Only -1 lets a read start. A level from 0 up means that one is in flight, and
            // `kReadFailed` that one failed.
            wanting.push_back(i);
        }
        s_statistics.streamedBytes += BytesFrom(pixels.levelBytes, pixels.loadedLevel);
    }
    // The request limit may cut the list short, so the textures largest in view go first; ties
    // keep their order.
    std::ranges::stable_sort(wanting, std::ranges::greater(), [&](size_t i) { return needs[i].view; });
    for (const size_t i : wanting) {
        if (s_statistics.requestsInFlight >= s_settings.maxFileRequests) {
            // The rest keep a `requestedLevel` of -1 and are considered again by the next plan.
            break;
        }
        Request(*streamed[i], levels[i]);
    }
}

void TextureStreamer::Request(PixelTexture& texture, int first) {
    StreamedPixels& pixels = *texture.m_streamed;
    pixels.requestedLevel = first;
    ++s_statistics.requestsInFlight;
    // The worker gets its own copies of the reader and the origin, and only a handle to the
    // texture, which may be destroyed or stop streaming meanwhile.
    WorkerPool::Shared().Run(
        [read = pixels.read, origin = pixels.origin, first, target = Handle<PixelTexture>(&texture)] {
            std::optional<MipChainTail> tail;
            std::string failure;
            try {
                tail = DecodeMipChainTail(read(), first);
            } catch (const std::exception& error) {
                // The error travels as text, so a failed read also posts `Arrive`, the one place
                // that lowers the count of requests in flight.
                failure = fmt::format("{}: {}", origin, error.what());
            }
            MainThread::Post([target, tail = std::move(tail), failure = std::move(failure)]() mutable {
                Arrive(target, std::move(tail), failure);
            });
        });
}

void TextureStreamer::Arrive(Handle<PixelTexture> target, std::optional<MipChainTail> tail,
                             const std::string& failure) {
    // Comes before every early return; otherwise reads for destroyed textures would use up the
    // request limit for good.
    --s_statistics.requestsInFlight;
    StreamedPixels* pixels = target ? target->m_streamed.get() : nullptr;
    if (!pixels) {
        return;
    }
    if (!tail) {
        // Keeps `Plan` from asking again; the texture stays at the levels it has.
        pixels->requestedLevel = kReadFailed;
        Log::Error(failure);
        return;
    }
    pixels->requestedLevel = -1;
    // The plan may have moved on during the read, so the tail is used only if it is still finer
    // than what is loaded and its level sizes agree. Otherwise it is discarded, and a later plan
    // may ask anew.
    if (tail->first < pixels->loadedLevel && tail->levelBytes == pixels->levelBytes) {
        s_statistics.levelsLoaded += pixels->loadedLevel - tail->first;
        target->ReceiveStreamedLevels(tail->first, std::move(tail->chain.levels));
    }
}

std::int64_t TextureMemory::GpuBytes() {
    return gl::TextureStorage::TotalBytes();
}

std::int64_t TextureMemory::StreamedBytes() {
    // Summed in `Plan`, so levels that arrive afterwards count from the next plan on.
    return s_statistics.streamedBytes;
}

void TextureMemory::Describe(ClassBuilder<TextureMemory>& type) {
    type.Property("gpuBytes", &GpuBytes, Scripted)
        .Property("cpuBytes", &CpuBytes, Scripted)
        .Property("streamedBytes", &StreamedBytes, Scripted);
}

}  // namespace engine
