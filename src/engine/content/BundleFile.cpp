#include "engine/content/BundleFile.h"

#include <lz4.h>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Crc32.h"
#include "engine/base/Error.h"
#include "engine/base/FileBytes.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "BRSK";
constexpr uint32_t kVersion = 1;
constexpr uint64_t kBestCompression = 255;  // No LZ4 block unpacks to more times its size.

std::string_view ReadCheckedIndex(ByteReader& file) {
    if (file.Remaining() < kMagic.size() || file.ReadBytes(kMagic.size()) != kMagic) {
        throw Error("it is not a bundle");
    }
    if (const auto version = file.Read<uint32_t>(); version != kVersion) {
        throw Error("it has format version {}, and this program reads version {}", version, kVersion);
    }
    const auto size = file.Read<uint32_t>();
    const auto checksum = file.Read<uint32_t>();
    const std::string_view index = file.ReadBytes(size);
    if (Crc32(index) != checksum) {
        throw Error("its index is damaged");
    }
    return index;
}

AssetEntry ReadEntry(ByteReader& index) {
    AssetEntry entry;
    entry.path = index.ReadString();
    entry.className = index.ReadString();
    entry.isListed = index.Read<bool>();
    for (size_t left = index.ReadCount(2); left > 0; --left) {
        entry.links.push_back({index.ReadString(), index.ReadString()});
    }
    return entry;
}

std::string Compress(std::string_view bytes) {
    if (bytes.size() > LZ4_MAX_INPUT_SIZE) {
        throw Error("An asset of {} bytes is too large for a bundle.", bytes.size());
    }
    const int size = static_cast<int>(bytes.size());
    std::string stored(LZ4_compressBound(size), '\0');
    stored.resize(LZ4_compress_default(bytes.data(), stored.data(), size, static_cast<int>(stored.size())));
    return stored.size() < bytes.size() ? stored : std::string(bytes);
}

}  // namespace

BundleFile::BundleFile(std::string bytes, std::string origin)
    : BundleFile(FileBytes::Of(std::move(bytes)), std::move(origin)) {}

BundleFile::BundleFile(std::shared_ptr<const FileBytes> bytes, std::string origin)
    : m_bytes(std::move(bytes)), m_origin(std::move(origin)) {
    try {
        ReadIndex();
    } catch (const std::exception& error) {
        throw Error("Cannot open the bundle '{}': {}", m_origin, error.what());
    }
}

void BundleFile::ReadIndex() {
    ByteReader file(m_bytes->View());
    ByteReader index(ReadCheckedIndex(file));
    const auto readBlock = [&] {
        const uint64_t size = index.ReadVarUInt();
        const std::string_view stored = file.ReadBytes(index.ReadVarUInt());
        const bool isPossible = size >= stored.size() && size <= stored.size() * kBestCompression;
        if (!isPossible || size > LZ4_MAX_INPUT_SIZE || Crc32(stored) != index.Read<uint32_t>()) {
            throw Error("the data of '{}' is damaged", m_entries.back().path);
        }
        return Block{stored, size};
    };

    m_name = index.ReadString();
    for (size_t left = index.ReadCount(); left > 0; --left) {
        m_entries.push_back(ReadEntry(index));
        m_blocks.push_back(readBlock());
        m_blocks.push_back(readBlock());
    }
    if (!index.AtEnd() || !file.AtEnd()) {
        throw Error("it goes on past its last asset");
    }
}

std::string BundleFile::Unpack(const Block& block) {
    if (block.stored.size() == block.size) {
        return std::string(block.stored);
    }
    std::string bytes(block.size, '\0');
    const int size = static_cast<int>(block.size);
    if (LZ4_decompress_safe(block.stored.data(), bytes.data(), static_cast<int>(block.stored.size()), size) != size) {
        throw Error("its data does not decompress");
    }
    return bytes;
}

void BundleFileWriter::Add(const AssetEntry& entry, std::string_view fields, std::string_view payload) {
    ByteWriter index;
    index.WriteString(entry.path);
    index.WriteString(entry.className);
    index.Write(entry.isListed);
    index.WriteVarUInt(entry.links.size());
    for (const AssetLink& link : entry.links) {
        index.WriteString(link.bundle);
        index.WriteString(link.path);
    }
    for (const std::string_view block : {fields, payload}) {
        const std::string stored = Compress(block);
        index.WriteVarUInt(block.size());
        index.WriteVarUInt(stored.size());
        index.Write(Crc32(stored));
        m_blocks += stored;
    }
    m_entries += index.Bytes();
    ++m_count;
}

std::string BundleFileWriter::ToBytes() const {
    ByteWriter index;
    index.WriteString(m_name);
    index.WriteVarUInt(m_count);
    index.WriteBytes(m_entries);

    ByteWriter file;
    file.WriteBytes(kMagic);
    file.Write(kVersion);
    file.Write(static_cast<uint32_t>(index.Size()));
    file.Write(Crc32(index.Bytes()));
    file.WriteBytes(index.Bytes());
    file.WriteBytes(m_blocks);
    return file.Take();
}

}  // namespace engine
