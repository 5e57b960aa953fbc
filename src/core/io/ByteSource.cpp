/*
 * Serves byte ranges from memory or from an open file, refusing any range not wholly inside the
 * source. FileByteSource reads ranges up to a block long through a cache of fixed-size blocks,
 * each block kept in the slot its index modulo kBlockCount picks, and longer ranges straight from
 * the file. Every file read uses pread, so no file position is shared between reads.
 */
#include "io/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace pix {

namespace {

// Written as a subtraction so offset + length cannot overflow: offset 10 with length 0 in a size
// of 10 is inside, offset 11 is not.
bool inside(std::uint64_t offset, std::size_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}

}  // namespace

std::optional<Bytes> SpanByteSource::read(std::uint64_t offset, std::size_t length) const {
    if (!inside(offset, length, bytes_.size())) return std::nullopt;
    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    return Bytes(first, first + static_cast<std::ptrdiff_t>(length));
}

std::optional<FileByteSource> FileByteSource::open(const std::string& path, std::string& error) {
    // Not blocking: a named pipe without a writer must not hang the caller.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
        error = std::strerror(errno);
        if (descriptor >= 0) ::close(descriptor);
        return std::nullopt;
    }
    // A directory opens read-only without error, so it is refused here.
    if (S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        error = std::strerror(EISDIR);
        return std::nullopt;
    }
    // Devices and pipes have no size to seek within: they read as empty files.
    const std::uint64_t size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    return FileByteSource(descriptor, size);
}

FileByteSource::FileByteSource(FileByteSource&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_), blocks_(std::move(other.blocks_)) {}

FileByteSource::~FileByteSource() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

std::optional<Bytes> FileByteSource::read(std::uint64_t offset, std::size_t length) const {
    if (!inside(offset, length, size_)) return std::nullopt;
    // Ranges longer than a block bypass the cache.
    if (length > kBlockSize) return readFromFile(offset, length);
    Bytes bytes;
    bytes.reserve(length);
    while (bytes.size() < length) {
        const std::uint64_t at = offset + bytes.size();
        // A range may cross into the next block; each pass takes what one block holds from
        // `within` onward.
        const Block* held = block(at / kBlockSize);
        const std::size_t within = static_cast<std::size_t>(at % kBlockSize);
        if (!held || within >= held->bytes.size()) return std::nullopt;
        const std::size_t take = std::min(length - bytes.size(), held->bytes.size() - within);
        const auto first = held->bytes.begin() + static_cast<std::ptrdiff_t>(within);
        bytes.insert(bytes.end(), first, first + static_cast<std::ptrdiff_t>(take));
    }
    return bytes;
}

const FileByteSource::Block* FileByteSource::block(std::uint64_t index) const {
    // Slots are made on first use; read is const, so blocks_ is mutable.
    if (blocks_.empty()) blocks_.resize(kBlockCount);
    Block& slot = blocks_[index % kBlockCount];
    // A slot holding another block is replaced, so two blocks kBlockCount apart evict each other.
    if (slot.index != index) {
        const std::uint64_t start = index * kBlockSize;
        // The last block may be shorter than kBlockSize; start lies below size_ since read only
        // asks for offsets inside.
        auto bytes = readFromFile(start, static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size_ - start)));
        if (!bytes) return nullptr;
        slot = Block{index, std::move(*bytes)};
    }
    return &slot;
}

std::optional<Bytes> FileByteSource::readFromFile(std::uint64_t offset, std::size_t length) const {
    Bytes bytes(length);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(descriptor_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        // The file shrank or failed under us: what was asked for is not there.
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

}  // namespace pix
