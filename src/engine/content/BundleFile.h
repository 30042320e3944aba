#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class File;
class FileBytes;

/// An asset that another one refers to.
struct AssetLink {
    std::string bundle;  ///< Empty for the same bundle.
    std::string path;

    bool operator==(const AssetLink&) const = default;
};

/// What a bundle's index says about an asset.
struct AssetEntry {
    std::string path;  ///< The source's path, followed by "#name" for a sub-asset.
    std::string className;
    bool isListed = true;  ///< False for one that is here only because others refer to it.
    std::vector<AssetLink> links;
};

/// The bytes of a bundle, checked from end to end and kept compressed. It never changes, so any thread may read it.
/// A large file is checked as it is read, a piece at a time, and keeps in memory only its assets' fields and small
/// payloads: a larger payload is read from the open file again, and checked again, when it is asked for, as most are
/// not needed at once.
///
///     "BRSK", version, size of the index, checksum of the index      four bytes each
///     index     the bundle's name; each asset's entry, with the sizes and checksums of its two blocks
///     blocks    each asset's fields, then its payload: LZ4, or plain where that is no longer
class BundleFile {
public:
    /// Throws an error that names `origin` unless the bytes are a whole, undamaged bundle.
    BundleFile(std::string bytes, std::string origin);
    BundleFile(std::shared_ptr<const FileBytes> bytes, std::string origin);
    /// The bundle in the file at `path`, which is also its origin; fails as the constructors do, or as
    /// `FileBytes::Read` does.
    static std::shared_ptr<const BundleFile> Open(std::string_view path);
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;

    /// What other bundles call it, whatever its file is called.
    const std::string& Name() const { return m_name; }
    const std::string& Origin() const { return m_origin; }
    const std::vector<AssetEntry>& Entries() const { return m_entries; }

    std::string ReadFields(size_t entry) const { return Unpack(m_blocks.at(2 * entry), entry); }
    /// Throws, naming the origin, where a payload left in its file no longer matches its checksum.
    std::string ReadPayload(size_t entry) const { return Unpack(m_blocks.at(2 * entry + 1), entry); }

private:
    struct Block {
        std::string_view stored;  ///< Empty for one left in the file.
        size_t size;
        int64_t at = 0;  ///< Where the stored bytes lie in the file.
        size_t storedSize = 0;
        uint32_t checksum = 0;
        bool isInFile = false;
    };

    BundleFile(std::shared_ptr<const File> file, std::string origin);
    void ReadIndex();
    void ReadIndexAsStreamed();
    std::string Unpack(const Block& block, size_t entry) const;

    const std::shared_ptr<const FileBytes> m_bytes;
    const std::shared_ptr<const File> m_file;  ///< Of a large bundle, which reads its payloads from it.
    std::string m_kept;                        ///< A large bundle's stored fields, and its small payloads.
    std::string m_origin;
    std::string m_name;
    std::vector<AssetEntry> m_entries;
    std::vector<Block> m_blocks;
};

/// Writes what `BundleFile` reads.
class BundleFileWriter {
public:
    explicit BundleFileWriter(std::string name) : m_name(std::move(name)) {}

    void Add(const AssetEntry& entry, std::string_view fields, std::string_view payload);
    std::string ToBytes() const;

private:
    std::string m_name;
    size_t m_count = 0;
    std::string m_entries;
    std::string m_blocks;
};

}  // namespace engine
