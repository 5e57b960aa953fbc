#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "io/Bytes.h"

namespace pix {

// Random access to a file's bytes without holding it whole: program files can be far
// larger than the few kilobytes their icons take.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly `length` bytes from `offset`, or nothing when they do not all lie in the source.
    virtual std::optional<Bytes> read(std::uint64_t offset, std::size_t length) const = 0;
};

// Bytes already in memory (tests, fuzzing).
class SpanByteSource : public ByteSource {
public:
    explicit SpanByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t size() const override { return bytes_.size(); }
    std::optional<Bytes> read(std::uint64_t offset, std::size_t length) const override;

private:
    std::span<const std::uint8_t> bytes_;
};

// A file opened for reading; reads go to the file as they are asked for. Small reads are
// served from blocks kept in memory (1 MB at most): a resource tree is thousands of
// reads of a few bytes each, close together.
class FileByteSource : public ByteSource {
public:
    // Nothing, with the system's description in `error`, when the file cannot be opened.
    static std::optional<FileByteSource> open(const std::string& path, std::string& error);
    FileByteSource(FileByteSource&& other) noexcept;
    FileByteSource& operator=(FileByteSource&&) = delete;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;
    ~FileByteSource() override;

    std::uint64_t size() const override { return size_; }
    std::optional<Bytes> read(std::uint64_t offset, std::size_t length) const override;

private:
    static constexpr std::size_t kBlockSize = 16 * 1024;
    static constexpr std::size_t kBlockCount = 64;
    struct Block {
        std::uint64_t index = UINT64_MAX;
        Bytes bytes;
    };

    FileByteSource(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
    std::optional<Bytes> readFromFile(std::uint64_t offset, std::size_t length) const;
    const Block* block(std::uint64_t index) const;

    int descriptor_;
    std::uint64_t size_;
    mutable std::vector<Block> blocks_;  // block i in slot i % kBlockCount, made on first use
};

}  // namespace pix
