#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "ports/PictureDecoder.h"

namespace pix {

// pixalon --info FILE...: what each icon, cursor, animated cursor, X cursor or program file
// holds, read by the editor's own readers. One heading line per file, then one line per entry
// or frame (size, depth, hot spot; an X cursor frame's delay and each of its images' nominal
// size, size and hot spot) and, for animated cursors, one line per step (frame and duration).

inline constexpr int kInfoOk = 0;
inline constexpr int kInfoUnreadable = 1;  // at least one file could not be read
inline constexpr int kInfoUsage = 2;

bool isInfoCommand(const std::vector<std::string>& arguments);

int runInfoCommand(const std::vector<std::string>& arguments, const PictureDecoder& decoder, std::ostream& out,
                   std::ostream& errors);

}  // namespace pix
