/*
 * Recognises JPEG 2000 data, either JP2 boxes or a bare codestream, and decodes it with OpenJPEG
 * from memory. A Jp2MemoryInput cursor serves OpenJPEG's read, skip and seek callbacks.
 * decodeJpeg2000 reads the header first and refuses pictures whose size, channels or tile count
 * are out of bounds. Only then does it decode and turn every sample into 8 bits. The codec, stream
 * and image live in unique_ptrs with closers, so every early return releases them.
 */
#include "formats/icns/Jpeg2000Reading.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace pix {
namespace {

constexpr std::uint8_t kJp2Signature[] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::uint8_t kCodestreamStart[] = {0xFF, 0x4F, 0xFF, 0x51};
// A picture of an icon has a few tiles at most; a header of millions of tiny ones would
// take seconds to walk.
constexpr std::uint64_t kMaxJp2Tiles = 4096;

// A position in the caller's bytes; the callbacks keep `at` within 0 to bytes.size().
struct Jp2MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

OPJ_SIZE_T readJp2Input(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* input = static_cast<Jp2MemoryInput*>(user);
    const std::size_t left = input->bytes.size() - input->at;
    // (OPJ_SIZE_T)-1 is the value OpenJPEG takes as the end of the data.
    if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
    const std::size_t taken = std::min<std::size_t>(count, left);
    std::memcpy(buffer, input->bytes.data() + input->at, taken);
    input->at += taken;
    return taken;
}

OPJ_OFF_T skipJp2Input(OPJ_OFF_T count, void* user) {
    auto* input = static_cast<Jp2MemoryInput*>(user);
    if (count < 0) {
        // Skips are clipped to the buffer and return the distance actually moved. A skip of -10 at
        // position 4 moves back 4 and returns -4.
        const auto back = std::min<std::size_t>(static_cast<std::size_t>(-count), input->at);
        input->at -= back;
        return -static_cast<OPJ_OFF_T>(back);
    }
    const auto ahead = std::min<std::size_t>(static_cast<std::size_t>(count), input->bytes.size() - input->at);
    input->at += ahead;
    return static_cast<OPJ_OFF_T>(ahead);
}

OPJ_BOOL seekJp2Input(OPJ_OFF_T to, void* user) {
    auto* input = static_cast<Jp2MemoryInput*>(user);
    // Seeking to exactly the end is allowed, and anything beyond it fails.
    if (to < 0 || static_cast<std::size_t>(to) > input->bytes.size()) return OPJ_FALSE;
    input->at = static_cast<std::size_t>(to);
    return OPJ_TRUE;
}

// The library's messages are dropped, and failures are reported through this file's own error
// texts.
void ignoreJp2Message(const char*, void*) {}

struct Jp2CodecCloser {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct Jp2StreamCloser {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct Jp2ImageCloser {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

// Turns a sample into 0 to 255. Signed samples are raised by half their range, clamped to the
// precision's range and, unless already 8 bits, rescaled with rounding. For a 12-bit 2048, top is
// 4095 and (2048*255 + 2047) / 4095 = 128. A 1-bit 1 gives 255.
std::uint8_t jp2SampleByte(OPJ_INT32 value, const opj_image_comp_t& comp) {
    std::int64_t v = value;
    if (comp.sgnd) v += std::int64_t{1} << (comp.prec - 1);
    const std::int64_t top = (std::int64_t{1} << comp.prec) - 1;
    v = std::clamp<std::int64_t>(v, 0, top);
    return static_cast<std::uint8_t>(comp.prec == 8 ? v : (v * 255 + top / 2) / top);
}

std::nullopt_t jp2Failure(std::string& error, const char* why) {
    error = why;
    return std::nullopt;
}

}  // namespace

bool looksLikeJpeg2000(std::span<const std::uint8_t> bytes) {
    const auto starts = [&](std::span<const std::uint8_t> with) {
        return bytes.size() >= with.size() && std::equal(with.begin(), with.end(), bytes.begin());
    };
    return starts(kJp2Signature) || starts(kCodestreamStart);
}

std::optional<RgbaImage> decodeJpeg2000(std::span<const std::uint8_t> bytes, int width, int height, std::string& error) {
    if (!looksLikeJpeg2000(bytes)) return jp2Failure(error, "not a JPEG 2000 picture");
    Jp2MemoryInput input{bytes};
    std::unique_ptr<opj_stream_t, Jp2StreamCloser> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!stream) return jp2Failure(error, "the JPEG 2000 reader could not start");
    opj_stream_set_user_data(stream.get(), &input, nullptr);
    opj_stream_set_user_data_length(stream.get(), bytes.size());
    opj_stream_set_read_function(stream.get(), readJp2Input);
    opj_stream_set_skip_function(stream.get(), skipJp2Input);
    opj_stream_set_seek_function(stream.get(), seekJp2Input);

    // A JP2 file starts with a box length whose first byte is 0, and a codestream starts with
    // 0xFF, so one byte picks the codec.
    const bool boxed = bytes[0] == 0;
    std::unique_ptr<opj_codec_t, Jp2CodecCloser> codec(opj_create_decompress(boxed ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!codec) return jp2Failure(error, "the JPEG 2000 reader could not start");
    opj_set_error_handler(codec.get(), ignoreJp2Message, nullptr);
    opj_set_warning_handler(codec.get(), ignoreJp2Message, nullptr);
    opj_set_info_handler(codec.get(), ignoreJp2Message, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters)) return jp2Failure(error, "the JPEG 2000 reader could not start");

    opj_image_t* header = nullptr;
    if (!opj_read_header(stream.get(), codec.get(), &header)) {
        opj_image_destroy(header);
        return jp2Failure(error, "the JPEG 2000 header is damaged");
    }
    std::unique_ptr<opj_image_t, Jp2ImageCloser> image(header);
    // The order tests keep the unsigned subtractions from wrapping, and the size must match the
    // entry before any pixel is decoded.
    if (image->x1 < image->x0 || image->y1 < image->y0 ||
        image->x1 - image->x0 != static_cast<OPJ_UINT32>(width) ||
        image->y1 - image->y0 != static_cast<OPJ_UINT32>(height))
        return jp2Failure(error, "the JPEG 2000 picture is not the size of its entry");
    // 1 to 4 channels: grey, grey with alpha, RGB or RGBA.
    if (image->numcomps < 1 || image->numcomps > 4) return jp2Failure(error, "the JPEG 2000 picture has an unusual number of channels");
    for (OPJ_UINT32 c = 0; c < image->numcomps; ++c) {
        const opj_image_comp_t& comp = image->comps[c];
        // Without subsampling, every channel holds one sample per pixel for the indexing below. A
        // precision of 1 to 16 keeps jp2SampleByte's shifts in range.
        if (comp.dx != 1 || comp.dy != 1 || comp.prec < 1 || comp.prec > 16)
            return jp2Failure(error, "the JPEG 2000 picture has subsampled or unusual channels");
    }
    {
        opj_codestream_info_v2_t* info = opj_get_cstr_info(codec.get());
        // When no codestream info comes back, the count is taken as over the limit.
        const std::uint64_t tiles = info ? std::uint64_t{info->tw} * info->th : kMaxJp2Tiles + 1;
        opj_destroy_cstr_info(&info);
        if (tiles > kMaxJp2Tiles) return jp2Failure(error, "the JPEG 2000 picture is cut into too many tiles");
    }
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return jp2Failure(error, "the JPEG 2000 picture is damaged");

    const opj_image_comp_t* comps = image->comps;
    // Checked again after decoding, because the pixel loop indexes each channel's data by the
    // pixel index.
    for (OPJ_UINT32 c = 0; c < image->numcomps; ++c)
        if (comps[c].data == nullptr || comps[c].w != static_cast<OPJ_UINT32>(width) ||
            comps[c].h != static_cast<OPJ_UINT32>(height))
            return jp2Failure(error, "the JPEG 2000 picture is damaged");
    const bool grey = image->numcomps <= 2;
    // Alpha, when present, is always the last channel.
    const bool alpha = image->numcomps == 2 || image->numcomps == 4;
    RgbaImage out(width, height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        Rgba& p = out.pixels[i];
        p.r = jp2SampleByte(comps[0].data[i], comps[0]);
        p.g = grey ? p.r : jp2SampleByte(comps[1].data[i], comps[1]);
        p.b = grey ? p.r : jp2SampleByte(comps[2].data[i], comps[2]);
        const OPJ_UINT32 last = image->numcomps - 1;
        p.a = alpha ? jp2SampleByte(comps[last].data[i], comps[last]) : 255;
    }
    return out;
}

}  // namespace pix
