/*
 * Decodes data: URIs and reads the size of the PNG or JPEG they hold from the file headers alone,
 * without decoding pixels. dataUri splits off the media type and decodes the payload as base64 or
 * as percent-escapes. embeddedPicture picks a header reader by that type and the first bytes. For
 * PNG it also totals the lengths of zTXt and iTXt chunks.
 */
#include "formats/svg/EmbeddedPicture.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pix {

namespace {

// Accepts both the standard alphabet and the URL-safe one, in which '-' and '_' stand for 62 and
// 63.
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

// Skips whitespace, and the first '=' ends the data. Every four characters give three bytes. Two
// leftover characters give one byte and three give two, while a single leftover fails. Example:
// "TWE" gives 19, 22 and 4, so bits is 79236; bits >> 10 is 77 ('M'), and the low byte of bits >>
// 2 is 0x61 ('a').
std::optional<Bytes> base64Bytes(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (const unsigned char c : text) {
        if (std::isspace(c)) continue;
        if (c == '=') break;
        const int value = base64Value(c);
        if (value < 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(bits >> 16));
            out.push_back(static_cast<std::uint8_t>(bits >> 8));
            out.push_back(static_cast<std::uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) return std::nullopt;
    if (count == 2) out.push_back(static_cast<std::uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<std::uint8_t>(bits >> 10));
        out.push_back(static_cast<std::uint8_t>(bits >> 2));
    }
    return out;
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<unsigned char>(std::tolower(c));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Each % needs two hex digits after it, so a trailing "%4" fails; every other byte is kept as it
// is. Example: "a%20b" becomes a, a space, b.
std::optional<Bytes> percentBytes(std::string_view text) {
    Bytes out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(static_cast<std::uint8_t>(text[i]));
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(static_cast<unsigned char>(text[i + 1]));
        const int low = hexValue(static_cast<unsigned char>(text[i + 2]));
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
        i += 2;
    }
    return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::uint32_t bigEndian32(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::optional<EmbeddedPicture> pngPicture(const Bytes& bytes, std::string& error) {
    // 33 bytes hold the 8-byte signature, the first chunk's length and type (8), the 13 bytes of
    // IHDR data and a 4-byte CRC. Width and height sit at 16 and 20.
    if (bytes.size() < 33 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        error = "an embedded PNG picture is damaged";
        return std::nullopt;
    }
    EmbeddedPicture picture;
    const std::uint32_t width = bigEndian32(bytes, 16);
    const std::uint32_t height = bigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        error = "an embedded PNG picture is damaged";
        return std::nullopt;
    }
    // Each side is capped at 2^30 so it fits in int.
    picture.size = {static_cast<int>(std::min<std::uint32_t>(width, 1u << 30)),
                    static_cast<int>(std::min<std::uint32_t>(height, 1u << 30))};
    // Text chunks come anywhere before the end; compressed ones cost their inflation.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t length = bigEndian32(bytes, at);
        const std::string_view type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        if (type == "zTXt" || type == "iTXt") picture.compressedTextBytes += std::min(length, bytes.size());
        if (type == "IEND" || length > bytes.size()) break;
        at += 12 + length;
    }
    return picture;
}

// A JPEG's size from its first frame header (SOF0 to SOF15 but DHT, JPG and DAC).
std::optional<EmbeddedPicture> jpegPicture(const Bytes& bytes, std::string& error) {
    // Starts after the SOI marker. Each segment must begin with 0xFF, and repeated 0xFF fill bytes
    // are stepped over one at a time.
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        if (bytes[at] != 0xFF) break;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        // C4, C8 and CC fall in the same range but are not frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) break;
            // After the length comes the sample precision, then height and width as big-endian
            // 16-bit values.
            const int height = bytes[at + 5] << 8 | bytes[at + 6];
            const int width = bytes[at + 7] << 8 | bytes[at + 8];
            if (width == 0 || height == 0) break;
            return EmbeddedPicture{{width, height}, 0};
        }
        // Reaching start of scan or end of image first, or a length too short to step past, leaves
        // no size to find.
        if (marker == 0xD9 || marker == 0xDA || length < 2) break;
        at += 2 + length;
    }
    error = "an embedded JPEG picture is damaged";
    return std::nullopt;
}

}  // namespace

std::optional<DataUri> dataUri(std::string_view uri) {
    while (!uri.empty() && std::isspace(static_cast<unsigned char>(uri.front()))) uri.remove_prefix(1);
    if (!startsWithNoCase(uri, "data:")) return std::nullopt;
    uri.remove_prefix(5);
    const auto comma = uri.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view type = uri.substr(0, comma);
    const std::string_view payload = uri.substr(comma + 1);
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.remove_suffix(1);
    // Only a ";base64" at the end of the media-type part chooses base64; anything else is read as
    // percent-escapes.
    const bool base64 = type.size() >= 7 && startsWithNoCase(type.substr(type.size() - 7), ";base64");
    auto bytes = base64 ? base64Bytes(payload) : percentBytes(payload);
    if (!bytes) return std::nullopt;
    DataUri result;
    // The type is the part before the first ';', lowercased, with leading spaces removed. Example:
    // "Image/PNG;base64" becomes "image/png", and "data:,x" leaves it empty.
    result.type = std::string(type.substr(0, type.find(';')));
    std::ranges::transform(result.type, result.type.begin(), [](unsigned char c) { return std::tolower(c); });
    while (!result.type.empty() && std::isspace(static_cast<unsigned char>(result.type.front()))) result.type.erase(0, 1);
    result.bytes = std::move(*bytes);
    return result;
}

std::optional<EmbeddedPicture> embeddedPicture(const DataUri& uri, std::string& error) {
    const Bytes& bytes = uri.bytes;
    // The renderer picks its decoder by the type the URI gives, else by the bytes.
    const bool anyType = uri.type.empty();
    // An empty type accepts either format by its signature. A stated type must match the bytes, so
    // image/png holding JPEG bytes fails.
    if ((anyType || uri.type == "image/png") && bytes.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return pngPicture(bytes, error);
    if ((anyType || uri.type == "image/jpeg" || uri.type == "image/jpg") && bytes.size() >= 3 && bytes[0] == 0xFF &&
        bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return jpegPicture(bytes, error);
    error = "it embeds a picture that is not PNG or JPEG (only those are read from a drawing)";
    return std::nullopt;
}

}  // namespace pix
