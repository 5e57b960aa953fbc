#pragma once
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

#include "io/Bytes.h"

namespace pix {

// No picture we open comes near this; a bigger file is refused rather than read whole.
constexpr std::size_t kMaxPictureFileBytes = 256u * 1024u * 1024u;

// What to say about a path that is there but is not a regular file: "Is a directory",
// "Is a named pipe, not a file", ... Empty for a regular file.
std::string notAFileDescription(mode_t mode);

// Reads at most `limit` bytes from the start of the file. Only regular files are read: a
// named pipe or a device would block or never end. On failure returns nothing with the
// system's description in `error` (e.g. "No such file or directory").
std::optional<Bytes> readFileHead(const std::string& path, std::size_t limit, std::string& error);

// Reads the whole file; a file over kMaxPictureFileBytes fails with "File too large"
// before a byte of it is read.
std::optional<Bytes> readWholeFile(const std::string& path, std::string& error);

}  // namespace pix
