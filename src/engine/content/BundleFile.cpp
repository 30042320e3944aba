/*
 * Reads and writes the bundle format. A BundleFile checks all its blocks while it is constructed,
 * in one of two ways: ReadIndex keeps views into bytes already in memory, while
 * ReadIndexAsStreamed goes through a large file in pieces and copies out only the blocks worth
 * keeping. Both leave two blocks for each entry, fields at 2n and payload at 2n + 1, and Unpack
 * serves either kind. Open picks the way, and falls back to the first when the second fails.
 * BundleFileWriter has to write values in the order that both readers expect.
 */
#include "engine/content/BundleFile.h"

#include <lz4.h>

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Crc32.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/FileBytes.h"
#include "engine/base/Files.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "BRSK";
constexpr uint32_t kVersion = 1;
constexpr uint64_t kBestCompression = 255;  // No LZ4 block unpacks to more times its size.
// The magic and three numbers, 4 + 3 * 4 = 16 bytes; the index starts right after.
constexpr size_t kHeaderSize = kMagic.size() + 3 * sizeof(uint32_t);
/// From this size on a bundle's file is checked a piece at a time, and its payloads stay in it: memory for the whole
/// file would have to be made first, which takes longer than reading it, for payloads that may never be asked for.
constexpr int64_t kLeastStreamed = int64_t{1} << 20;
/// A payload up to this size is kept with the fields: reading it again would cost more than keeping it.
constexpr uint64_t kMostKept = 4 << 10;
constexpr size_t kStreamedPiece = size_t{64} << 10;  // Fresh memory too, and small enough to stay in the cache.

// Equal sizes mark plain data, so a stored size above the full one is never valid. 100 stored
// bytes can claim at most 25,500, which bounds what Unpack allocates, and the LZ4 limit keeps its
// casts to int in range. The product can wrap only for stored sizes that the other two tests rule
// out together.
bool IsPossible(uint64_t size, uint64_t stored) {
    return size >= stored && size <= stored * kBestCompression && size <= LZ4_MAX_INPUT_SIZE;
}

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
        // Braces evaluate from left to right, so the bundle is read before the path, as they were
        // written.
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
    // A tie also goes in plain, since equal sizes tell Unpack not to decompress. Empty input stays
    // empty, as LZ4 would make it longer.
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
    // Sizes and checksum come from the index, the bytes from the file reader, which moves on block
    // by block. The view points into m_bytes, which lives as long as this object. The error takes
    // its path from the last entry, so an entry must be added before its blocks are read.
    const auto readBlock = [&] {
        const uint64_t size = index.ReadVarUInt();
        const std::string_view stored = file.ReadBytes(index.ReadVarUInt());
        if (!IsPossible(size, stored.size()) || Crc32(stored) != index.Read<uint32_t>()) {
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

std::shared_ptr<const BundleFile> BundleFile::Open(std::string_view path) {
    std::shared_ptr<File> file;
    if (!Files::IsFolder(path)) {
        file = std::make_shared<File>(path, File::Mode::Read);
    }
    if (file && file->Size() >= kLeastStreamed) {
        try {
            // The constructor is private, so make_shared cannot reach it.
            return std::shared_ptr<const BundleFile>(new BundleFile(std::move(file), std::string(path)));
        } catch (const std::exception&) {
            // Read whole, a bundle that is not whole or damaged fails as one in memory does, in the same words.
        }
    }
    // Folders, files under 1 MiB and large files that failed above end up here.
    return std::make_shared<const BundleFile>(FileBytes::Read(path), std::string(path));
}

BundleFile::BundleFile(std::shared_ptr<const File> file, std::string origin)
    : m_file(std::move(file)), m_origin(std::move(origin)) {
    ReadIndexAsStreamed();
}

// Any failure here sends the caller to the whole read, which words it; so the messages need not.
void BundleFile::ReadIndexAsStreamed() {
    const int64_t fileSize = m_file->Size();
    const std::string header = m_file->ReadAt(0, kHeaderSize);
    ByteReader head(header);
    if (head.ReadBytes(kMagic.size()) != kMagic || head.Read<uint32_t>() != kVersion) {
        throw Error("not a bundle");
    }
    const auto indexSize = head.Read<uint32_t>();
    const auto indexChecksum = head.Read<uint32_t>();
    const std::string indexBytes = m_file->ReadAt(static_cast<int64_t>(kHeaderSize), indexSize);
    if (Crc32(indexBytes) != indexChecksum) {
        throw Error("damaged");
    }
    ByteReader index(indexBytes);
    // The index holds no offsets, so they are added up here. With an index of 200 bytes the first
    // block lies at 216, and if it stores 50, the next lies at 266.
    int64_t at = static_cast<int64_t>(kHeaderSize) + indexSize;
    m_name = index.ReadString();
    for (size_t left = index.ReadCount(); left > 0; --left) {
        m_entries.push_back(ReadEntry(index));
        for (int part = 0; part < 2; ++part) {
            const uint64_t size = index.ReadVarUInt();
            const uint64_t stored = index.ReadVarUInt();
            const auto checksum = index.Read<uint32_t>();
            // Comparing with what is left of the file, rather than adding first, cannot overflow,
            // and cmp_greater is exact across signed and unsigned.
            if (!IsPossible(size, stored) || std::cmp_greater(stored, fileSize - at)) {
                throw Error("damaged");
            }
            m_blocks.push_back({.size = size, .at = at, .storedSize = stored, .checksum = checksum, .isInFile = true});
            at += static_cast<int64_t>(stored);
        }
    }
    if (!index.AtEnd() || at != fileSize) {
        throw Error("too long");
    }

    // The blocks follow each other, in the order of the index.
    const auto piece = std::make_unique_for_overwrite<char[]>(kStreamedPiece);
    int64_t pieceAt = 0;
    size_t pieceSize = 0;
    for (size_t number = 0; number < m_blocks.size(); ++number) {
        Block& block = m_blocks[number];
        const bool isKept = number % 2 == 0 || block.storedSize <= kMostKept;
        uint32_t checksum = 0;
        const int64_t end = block.at + static_cast<int64_t>(block.storedSize);
        for (int64_t position = block.at; position < end;) {
            // One piece can serve several blocks, and one block can span pieces. With a piece
            // covering 216 to 65,751, a block of 1,000 bytes at 65,252 takes 500 from it, and a
            // new piece at 65,752 gives the other 500.
            if (position >= pieceAt + static_cast<int64_t>(pieceSize)) {
                pieceAt = position;
                pieceSize = static_cast<size_t>(std::min<int64_t>(kStreamedPiece, fileSize - position));
                m_file->ReadAt(pieceAt, std::span(piece.get(), pieceSize));
            }
            const auto from = static_cast<size_t>(position - pieceAt);
            const size_t count = std::min(pieceSize - from, static_cast<size_t>(end - position));
            const std::string_view part(piece.get() + from, count);
            checksum = Crc32(part, checksum);
            if (isKept) {
                m_kept += part;
            }
            position += static_cast<int64_t>(count);
        }
        // An empty block never enters the loop and keeps 0, the CRC-32 of no bytes.
        if (checksum != block.checksum) {
            throw Error("damaged");
        }
    }
    // The views are made only now, since m_kept could move its bytes while it grew. Kept blocks
    // lie there without gaps, so the test below must match isKept above: fields of 300 bytes, a
    // payload of 10,000 left in the file and fields of 200 give offsets 0 and 300.
    size_t kept = 0;
    for (size_t number = 0; number < m_blocks.size(); ++number) {
        Block& block = m_blocks[number];
        if (number % 2 == 0 || block.storedSize <= kMostKept) {
            block.stored = std::string_view(m_kept).substr(kept, block.storedSize);
            block.isInFile = false;
            kept += block.storedSize;
        }
    }
}

std::string BundleFile::Unpack(const Block& block, size_t entry) const {
    std::string read;
    std::string_view stored = block.stored;
    if (block.isInFile) {
        read = m_file->ReadAt(block.at, block.storedSize);
        if (Crc32(read) != block.checksum) {
            throw Error("Cannot read the bundle '{}': the data of '{}' has changed since it was opened", m_origin,
                        m_entries.at(entry).path);
        }
        if (read.size() == block.size) {
            return read;
        }
        // The view points into the local string, which has to stay alive until the bytes are
        // unpacked.
        stored = read;
    }
    if (stored.size() == block.size) {
        return std::string(stored);
    }
    std::string bytes(block.size, '\0');
    const int size = static_cast<int>(block.size);
    // LZ4 returns the count that it wrote, or a negative number on bad input, and never writes
    // past the given size; anything but the exact size is an error.
    if (LZ4_decompress_safe(stored.data(), bytes.data(), static_cast<int>(stored.size()), size) != size) {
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
        // Taken over the stored bytes, so a reader can check a block without unpacking it. Fields
        // of 1,000 bytes that compress to 400 are written as 1,000, 400 and the checksum of the
        // 400.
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
    // Raw, without a length: the count before it tells the reader how many entries follow.
    index.WriteBytes(m_entries);

    ByteWriter file;
    file.WriteBytes(kMagic);
    file.Write(kVersion);
    // The index has to be finished first, since its size and checksum stand ahead of it.
    file.Write(static_cast<uint32_t>(index.Size()));
    file.Write(Crc32(index.Bytes()));
    file.WriteBytes(index.Bytes());
    file.WriteBytes(m_blocks);
    return file.Take();
}

}  // namespace engine
