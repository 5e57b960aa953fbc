#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "ports/PictureDecoder.h"
#include "ports/PictureEncoder.h"

namespace pix {

// pixalon --thumbnail IN OUT.png [--size N]: the preview a file manager shows for an icon,
// cursor, animated cursor or X cursor file (cli/ThumbnailPicture), written as PNG, as the
// desktop's thumbnailers are run (the entry `thumbnailerEntryText` gives). N is 1 to 1024,
// 128 when not given. Needs no display and reads nothing but IN.

inline constexpr int kThumbnailOk = 0;
inline constexpr int kThumbnailFailed = 1;  // IN unreadable or no such file, OUT not written
inline constexpr int kThumbnailUsage = 2;

// A file larger than this is no real icon or cursor and is refused unread.
inline constexpr std::size_t kMaxThumbnailFileBytes = 32u << 20;
inline constexpr int kMaxThumbnailSize = 1024;

bool isThumbnailCommand(const std::vector<std::string>& arguments);

int runThumbnailCommand(const std::vector<std::string>& arguments, const PictureDecoder& decoder,
                        const PictureEncoder& encoder, std::ostream& errors);

// The desktop's thumbnailer entry (/usr/share/thumbnailers/pixalon.thumbnailer) for the
// program at `executable`.
std::string thumbnailerEntryText(const std::string& executable);

}  // namespace pix
