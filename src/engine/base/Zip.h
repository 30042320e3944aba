#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ZipEntry {
    std::string name;
    int64_t size = 0;  ///< Unpacked, as the archive claims it.

    bool IsFolder() const { return name.ends_with('/') || name.ends_with('\\'); }
};

/// An open zip archive, for one thread at a time. Damage, a wrong checksum included, throws.
class ZipReader {
public:
    static ZipReader FromFile(std::string_view path, std::string_view password = {});
    static ZipReader FromBytes(std::string bytes, std::string_view password = {});
    ZipReader(ZipReader&&) noexcept;
    ZipReader& operator=(ZipReader&&) noexcept;
    ~ZipReader();

    /// In the archive's order.
    const std::vector<ZipEntry>& Entries() const;
    std::optional<size_t> Find(std::string_view name) const;

    std::string Read(size_t index);
    std::string Read(std::string_view name);

    /// Unpacks an entry below the folder and returns its path. A name that would leave the folder throws, and a damaged
    /// entry leaves an older file as it was.
    std::string Extract(size_t index, std::string_view folder);
    void ExtractAll(std::string_view folder);

private:
    struct Archive;
    explicit ZipReader(std::unique_ptr<Archive> archive);

    std::unique_ptr<Archive> m_archive;
};

/// Collects entries and packs them. Without a password, the same entries always give the same bytes.
class ZipWriter {
public:
    enum class Method { Deflate, Store };

    explicit ZipWriter(std::string password = {}) : m_password(std::move(password)) {}

    /// From 0, which only stores, to 9.
    void SetLevel(int level);
    /// A name that ends in a slash is a folder.
    void Add(std::string name, std::string bytes, Method method = Method::Deflate);

    std::string ToBytes() const;
    void Save(std::string_view path) const;

private:
    struct Item {
        std::string name;
        std::string bytes;
        Method method;
    };

    std::string m_password;
    int m_level = 6;
    std::vector<Item> m_items;
};

}  // namespace engine
