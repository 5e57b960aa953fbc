/*
 * encodePng writes the signature bytes, the IHDR length and tag, the big-endian width and height,
 * and then four bytes per pixel. decodeWithAlpha reverses this and rejects any input whose length
 * does not match. decodeKeepingAlpha and decode both build on decodeWithAlpha and turn alpha into
 * an Image under different rules.
 */
#pragma once
// A stand-in for PNG: the signature, the width and height where IHDR keeps them, then raw
// R, G, B, A bytes. Enough for icon readers and writers, which only look at the header.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports/PictureDecoder.h"
#include "ports/PictureEncoder.h"

namespace pix::testing {

class FakePngCodec : public PictureDecoder, public PictureEncoder {
public:
    // Sixteen bytes of signature, length and tag plus two four-byte sides put the first pixel byte
    // at offset 24.
    static constexpr std::size_t kPixelsAt = 24;
    mutable int encodes = 0;

    std::optional<std::vector<std::uint8_t>> encodePng(const RgbaImage& image, std::string&) const override {
        ++encodes;
        std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (int side : {image.width, image.height})
            for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(side >> shift));
        for (const Rgba& p : image.pixels) out.insert(out.end(), {p.r, p.g, p.b, p.a});
        return out;
    }
    std::optional<RgbaImage> decodeWithAlpha(const std::vector<std::uint8_t>& bytes, std::string& error) const override {
        // This reads four big-endian bytes, used at offset 16 for the width and 20 for the height.
        // It is called only after the size check below.
        const auto side = [&](std::size_t at) { return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
        if (bytes.size() < kPixelsAt) return fail(error);
        RgbaImage image(side(16), side(20));
        // The length must be exactly the header plus four bytes per pixel, so a 2 x 2 image needs
        // 24 + 16 = 40 bytes.
        if (bytes.size() != kPixelsAt + 4 * image.pixels.size()) return fail(error);
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const std::size_t at = kPixelsAt + 4 * i;
            image.pixels[i] = {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
        }
        return image;
    }
    std::optional<Image> decodeKeepingAlpha(const std::vector<std::uint8_t>& bytes, std::string& error) const override {
        const auto pixels = decodeWithAlpha(bytes, error);
        if (!pixels) return std::nullopt;
        Image image(pixels->width, pixels->height);
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const Rgba p = pixels->pixels[i];
            // Only a fully transparent pixel becomes kNoColor, and partial alpha is kept in the
            // colour.
            image.pixels[i] = p.a == 0 ? kNoColor : rgba(p.r, p.g, p.b, p.a);
        }
        return image;
    }
    std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const override {
        const auto pixels = decodeWithAlpha(bytes, error);
        if (!pixels) return std::nullopt;
        Image image(pixels->width, pixels->height);
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            const Rgba p = pixels->pixels[i];
            // Alpha below 128 becomes kNoColor and anything else becomes an opaque colour, so
            // alpha 128 counts as opaque.
            image.pixels[i] = p.a < 128 ? kNoColor : rgb(p.r, p.g, p.b);
        }
        return image;
    }

private:
    // std::nullopt_t converts to either optional return type, so both decoders can return this.
    static std::nullopt_t fail(std::string& error) {
        error = "broken PNG";
        return std::nullopt;
    }
};

}  // namespace pix::testing
