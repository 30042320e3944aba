/*
 * Turns a baked navigation map into bytes and back. A file is a magic text, a CRC-32 of the body,
 * and the body: grid parameters, a layer count, then each layer's header and three grids. `Decode`
 * tests magic and checksum before it parses, then holds the parts to fixed ranges and throws at
 * the first failure, so a half-read map is not returned. `Encode` tests nothing, and the two must
 * keep the same field order.
 */
#include "engine/navigation/internal/MapFile.h"

#include <algorithm>
#include <cmath>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Crc32.h"
#include "engine/base/Error.h"
#include "engine/navigation/NavigationMap.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "BRASKNAV1";
constexpr int kSide = MapFile::kTileCells;
constexpr int kFarthestTile = 4096;
constexpr float kFarthest = 1e6f;

void Require(bool condition, std::string_view what) {
    if (!condition) {
        throw Error("This is no sound navigation map: {}.", what);
    }
}

// A NaN fails both comparisons, and so counts as outside.
bool Within(float value, float low, float high) {
    return value >= low && value <= high;
}

bool IsPlace(const float (&place)[3]) {
    return std::ranges::all_of(place, [](float value) { return Within(value, -kFarthest, kFarthest); });
}

// The stored limits for tiles and obstacles are not looked at, since `Tiles` puts its own in their
// place.
void Check(const dtTileCacheParams& parameters) {
    Require(IsPlace(parameters.orig) && parameters.width == kSide && parameters.height == kSide, "its grid is wrong");
    Require(Within(parameters.cs, 0.01f, 10) && Within(parameters.ch, 0.01f, 10), "its cells have a wrong size");
    for (const float size : {parameters.walkableHeight, parameters.walkableRadius, parameters.walkableClimb,
                             parameters.maxSimplificationError}) {
        Require(Within(size, 0, 100), "its agent has a wrong size");
    }
}

void Check(const dtTileCacheLayerHeader& header) {
    Require(header.magic == DT_TILECACHE_MAGIC && header.version == DT_TILECACHE_VERSION, "a tile is of another kind");
    Require(header.width == kSide && header.height == kSide && header.maxx < kSide && header.maxy < kSide &&
                header.hmin <= header.hmax,
            "a tile has a wrong size");
    const auto isNear = [](int index) { return index >= 0 && index < kFarthestTile; };
    Require(
        isNear(header.tx) && isNear(header.ty) && isNear(header.tlayer) && IsPlace(header.bmin) && IsPlace(header.bmax),
        "a tile lies too far out");
}

void CheckCells(const MapFile::Layer& layer) {
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            // Bits 0 to 3 stand for the neighbours at x-1, z+1, x+1 and z-1. The corner x = 0, z =
            // 63 gives 1 | 2 = 3, so neither of those links may be set there.
            const int outward = (x == 0) | (z == kSide - 1) << 1 | (x == kSide - 1) << 2 | (z == 0) << 3;
            Require((layer.links[z * kSide + x] & outward) == 0, "a cell links to one outside its tile");
            // Stored areas are shifted up by 1, so `kAreaCount` itself is still valid. The cast
            // matters where `char` is signed: a byte of 200 would read as -56 and pass.
            Require(static_cast<uint8_t>(layer.areas[z * kSide + x]) <= NavigationMap::kAreaCount,
                    "an area is unknown");
        }
    }
}

}  // namespace

std::string MapFile::Encode() const {
    ByteWriter body;
    body.Write(parameters);
    body.WriteVarUInt(layers.size());
    for (const Layer& layer : layers) {
        body.Write(layer.header);
        // Grid lengths are not stored. Each grid must have exactly 64 * 64 = 4096 bytes, or
        // `Decode` reads all that follows from the wrong place.
        body.WriteBytes(layer.heights + layer.areas + layer.links);
    }
    ByteWriter file;
    file.WriteBytes(kMagic);
    file.Write<uint32_t>(Crc32(body.Bytes()));
    file.WriteBytes(body.Bytes());
    return file.Take();
}

MapFile MapFile::Decode(std::string_view bytes) {
    Require(bytes.starts_with(kMagic), "it is a file of another kind");
    ByteReader reader(bytes.substr(kMagic.size()));
    const auto checksum = reader.Read<uint32_t>();
    // What the reader has left after the checksum is the body, so this offset is where the body
    // starts.
    Require(checksum == Crc32(bytes.substr(bytes.size() - reader.Remaining())), "it is cut or damaged");

    MapFile file = {reader.Read<dtTileCacheParams>()};
    Check(file.parameters);
    file.layers.resize(reader.ReadCount(3 * kSide * kSide));
    Require(file.layers.size() <= kMostLayers, "it has too many tiles");
    for (Layer& layer : file.layers) {
        layer.header = reader.Read<dtTileCacheLayerHeader>();
        for (std::string* grid : {&layer.heights, &layer.areas, &layer.links}) {
            *grid = reader.ReadBytes(kSide * kSide);
        }
        Check(layer.header);
        CheckCells(layer);
    }
    return file;
}

}  // namespace engine
