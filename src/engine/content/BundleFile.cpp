#include "engine/content/BundleFile.h"

#include <lz4.h>

#include <span>
#include <vector>

#include "engine/base/ByteReader.h"
#include "engine/base/ByteWriter.h"
#include "engine/base/Crc32.h"
#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "engine/base/FileBytes.h"

namespace engine {
namespace {

constexpr std::string_view kMagic = "BRSK";
constexpr uint32_t kVersion = 1;
constexpr uint64_t kBestCompression = 255;  // No LZ4 block unpacks to more times its size.
/// The magic, the version, and the index's size and checksum.
constexpr size_t kHeadSize = 16;
/// From this size on a bundle stays in its open file, and only the assets that are loaded are read from it again.
constexpr int64_t kLeastLeftInFile = int64_t{256} << 10;
/// A bundle left in its file is checked through a window of this many bytes, which stays in the cache, and its smaller
/// compressed blocks are read into it.
constexpr size_t kWindowSize = 64 << 10;

/// The window of the calling thread, made once.
std::span<char> Window() {
    thread_local std::vector<char> window(kWindowSize);
    return window;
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

BundleFile::BundleFile(std::shared_ptr<const File> file, std::string origin)
    : m_file(std::move(file)), m_origin(std::move(origin)) {
    try {
        ReadIndexOfFile();
    } catch (const std::exception& error) {
        throw Error("Cannot open the bundle '{}': {}", m_origin, error.what());
    }
}

std::shared_ptr<const BundleFile> BundleFile::Open(std::string_view path) {
    auto file = std::make_shared<const File>(path, File::Mode::Read);
    if (file->Size() < kLeastLeftInFile) {
        return std::make_shared<const BundleFile>(FileBytes::Read(path), std::string(path));
    }
    return std::make_shared<const BundleFile>(std::move(file), std::string(path));
}

void BundleFile::ReadIndex() {
    ByteReader file(m_bytes->View());
    ByteReader index(ReadCheckedIndex(file));
    const auto readBlock = [&] {
        const uint64_t size = index.ReadVarUInt();
        const size_t at = file.Position();
        const std::string_view stored = file.ReadBytes(index.ReadVarUInt());
        const bool isPossible = size >= stored.size() && size <= stored.size() * kBestCompression;
        const uint32_t checksum = index.Read<uint32_t>();
        if (!isPossible || size > LZ4_MAX_INPUT_SIZE || Crc32(stored) != checksum) {
            throw Error("the data of '{}' is damaged", m_entries.back().path);
        }
        return Block{at, stored.size(), size, checksum};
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

void BundleFile::ReadIndexOfFile() {
    const auto fileSize = static_cast<size_t>(m_file->Size());
    // The head and the index, read as the bytes of a bundle in memory would be.
    std::string head = m_file->ReadAt(0, std::min(fileSize, kHeadSize));
    if (head.size() == kHeadSize) {
        ByteReader sizes(std::string_view(head).substr(kHeadSize - 2 * sizeof(uint32_t)));
        head += m_file->ReadAt(kHeadSize, std::min<size_t>(sizes.Read<uint32_t>(), fileSize - kHeadSize));
    }
    ByteReader start(head);
    ByteReader index(ReadCheckedIndex(start));

    // The blocks lie one after the other behind the index, and each is checked as the window passes it.
    const std::span<char> buffer = Window();
    std::string_view window;
    size_t windowAt = 0;
    size_t at = start.Position();
    const auto checksumOf = [&](size_t from, size_t count) {
        uint32_t checksum = 0;
        while (count > 0) {
            if (from < windowAt || from >= windowAt + window.size()) {
                windowAt = from;
                const std::span<char> filled = buffer.first(std::min(buffer.size(), fileSize - from));
                m_file->ReadAt(static_cast<int64_t>(from), filled);
                window = std::string_view(filled.data(), filled.size());
            }
            const std::string_view part = window.substr(from - windowAt, count);
            checksum = Crc32(part, checksum);
            from += part.size();
            count -= part.size();
        }
        return checksum;
    };
    const auto readBlock = [&] {
        const uint64_t size = index.ReadVarUInt();
        const uint64_t storedSize = index.ReadVarUInt();
        if (storedSize > fileSize - at) {
            throw Error("The data is cut short: {} bytes are needed at offset {}, and {} are left.", storedSize, at,
                        fileSize - at);
        }
        const bool isPossible = size >= storedSize && size <= storedSize * kBestCompression;
        const uint32_t checksum = index.Read<uint32_t>();
        if (!isPossible || size > LZ4_MAX_INPUT_SIZE || checksumOf(at, storedSize) != checksum) {
            throw Error("the data of '{}' is damaged", m_entries.back().path);
        }
        const Block block{at, storedSize, size, checksum};
        at += storedSize;
        return block;
    };

    m_name = index.ReadString();
    for (size_t left = index.ReadCount(); left > 0; --left) {
        m_entries.push_back(ReadEntry(index));
        m_blocks.push_back(readBlock());
        m_blocks.push_back(readBlock());
    }
    if (!index.AtEnd() || at != fileSize) {
        throw Error("it goes on past its last asset");
    }
}

std::string BundleFile::Unpack(size_t entry, const Block& block) const {
    std::string read;
    std::string_view stored;
    if (m_bytes) {
        stored = m_bytes->View().substr(block.at, block.storedSize);
    } else {
        // What plays as it is stored is read where it is returned; what is unpacked, where the window has room.
        std::span<char> into = Window();
        if (block.storedSize == block.size || block.storedSize > into.size()) {
            read.resize(block.storedSize);
            into = read;
        }
        into = into.first(block.storedSize);
        m_file->ReadAt(static_cast<int64_t>(block.at), into);
        stored = std::string_view(into.data(), into.size());
        if (Crc32(stored) != block.checksum) {
            throw Error("The bundle '{}' has changed since it was opened: the data of '{}' is not what it was.",
                        m_origin, m_entries.at(entry).path);
        }
        if (block.storedSize == block.size) {
            return read;
        }
    }
    if (stored.size() == block.size) {
        return std::string(stored);
    }
    std::string bytes(block.size, '\0');
    const int size = static_cast<int>(block.size);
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
