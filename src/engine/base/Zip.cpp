/*
 * Reads and writes zip archives through libzip. A reader opens its archive from a file or from
 * bytes it owns, lists the entries at once, and unpacks them on request in pieces, to a string or
 * to a file. A writer merely collects items; the archive is built in memory when its bytes are
 * asked for, and saving writes those bytes out. The library's handles are held by owning pointers,
 * and much of the care here goes into who owns a source at which moment. Failures are thrown as
 * `Error` with the library's reason.
 */
#include "engine/base/Zip.h"

#include <zip.h>

#include <ctime>
#include <functional>

#include "engine/base/Error.h"
#include "engine/base/FileReplacement.h"
#include "engine/base/Files.h"

namespace engine {
namespace {

// A deleter without state: the function is part of the type, so these pointers are as small as
// plain ones. Releasing an archive this way discards its changes and writes nothing.
template <auto Release>
struct Releaser {
    void operator()(auto* resource) const { Release(resource); }
};

using ArchivePointer = std::unique_ptr<zip_t, Releaser<zip_discard>>;
using SourcePointer = std::unique_ptr<zip_source_t, Releaser<zip_source_free>>;
using EntryPointer = std::unique_ptr<zip_file_t, Releaser<zip_fclose>>;

constexpr std::string_view kInMemory = "in memory";

/// Takes a source, which is null if making it failed for the reason in `error`.
ArchivePointer Open(zip_source_t* source, int flags, zip_error_t& error, std::string_view name) {
    ArchivePointer archive(source ? zip_open_from_source(source, flags, &error) : nullptr);
    if (!archive) {
        // The library takes over the source only when opening succeeds, so after a failure it is
        // still ours to free.
        zip_source_free(source);
        // Copied before the next line frees what the message may point into.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("Cannot open the zip archive {}: {}.", name, reason);
    }
    return archive;
}

// An archive stores local time, so this gives the same bytes in every zone.
time_t FixedEntryTime() {
    std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_year = 2000 - 1900, .tm_isdst = -1};
    return std::mktime(&noon);
}

// The bytes are not copied, so they must stay in place until the archive is closed. A name that is
// already in the archive makes this fail.
bool AddEntry(zip_t* archive, const std::string& name, std::string_view bytes, int method, int level,
              const std::string& password) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // Only a successful add takes over the source.
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive, index, method, level) == 0 &&
           zip_file_set_mtime(archive, index, FixedEntryTime(), 0) == 0 &&
           (password.empty() || zip_file_set_encryption(archive, index, ZIP_EM_AES_256, password.c_str()) == 0);
}

std::string ReadWhole(zip_source_t* source) {
    zip_stat_t status;
    if (zip_source_stat(source, &status) == 0 && zip_source_open(source) == 0) {
        std::string bytes(status.size, '\0');
        // Anything short of the full size counts as a failure, so a truncated archive is not
        // returned.
        if (zip_source_read(source, bytes.data(), bytes.size()) == std::ssize(bytes)) {
            return bytes;
        }
    }
    throw Error("Cannot pack a zip archive: {}.", zip_error_strerror(zip_source_error(source)));
}

}  // namespace

// Held by pointer, so that moving a reader leaves `bytes` where the library reads them.
struct ZipReader::Archive {
    void ListEntries() {
        for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index) {
            zip_stat_t status;
            if (zip_stat_index(zip.get(), index, 0, &status) != 0) {
                throw Error("Cannot list the zip archive {}: {}.", name, zip_strerror(zip.get()));
            }
            // One is added for each index, in order, so a position in `entries` is also the
            // library's index.
            entries.push_back({status.name, static_cast<int64_t>(status.size)});
        }
    }

    // The range check for all access by index. The list does not change after construction, so the
    // reference lasts as long as the archive.
    const ZipEntry& Entry(size_t index) const {
        if (index >= entries.size()) {
            throw Error("The zip archive {} has no entry number {}.", name, index);
        }
        return entries[index];
    }

    /// Piece by piece, because the size that an entry claims may be a lie.
    void Unpack(size_t index, const std::function<void(std::string_view)>& take) const {
        const ZipEntry& entry = Entry(index);
        const auto failure = [&](const char* reason) {
            return Error("Cannot unpack {} from the zip archive {}: {}.", entry.name, name, reason);
        };
        const EntryPointer file(
            zip_fopen_index_encrypted(zip.get(), index, 0, password.empty() ? nullptr : password.c_str()));
        if (!file) {
            throw failure(zip_strerror(zip.get()));
        }
        char buffer[64 * 1024];
        int64_t total = 0;
        while (const zip_int64_t count = zip_fread(file.get(), buffer, sizeof buffer)) {
            // Checked before the piece is handed on: for an entry that claims 100 bytes, a first
            // piece of 120 throws and `take` sees none of it. A negative count is caught first and
            // not added to the total.
            if (count < 0 || (total += count) > entry.size) {
                throw failure(count < 0 ? zip_file_strerror(file.get()) : "it is larger than it claims");
            }
            take({buffer, static_cast<size_t>(count)});
        }
    }

    std::string name;
    std::string password;
    // Must stay above `zip`: members are destroyed from last to first, so the archive that reads
    // these bytes goes before them.
    std::string bytes;
    ArchivePointer zip;
    std::vector<ZipEntry> entries;
};

ZipReader ZipReader::FromFile(std::string_view path, std::string_view password) {
    // The password is just stored here. It is first used when an entry is unpacked, so a wrong one
    // does not show on opening.
    auto archive = std::make_unique<Archive>(std::string(path), std::string(password));
    zip_error_t error{};
    archive->zip = Open(zip_source_file_create(archive->name.c_str(), 0, -1, &error), ZIP_RDONLY, error, path);
    return ZipReader(std::move(archive));
}

ZipReader ZipReader::FromBytes(std::string bytes, std::string_view password) {
    if (bytes.empty()) {
        throw Error("Cannot open the zip archive {}: it has no bytes.", kInMemory);
    }
    auto archive = std::make_unique<Archive>(std::string(kInMemory), std::string(password), std::move(bytes));
    zip_error_t error{};
    // The source points into the archive's own string and copies nothing, so it is made after the
    // bytes have been moved there.
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    archive->zip = Open(source, ZIP_RDONLY, error, kInMemory);
    return ZipReader(std::move(archive));
}

ZipReader::ZipReader(std::unique_ptr<Archive> archive) : m_archive(std::move(archive)) {
    m_archive->ListEntries();
}

// Defined here, where `Archive` is complete, as its owning pointer needs that to destroy it.
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

const std::vector<ZipEntry>& ZipReader::Entries() const {
    return m_archive->entries;
}

std::optional<size_t> ZipReader::Find(std::string_view name) const {
    // The library needs a terminated string, which a view may not be, hence the copy.
    const zip_int64_t index = zip_name_locate(m_archive->zip.get(), std::string(name).c_str(), 0);
    return index < 0 ? std::nullopt : std::optional<size_t>(index);
}

std::string ZipReader::Read(size_t index) {
    std::string bytes;
    // Grows with what is really unpacked, and reserves nothing for the size the entry claims.
    m_archive->Unpack(index, [&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

std::string ZipReader::Read(std::string_view name) {
    const std::optional<size_t> index = Find(name);
    if (!index) {
        throw Error("The zip archive {} has no entry {}.", m_archive->name, name);
    }
    return Read(*index);
}

std::string ZipReader::Extract(size_t index, std::string_view folder) {
    const ZipEntry& entry = m_archive->Entry(index);
    std::string path = Files::JoinOutsideName(folder, entry.name);
    if (entry.IsFolder()) {
        Files::MakeFolders(path);
        return path;
    }
    FileReplacement file(path);
    m_archive->Unpack(index, [&file](std::string_view piece) { file.Write(piece); });
    // Reached only when the whole entry was unpacked, as `Unpack` throws otherwise.
    file.CommitWithoutFlush();
    return path;
}

// The first failure ends the loop, and entries extracted before it stay in the folder.
void ZipReader::ExtractAll(std::string_view folder) {
    for (size_t index = 0; index < Entries().size(); ++index) {
        Extract(index, folder);
    }
}

// Read when the bytes are made, so it applies to all items, also to those added earlier.
void ZipWriter::SetLevel(int level) {
    if (level < 0 || level > 9) {
        throw Error("A zip's compression level runs from 0 to 9, and cannot be {}.", level);
    }
    m_level = level;
}

// Checks nothing about the item. A name given twice shows as an error in `ToBytes`.
void ZipWriter::Add(std::string name, std::string bytes, Method method) {
    m_items.push_back({std::move(name), std::move(bytes), method});
}

std::string ZipWriter::ToBytes() const {
    if (m_items.empty()) {
        // The library would write nothing at all. This is a bare end-of-directory record.
        return std::string("PK\5\6").append(18, '\0');
    }
    zip_error_t error{};
    zip_source_t* output = zip_source_buffer_create(nullptr, 0, 0, &error);
    ArchivePointer archive = Open(output, ZIP_TRUNCATE, error, kInMemory);
    // Closing the archive gives up its hold on the output, so a second one is taken to read the
    // result afterwards. It comes after `Open`, which frees the source itself if it fails.
    zip_source_keep(output);
    const SourcePointer keptOutput(output);
    for (const Item& item : m_items) {
        // Level 0 has to become storing, since the library takes a level of 0 as its default and
        // would compress.
        const int method = item.method == Method::Store || m_level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (!AddEntry(archive.get(), item.name, item.bytes, method, m_level, m_password)) {
            throw Error("Cannot add {} to a zip archive: {}.", item.name, zip_strerror(archive.get()));
        }
    }
    if (zip_close(archive.get()) != 0) {
        throw Error("Cannot pack a zip archive: {}.", zip_strerror(archive.get()));
    }
    // A successful close has already freed the archive, so the pointer must let go of it. After a
    // failed one it still owns the archive, which gives the reason and is then discarded.
    std::ignore = archive.release();
    return ReadWhole(output);
}

void ZipWriter::Save(std::string_view path) const {
    // The whole archive is packed before the file is touched, so a failure to pack leaves the old
    // file as it was.
    Files::Replace(path, ToBytes());
}

}  // namespace engine
