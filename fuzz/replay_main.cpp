// Runs a fuzz target over generated inputs in builds without libFuzzer: valid icons,
// cursors, animated cursors and bitmaps from our writers, program files holding icons,
// the files of the folders named on the command line (seeds and inputs a fuzzer once
// found), every truncation of them, seeded random byte changes and a few hand-made hostile
// headers. A crash ends the process; reaching the end means every input was survived.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "formats/ani/AniWriter.h"
#include "formats/xcursor/XcursorFile.h"
#include "formats/bmp/BmpWriter.h"
#include "formats/ico/IconWriter.h"
#include "support/PeFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using pix::Bytes;

constexpr pix::Color kTransparent = pix::rgb(197, 197, 197);

pix::Image patterned(int w, int h) {
    pix::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.set(x, y, (x + y) % 3 == 0 ? kTransparent : pix::rgb(x * 4, y * 4, x ^ y));
    return image;
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A w x h entry in a form our writer never makes: `depth` bits, bit-field masks after the
// header when given, and the AND mask only when asked for.
Bytes foreignEntryIcon(int w, int h, int depth, const std::vector<std::uint32_t>& masks, bool withMask) {
    Bytes entry;
    const std::uint32_t header[] = {40, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(2 * h)};
    for (std::uint32_t field : header) pix::appendU32(entry, field);
    pix::appendU16(entry, 1);
    pix::appendU16(entry, static_cast<std::uint32_t>(depth));
    pix::appendU32(entry, masks.empty() ? 0 : 3);
    for (int i = 0; i < 5; ++i) pix::appendU32(entry, 0);
    for (std::uint32_t mask : masks) pix::appendU32(entry, mask);
    const std::size_t colourBytes = pix::rowStride(w, depth) * h;
    for (std::size_t i = 0; i < colourBytes; ++i) entry.push_back(static_cast<std::uint8_t>(i * 37));
    if (withMask) entry.insert(entry.end(), pix::rowStride(w, 1) * h, 0x5A);
    Bytes icon = {0, 0, 1, 0, 1, 0, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h), 0, 0, 1, 0,
                  static_cast<std::uint8_t>(depth), 0};
    pix::appendU32(icon, static_cast<std::uint32_t>(entry.size()));
    pix::appendU32(icon, 22);
    icon.insert(icon.end(), entry.begin(), entry.end());
    return icon;
}

void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

Bytes chunk(const char* id, const Bytes& body) {
    Bytes out(id, id + 4);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(body.size() >> (8 * i)));
    append(out, body);
    if (body.size() % 2 != 0) out.push_back(0);
    return out;
}

Bytes words(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return out;
}

// An animated cursor as other writers make them: a sequence and a rate per step.
Bytes withSequenceAndRates(const Bytes& first, const Bytes& second) {
    Bytes frames{'f', 'r', 'a', 'm'};
    append(frames, chunk("icon", first));
    append(frames, chunk("icon", second));
    Bytes body{'A', 'C', 'O', 'N'};
    append(body, chunk("anih", words({36, 2, 3, 0, 0, 0, 0, 5, 3})));
    append(body, chunk("rate", words({5, 9, 2})));
    append(body, chunk("seq ", words({1, 0, 1})));
    append(body, chunk("LIST", frames));
    return chunk("RIFF", body);
}

// An X cursor of two frames at two sizes, partly see-through.
Bytes twoSizeXcursor() {
    pix::CursorFrames cursor;
    for (std::uint32_t delay : {50u, 120u}) {
        pix::CursorFrame frame{delay, {}};
        for (int side : {4, 6})
            frame.images.push_back({side, side, side, 1, side - 1,
                                    std::vector<std::uint32_t>(static_cast<std::size_t>(side * side), 0x80FF4000u + delay)});
        cursor.frames.push_back(frame);
    }
    std::string error;
    return *pix::xcursorFileBytes(cursor, error);
}

std::vector<Bytes> validInputs() {
    std::vector<Bytes> inputs;
    for (auto [w, h] : {std::pair{4, 4}, std::pair{5, 3}, std::pair{33, 7}, std::pair{16, 16}}) {
        for (int depth : {1, 4, 8, 24}) {
            Bytes icon = pix::writeIconFile(patterned(w, h), depth, kTransparent);
            std::string error;
            if (auto cursor = pix::cursorBytes(icon, {3, 5}, error)) inputs.push_back(*cursor);
            inputs.push_back(std::move(icon));
        }
    }
    inputs.push_back(pix::writeBmpFile(patterned(7, 5)));
    inputs.push_back(pix::aniFileBytes({inputs[0]}, 1));
    inputs.push_back(pix::aniFileBytes({inputs[0], inputs[2], inputs[4]}, 7));
    inputs.push_back(withSequenceAndRates(inputs[0], inputs[3]));
    inputs.push_back(foreignEntryIcon(5, 3, 16, {}, true));
    inputs.push_back(foreignEntryIcon(5, 3, 16, {0xF800, 0x07E0, 0x001F}, true));
    inputs.push_back(foreignEntryIcon(4, 4, 32, {0x0000FF, 0x00FF00, 0xFF0000}, true));
    inputs.push_back(foreignEntryIcon(6, 2, 32, {}, false));
    // A cursor whose directory gives half the bitmap's height.
    std::string error;
    Bytes halfHeight = *pix::cursorBytes(pix::writeIconFile(patterned(16, 16), 4, kTransparent), {2, 3}, error);
    halfHeight[7] = 8;
    inputs.push_back(halfHeight);
    inputs.push_back(twoSizeXcursor());
    // Many images of mixed depths in one icon and one cursor.
    for (pix::IconKind kind : {pix::IconKind::Icon, pix::IconKind::Cursor}) {
        pix::IconDocument document;
        document.kind = kind;
        for (auto [side, depth] : {std::pair{16, 4}, std::pair{24, 8}, std::pair{7, 1}, std::pair{20, 24}, std::pair{9, 32}})
            document.images.push_back(pix::IconImage::fromImage(patterned(side, side), kTransparent, depth));
        document.images.back().hotspot = {4, 2};
        if (auto bytes = pix::writeIconDocument(document, nullptr, error)) inputs.push_back(std::move(*bytes));
    }
    return inputs;
}

// Program files: one icon group of two images, two groups with a named one, a 64-bit image.
std::vector<pix::testing::PeFile> programInputs() {
    using namespace pix::testing;
    const PeIconImage small = iconImage(1, patterned(16, 16), 4, kTransparent);
    const PeIconImage large = iconImage(2, patterned(32, 32), 8, kTransparent);
    return {programWithIcons({{small, large}}),
            buildPeFile({{kIconGroupResource, 0, "MAIN", groupDirectory({large})},
                         {kIconGroupResource, 7, {}, groupDirectory({small, large})},
                         {kIconResource, 1, {}, small.data},
                         {kIconResource, 2, {}, large.data}}),
            programWithIcons({{small}}, true)};
}

std::vector<Bytes> hostileInputs(const Bytes& icon) {
    std::vector<Bytes> inputs;
    const std::pair<std::size_t, std::uint32_t> changes[] = {
        {14, 0xFFFFFFFF}, {14, 0},  {18, 0xFFFFFFF0}, {18, 0x7FFFFFFF}, {22, 0xFFFFFFFF}, {26, 0x80000000},
        {26, 300},        {30, 0},  {30, 0x80000000}, {30, 0xFFFFFFFE}, {34, 0x00200001}, {38, 3},
        {54, 0xFFFFFFFF}, {54, 257}, {4, 0xFFFF},      {4, 0x00010000},
    };
    for (auto [at, value] : changes) {
        Bytes bytes = icon;
        put32(bytes, at, value);
        inputs.push_back(bytes);
    }
    // A PNG entry that claims a huge picture.
    Bytes png = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0, 26, 0, 0, 0, 22, 0, 0, 0};
    const Bytes hugeHeader = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0,    0,    13,   'I',
                              'H',  'D', 'R', 0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 8,    6};
    png.insert(png.end(), hugeHeader.begin(), hugeHeader.end());
    inputs.push_back(png);
    inputs.push_back({0, 0, 1, 0, 0xFF, 0xFF});
    inputs.push_back({});
    // Animated cursors whose counts and sizes claim far more than the file holds.
    const Bytes ani = pix::aniFileBytes({icon}, 1);
    const std::pair<std::size_t, std::uint32_t> aniChanges[] = {
        {4, 0xFFFFFFFF},   {106, 0xFFFFFFF0}, {106, 40},  {114, 0xFFFFFFFF}, {118, 0xFFFFFFFF},
        {114, 5000000},    {138, 0},          {142, 0},   {150, 0xFFFFFFFF}, {150, 2},
        {162, 0xFFFFFFF8}, {16, 0xFFFFFFFE},  {28, 0x7FFFFFFF},
    };
    for (auto [at, value] : aniChanges) {
        Bytes bytes = ani;
        put32(bytes, at, value);
        inputs.push_back(bytes);
    }
    return inputs;
}

std::vector<Bytes> filesIn(const char* folder) {
    std::vector<Bytes> inputs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::size_t runs = 0;
    const auto run = [&](const Bytes& bytes) {
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++runs;
    };
    const std::vector<Bytes> valid = validInputs();
    std::vector<Bytes> seeds = valid;
    for (int i = 1; i < argc; ++i)
        for (Bytes& file : filesIn(argv[i])) seeds.push_back(std::move(file));
    std::mt19937 random(20240611);
    for (const Bytes& input : seeds) {
        run(input);
        for (std::size_t length = 0; length < input.size(); ++length) run(Bytes(input.begin(), input.begin() + length));
        for (int round = 0; round < 2000; ++round) {
            Bytes changed = input;
            if (changed.empty()) break;
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i) changed[random() % changed.size()] = static_cast<std::uint8_t>(random());
            run(changed);
        }
    }
    for (const Bytes& input : hostileInputs(valid.front())) run(input);
    // In program files the headers and the resource tree matter most: change bytes there.
    for (const pix::testing::PeFile& program : programInputs()) {
        const Bytes& input = program.bytes;
        run(input);
        for (std::size_t length = 0; length < input.size(); length += 7) run(Bytes(input.begin(), input.begin() + length));
        const std::size_t structure = std::min(input.size(), program.resourceOffset + 512);
        for (int round = 0; round < 4000; ++round) {
            Bytes changed = input;
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i) changed[random() % structure] = static_cast<std::uint8_t>(random());
            run(changed);
        }
    }
    std::printf("replayed %zu inputs without a crash\n", runs);
    return 0;
}
