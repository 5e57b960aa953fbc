#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fileio/Bytes.h"

namespace pix {

// The display rate written for an interval typed by the user: the whole part of the
// interval divided by 10, in sixtieths of a second, at least 1. Nothing when the text
// reads as a number below 1 (text that is not a number reads as 0).
std::optional<std::uint32_t> aniDisplayRate(const std::string& intervalText);

// The animated cursor file: INFO texts, an "anih" header naming every frame once in list
// order at `displayRate`, and one "icon" chunk per frame holding its bytes unchanged. A
// frame of odd length is followed by one zero pad byte, as RIFF requires.
Bytes aniFileBytes(const std::vector<Bytes>& frames, std::uint32_t displayRate);

// Reads every frame file whole and writes the animated cursor to `path` through a
// temporary file, so a failure leaves any old file untouched. On failure returns false
// with a description naming the file at fault in `error`.
bool writeAniFile(const std::string& path, const std::vector<std::string>& framePaths, std::uint32_t displayRate,
                  std::string& error);

}  // namespace pix
