/*
 * Builds test inputs in memory rather than reading them from files: SVG text wrapped around a
 * fixed marker square, gzip and zlib streams made with zlib, small PNG files of one colour with
 * optional zTXt chunks, and base64 data URIs that embed those PNGs in a drawing. The PNG builders
 * share appendChunk and zlibbed, claimedPng rewrites the header that solidPng writes, and pngUri
 * turns a PNG into a reference that imageOf places in a drawing. Every helper returns a new value
 * and keeps no state between calls.
 */
#pragma once
// Drawings made to cost or to leak, built here rather than kept as files.
#include <zlib.h>

#include <cstdint>
#include <string>

#include "io/Bytes.h"

namespace pix::testing {

inline Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// windowBits of 16 + MAX_WBITS asks zlib for a gzip wrapper instead of a zlib one, which is what
// an .svgz holds. The buffer is sized by deflateBound, so the single Z_FINISH call has room for
// the whole stream.
inline Bytes gzipped(const Bytes& plain) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, plain.size()));
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // total_out is the length actually written, so the buffer shrinks from the bound to the real
    // stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A drawing of `side` pixels whose only own mark is a blue 2 x 2 square at the top left,
// around whatever `body` holds.
inline std::string drawingAround(const std::string& body, int side = 32, const std::string& prologue = "") {
    // The one `side` value is used for both width and height, so every drawing is square. The
    // marker rect comes after `body`, so it is painted over whatever body draws at the top left.
    const std::string s = std::to_string(side);
    return prologue + "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='" + s +
           "' height='" + s + "'>" + body + "<rect width='2' height='2' fill='#0000ff'/></svg>";
}

// A picture reference covering the whole drawing.
inline std::string imageOf(const std::string& href, int side = 32) {
    const std::string s = std::to_string(side);
    return "<image xlink:href='" + href + "' x='0' y='0' width='" + s + "' height='" + s + "'/>";
}

// Entity l0 holds 30 characters and each of l1 to l9 names the previous one ten times, so &l9;
// would expand to 10^9 copies of l0, about 3 x 10^10 characters, from a file of a few hundred
// bytes.
inline std::string billionLaughs() {
    std::string entities = "<!ENTITY l0 'lollollollollollollollollollol'>";
    for (int i = 1; i < 10; ++i) {
        std::string value;
        for (int j = 0; j < 10; ++j) value += "&l" + std::to_string(i - 1) + ";";
        entities += "<!ENTITY l" + std::to_string(i) + " '" + value + "'>";
    }
    return drawingAround("<text>&l9;</text>", 32, "<?xml version='1.0'?><!DOCTYPE svg [" + entities + "]>");
}

// All openings come before all closings, so the groups nest `depth` levels deep rather than
// sitting side by side.
inline std::string nestedGroups(int depth) {
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<g>";
        close += "</g>";
    }
    return drawingAround(open + close);
}

inline std::string repeated(const std::string& piece, int count) {
    std::string out;
    out.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

// The length field counts only `data`, while the CRC covers the four type bytes and the data but
// not the length, as PNG lays out a chunk. Both numbers are written big-endian by the u32 lambda.
inline void appendChunk(Bytes& png, const std::string& type, const Bytes& data) {
    const auto u32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    u32(static_cast<std::uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    u32(static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// compress2 writes a zlib-wrapped stream, the form that IDAT and zTXt hold, and rewrites `size`
// from the bound to the bytes used.
inline Bytes zlibbed(const Bytes& plain) {
    uLongf size = compressBound(plain.size());
    Bytes out(size);
    compress2(out.data(), &size, plain.data(), plain.size(), 9);
    out.resize(size);
    return out;
}

// An opaque PNG of one colour; `textChunks` compressed text chunks of `textBytes` each
// (inflated) come first.
inline Bytes solidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, int textChunks = 0,
                      std::size_t textBytes = 0) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    for (const std::uint32_t v : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
    // Bit depth 8 and colour type 2, so each pixel is three bytes of RGB with no alpha, followed
    // by compression, filter and interlace all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    // zTXt content: the keyword, its zero terminator, then compression method 0, with the
    // compressed text appended next. Every zTXt chunk repeats this same content.
    Bytes text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    // The `a` bytes are only compressed when chunks are asked for; otherwise an empty stream is
    // built and never used.
    const Bytes packed = zlibbed(Bytes(textChunks > 0 ? textBytes : 0, 'a'));
    text.insert(text.end(), packed.begin(), packed.end());
    for (int i = 0; i < textChunks; ++i) appendChunk(png, "zTXt", text);
    Bytes rows;
    for (int y = 0; y < height; ++y) {
        // Each row starts with filter byte 0 followed by its RGB triples, so a row of width 4
        // takes 1 + 12 = 13 bytes.
        rows.push_back(0);
        for (int x = 0; x < width; ++x) rows.insert(rows.end(), {r, g, b});
    }
    appendChunk(png, "IDAT", zlibbed(rows));
    appendChunk(png, "IEND", {});
    return png;
}

// A PNG whose header claims width x height, with a few pixels' data: refused unread.
inline Bytes claimedPng(int width, int height) {
    // The width sits at byte 16 and the height at byte 20: 8 bytes of signature, then the IHDR
    // length and type of 4 bytes each. Only these eight bytes change, so the pixel data still
    // describes one pixel.
    Bytes png = solidPng(1, 1, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    return png;
}

// Each group of three bytes becomes a 24-bit number, read as four 6-bit digits. Bytes past the end
// count as zero, and the digits that only they fill become '='. For example, two bytes give three
// digits and one '='.
inline std::string base64(const Bytes& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = std::uint32_t{bytes[i]} << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[n >> 18 & 63];
        out += kDigits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

inline std::string pngUri(const Bytes& png) { return "data:image/png;base64," + base64(png); }

}  // namespace pix::testing
