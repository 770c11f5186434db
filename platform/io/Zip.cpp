/*
 * Reads and writes zip archives through libzip, with libdeflate for small deflated entries. A read
 * looks up the entry's directory record and then inflates it in one piece or streams it. Content
 * that is read to the end is checked against the declared size and CRC. Both ways hand out views
 * into a buffer that the reader keeps and reuses, so a view is good only until the next read. A
 * writer merely collects items until `Save` registers them with the library, which writes the
 * archive on closing.
 */
#include "platform/io/Zip.h"

#include <fmt/core.h>
#include <libdeflate.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <mutex>

#include "platform/io/Digest.h"

namespace vokri::engine {
namespace {

/// Up to this size an entry is inflated in one piece by libdeflate, which is far faster than zlib but cannot stream.
constexpr size_t kWholeEntryLimit = 2 << 20;
constexpr size_t kPieceSize = 256 << 10;

using ArchiveHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using EntryHandle = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

/// With a descriptor the archive is read from that, and the handle owns it.
ArchiveHandle Open(const std::string& path, int flags, int descriptor = -1) {
    // Opening converts every entry's time under a lock in the C library. Threads lose nothing by queueing here instead,
    // where the thread sanitizer can see it.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);

    int code = 0;
    zip_t* archive = descriptor >= 0 ? zip_fdopen(descriptor, flags, &code) : zip_open(path.c_str(), flags, &code);
    if (archive) return {archive, zip_discard};
    // The library takes the descriptor over only when it succeeds, so after a failure it is still
    // ours to close.
    if (descriptor >= 0) close(descriptor);
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string message = fmt::format("cannot open {}: {}", path, zip_error_strerror(&error));
    // The text of the error belongs to `error`, so it had to be copied into `message` before this
    // frees it.
    zip_error_fini(&error);
    throw ZipError(message);
}

/// An archive to read may have been replaced by anything else on the device, as a pack in the data folder may: so only
/// a regular file, never through a link, and a pipe is refused rather than waited on.
ArchiveHandle OpenToRead(const std::string& path) {
    int descriptor = -1;
    try {
        descriptor = FileStream(path, FileStream::Mode::ReadRegular).Release();
    } catch (const IoError& error) {
        throw ZipError(error.what());
    }
    // From here on `path` serves only for error messages. The descriptor decides what is read,
    // even if another file takes the name meanwhile.
    return Open(path, 0, descriptor);
}

// Lends the first `size` bytes of a buffer that grows when needed and does not shrink. The spare
// byte keeps the pointer non-null for size 0: an empty buffer grows to one byte and yields an
// empty span.
std::span<uint8_t> Room(Bytes& buffer, size_t size) {
    if (buffer.size() <= size) buffer.resize(size + 1);
    return {buffer.data(), size};
}

}  // namespace

class ZipReader::Archive {
public:
    explicit Archive(const std::string& path) : m_handle(OpenToRead(path)) {
        if (!m_inflater) throw std::bad_alloc();
    }

    size_t Count() const { return zip_get_num_entries(m_handle.get(), 0); }

    zip_stat_t Stat(size_t index) const {
        zip_stat_t entry;
        if (zip_stat_index(m_handle.get(), index, 0, &entry) != 0) throw ZipError(zip_strerror(m_handle.get()));
        return entry;
    }

    // `consume` must not read from the same reader, as that would overwrite the piece it was
    // given. An entry inflated whole is verified before `consume` sees it, a streamed one only
    // after its last piece.
    bool Read(size_t index, const std::function<bool(ByteView)>& consume) {
        const zip_stat_t entry = Stat(index);
        // Both sizes count because each decides how large a buffer becomes: an entry of 1 MiB that
        // declares 3 MiB of packed data is streamed.
        const bool small = entry.size <= kWholeEntryLimit && entry.comp_size <= kWholeEntryLimit;
        const bool plain = entry.encryption_method == ZIP_EM_NONE;
        return small && plain && entry.comp_method == ZIP_CM_DEFLATE ? consume(InflateWhole(entry))
                                                                     : Stream(entry, consume);
    }

private:
    [[noreturn]] static void Fail(const zip_stat_t& entry, std::string_view reason) {
        throw ZipError(fmt::format("cannot read {}: {}", entry.name, reason));
    }

    static void Verify(const zip_stat_t& entry, uint64_t size, uint32_t crc) {
        if (size != entry.size) Fail(entry, "its size is wrong");
        if (crc != entry.crc) Fail(entry, "its CRC is wrong");
    }

    // The result may be shorter than the buffer; an empty one means the end of the entry.
    static ByteView ReadPiece(const zip_stat_t& entry, const EntryHandle& file, std::span<uint8_t> buffer) {
        const zip_int64_t count = zip_fread(file.get(), buffer.data(), buffer.size());
        if (count < 0) Fail(entry, zip_file_strerror(file.get()));
        return buffer.first(count);
    }

    EntryHandle OpenEntry(const zip_stat_t& entry, zip_flags_t flags) {
        EntryHandle file(zip_fopen_index(m_handle.get(), entry.index, flags), zip_fclose);
        if (!file) Fail(entry, zip_strerror(m_handle.get()));
        return file;
    }

    // Fetches the raw deflate data and unpacks it into room of exactly the declared size. As
    // libdeflate gets no place to report an actual length, it fails on output that is too short as
    // well as too long, which leaves the CRC for `Verify` to judge.
    ByteView InflateWhole(const zip_stat_t& entry) {
        const ByteView packed = ReadPiece(entry, OpenEntry(entry, ZIP_FL_COMPRESSED), Room(m_packed, entry.comp_size));
        const std::span<uint8_t> content = Room(m_content, entry.size);
        if (libdeflate_deflate_decompress(m_inflater.get(), packed.data(), packed.size(), content.data(),
                                          content.size(), nullptr) != LIBDEFLATE_SUCCESS)
            Fail(entry, "its data is damaged");
        Verify(entry, content.size(), Crc32(content));
        return content;
    }

    // If each read fills the buffer, an entry of 300000 bytes arrives as 262144 and 37856, and the
    // empty third read ends the loop. An empty entry ends it at once, without a call of `consume`.
    // When `consume` returns false, the check is skipped and what it has received stays
    // unverified.
    bool Stream(const zip_stat_t& entry, const std::function<bool(ByteView)>& consume) {
        const EntryHandle file = OpenEntry(entry, 0);
        uint64_t size = 0;
        uint32_t crc = 0;
        for (;;) {
            const ByteView piece = ReadPiece(entry, file, Room(m_content, kPieceSize));
            size += piece.size();
            // Stopping at the declared size keeps a lying entry from filling the disk.
            if (piece.empty() || size > entry.size) break;
            crc = Crc32(piece, crc);
            if (!consume(piece)) return false;
        }
        Verify(entry, size, crc);
        return true;
    }

    ArchiveHandle m_handle;
    std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> m_inflater{
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor};
    Bytes m_packed;
    Bytes m_content;
};

ZipReader::ZipReader(const std::string& path) : m_archive(std::make_unique<Archive>(path)) {}

// Defined here because `Archive` is incomplete in the header, and deleting it needs the whole
// type.
ZipReader::~ZipReader() = default;

size_t ZipReader::EntryCount() const {
    return m_archive->Count();
}

ZipEntry ZipReader::Entry(size_t index) const {
    const zip_stat_t stat = m_archive->Stat(index);
    ZipEntry entry{stat.name, stat.size, stat.crc};
    // A name that ends in a backslash thereby counts as a folder for `IsFolder`.
    std::ranges::replace(entry.name, '\\', '/');
    return entry;
}

bool ZipReader::Read(size_t index, const std::function<bool(ByteView)>& consume) {
    return m_archive->Read(index, consume);
}

Bytes ZipReader::Read(size_t index) {
    Bytes content;
    Read(index, [&](ByteView piece) {
        content.insert(content.end(), piece.begin(), piece.end());
        return true;
    });
    return content;
}

void ZipWriter::Add(std::string name, Bytes content) {
    m_items.push_back({std::move(name), std::move(content)});
}

void ZipWriter::AddFile(std::string name, std::string path) {
    m_items.push_back({std::move(name), std::move(path)});
}

void ZipWriter::Save(const std::string& path) const {
    if (m_items.empty()) {
        // The library writes no file at all for an archive without entries, which is just this closing record.
        constexpr uint8_t kEmptyArchive[22] = {'P', 'K', 5, 6};
        return File::WriteAtomically(path, kEmptyArchive);
    }

    // Fixed DOS stamps, since the current time would make equal archives differ. The hour starts
    // at bit 11, the years since 1980 at bit 9 and the month at bit 5, so the date is 20 << 9 | 1
    // << 5 | 1 = 10273.
    constexpr zip_uint16_t kNoon = 12 << 11;
    constexpr zip_uint16_t kNewYear2000 = (2000 - 1980) << 9 | 1 << 5 | 1;
    constexpr zip_uint32_t kPlainFile = 0100644u << 16;

    ArchiveHandle archive = Open(path, ZIP_CREATE | ZIP_TRUNCATE);
    zip_t* const zip = archive.get();
    for (const auto& [name, contentOrPath] : m_items) {
        const Bytes* content = std::get_if<Bytes>(&contentOrPath);
        // The first 0 leaves the bytes with `m_items`; the library only points to them, so they
        // must stay unchanged until the archive is closed.
        zip_source_t* source = content ? zip_source_buffer(zip, content->data(), content->size(), 0)
                                       : zip_source_file(zip, std::get<std::string>(contentOrPath).c_str(), 0, 0);
        const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // Only a successful zip_file_add takes the source over. The throw below then discards
            // the archive without writing it.
            zip_source_free(source);
            throw ZipError(fmt::format("cannot add {} to {}: {}", name, path, zip_strerror(zip)));
        }
        // A deflate stream takes up bytes even for no content, while a stored empty entry has
        // none.
        if (content && content->empty()) zip_set_file_compression(zip, index, ZIP_CM_STORE, 0);
        zip_file_set_dostime(zip, index, kNoon, kNewYear2000, 0);
        zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, kPlainFile);
    }
    // A failed close leaves the archive open, so its handle still has to discard it.
    if (zip_close(zip) != 0) throw ZipError(fmt::format("cannot write {}: {}", path, zip_strerror(zip)));
    archive.release();  // closing has freed it
}

}  // namespace vokri::engine
