/*
 * Works out the size a document opens at, either from a file's first bytes or from a decoded
 * picture, and caps each side at kMaxDocumentSide. An icon directory gives its first entry's size,
 * and an icon-named file without a usable entry falls back to 32 x 32. Bitmaps are read from their
 * info header.
 */
#include "fileio/ImageSize.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "fileio/Bytes.h"
#include "fileio/FileRead.h"

namespace pix {
namespace {

constexpr ImageSize kDefaultSize{32, 32};

bool hasIconExtension(std::string_view path) {
    // Compares the last three characters without regard to case and with no check for a dot, so
    // "x.Cur" and a bare "ico" both match.
    if (path.size() < 3) return false;
    std::string last(path.substr(path.size() - 3));
    for (char& c : last) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return last == "ICO" || last == "CUR";
}

int capped(std::int64_t side) { return static_cast<int>(std::min<std::int64_t>(side, kMaxDocumentSide)); }

}  // namespace

ImageSize readImageSize(std::span<const std::uint8_t> head, std::string_view path) {
    // Bytes 6 and 7 are the first directory entry's width and height; a 0 or a missing byte fails
    // the range test.
    const int entryWidth = head.size() > 6 ? head[6] : 0;
    const int entryHeight = head.size() > 7 ? head[7] : 0;
    const auto inDocumentRange = [](int side) { return side >= 1 && side <= kMaxDocumentSide; };
    if (inDocumentRange(entryWidth) && inDocumentRange(entryHeight)) return {entryWidth, entryHeight};
    if (hasIconExtension(path)) return kDefaultSize;

    // Offsets 18 and 22 are the width and height in a bitmap's info header, which follows the
    // 14-byte file header and the 4-byte header size.
    const auto width = static_cast<std::int32_t>(readU32(head, 18));
    const auto height = static_cast<std::int32_t>(readU32(head, 22));
    // Widening to 64 bits lets abs take even the most negative height. A top-down height of -40
    // gives 40, a width of 100 gives 64 and a width of -5 gives 0.
    return {capped(std::max<std::int64_t>(width, 0)), capped(std::abs(static_cast<std::int64_t>(height)))};
}

std::optional<ImageSize> readImageSize(const std::string& path, std::string& error) {
    const auto head = readFileHead(path, kImageSizeHeadBytes, error);
    if (!head) return std::nullopt;
    return readImageSize(*head, path);
}

ImageSize cappedPictureSize(const Image& picture) { return {capped(picture.width), capped(picture.height)}; }

ImageSize documentSizeFor(std::span<const std::uint8_t> head, std::string_view path, const Image& picture) {
    // An icon's picture already has its document size: the reader trusts each entry's own
    // header, which the directory bytes readImageSize looks at may contradict.
    const bool bitmap = head.size() >= 2 && head[0] == 'B' && head[1] == 'M';
    if (bitmap) return readImageSize(head, path);
    return cappedPictureSize(picture);
}

}  // namespace pix
