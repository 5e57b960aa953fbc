/*
 * Tells a file's kind from its head, testing signature by signature in a fixed order, or else from
 * its name's extension. fileKind trusts the bytes and falls back to the name only when the bytes
 * give Other.
 */
#include "io/FileKind.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pix {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; });
}

// Little-endian; the caller must ensure offset + 1 lies inside the span.
unsigned u16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return bytes[offset] | (bytes[offset + 1] << 8);
}

}  // namespace

FileKind fileKindOfBytes(std::span<const std::uint8_t> head) {
    // A directory whose type is neither 1 nor 2 falls through to the other signatures.
    if (head.size() >= 6 && u16At(head, 0) == 0 && u16At(head, 4) > 0) {
        if (u16At(head, 2) == 1) return FileKind::Icon;
        if (u16At(head, 2) == 2) return FileKind::Cursor;
    }
    if (startsWith(head, "RIFF") && head.size() >= 12 && startsWith(head.subspan(8), "ACON"))
        return FileKind::AnimatedCursor;
    if (startsWith(head, "Xcur")) return FileKind::Xcursor;
    if (startsWith(head, "icns")) return FileKind::Icns;
    if (startsWith(head, "\x89PNG\r\n\x1A\n")) return FileKind::Png;
    if (startsWith(head, "\xFF\xD8\xFF")) return FileKind::Jpeg;
    if (startsWith(head, "GIF87a") || startsWith(head, "GIF89a")) return FileKind::Gif;
    if (startsWith(head, "BM")) return FileKind::Bitmap;
    if (startsWith(head, "\x1F\x8B")) return FileKind::Svgz;
    // An XML preamble, comments or a doctype may come before the root element.
    const std::string_view text(reinterpret_cast<const char*>(head.data()), std::min(head.size(), kFileKindHeadBytes));
    // Unlike the signatures, "<svg" counts anywhere in the first kFileKindHeadBytes, so any text
    // that contains it is taken as Svg.
    if (text.find("<svg") != std::string_view::npos) return FileKind::Svg;
    return FileKind::Other;
}

FileKind fileKindOfName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // No dot, or a last dot inside a folder name ("a.b/c"), means no extension. "pic.JPEG"
    // lowercases to "jpeg" and gives Jpeg.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FileKind::Other;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const struct {
        const char* extension;
        FileKind kind;
    } kinds[] = {
        {"ico", FileKind::Icon}, {"cur", FileKind::Cursor}, {"ani", FileKind::AnimatedCursor},
        {"png", FileKind::Png},  {"jpg", FileKind::Jpeg},   {"jpeg", FileKind::Jpeg},
        {"gif", FileKind::Gif},  {"bmp", FileKind::Bitmap}, {"svg", FileKind::Svg},
        {"wmf", FileKind::Metafile}, {"svgz", FileKind::Svgz}, {"icns", FileKind::Icns},
    };
    // Only exact matches count: "tif" or the empty extension of "name." gives Other.
    for (const auto& k : kinds)
        if (extension == k.extension) return k.kind;
    return FileKind::Other;
}

FileKind fileKind(const std::string& path, std::span<const std::uint8_t> head) {
    const FileKind byBytes = fileKindOfBytes(head);
    // "x.png" whose bytes start with "BM" is a Bitmap; a "x.wmf" that matches no signature is a
    // Metafile.
    return byBytes != FileKind::Other ? byBytes : fileKindOfName(path);
}

}  // namespace pix
