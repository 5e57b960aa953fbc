/*
 * Prints, for each file named after --info, a summary line and then one line per entry, frame or
 * step to `out`, and reports each failure as one line on `errors`. printFile tells formats apart
 * by content in a fixed order: program files first, read in place, then the whole file is read and
 * tried as an X cursor, an .icns, an animated cursor and last as an icon or cursor directory. Each
 * print function only formats what its reader returned. runInfoCommand tries every path even after
 * a failure and sums the outcome in its return code.
 */
#include "cli/InfoCommand.h"

#include <ostream>
#include <sstream>

#include "formats/ani/AniTiming.h"
#include "formats/ani/AnimatedCursor.h"
#include "io/ByteSource.h"
#include "io/FileRead.h"
#include "formats/ico/IconReader.h"
#include "formats/pe/PeImage.h"
#include "formats/pe/ProgramInfo.h"
#include "formats/xcursor/XcursorFile.h"
#include "formats/icns/IcnsFile.h"

namespace pix {

namespace {

constexpr const char* kInfoFlag = "--info";

// Only a count of exactly 1 takes the singular, so zero reads as plural: counted(0, "entry",
// "entries") gives "0 entries".
std::string counted(std::size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The plural is the word plus "s", e.g. counted(3, "frame") gives "3 frames"; irregular words need
// the three-argument form.
std::string counted(std::size_t count, const std::string& word) { return counted(count, word, word + "s"); }

// A jiffy is a sixtieth of a second, so the text carries both the raw count and the milliseconds
// that millisecondsOfJiffies gives, as "6/60 s (… ms)".
std::string sixtieths(std::uint32_t jiffies) {
    return std::to_string(jiffies) + "/60 s (" + std::to_string(millisecondsOfJiffies(jiffies)) + " ms)";
}

void printIcon(const IconDirectoryInfo& directory, std::ostream& out) {
    // The total adds the entries the reader left out, so a header of "5 entries" can be followed
    // by fewer entry lines and then the left-out line.
    out << (directory.cursor ? "cursor, " : "icon, ")
        << counted(directory.entries.size() + directory.leftOut, "entry", "entries") << '\n';
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        const IconEntryLayout& entry = directory.entries[i];
        out << "  entry " << i + 1 << ": " << entry.width << " x " << entry.height << ", " << entry.depth << " bits";
        if (entry.png) out << " (PNG)";
        // Only cursor entries carry a hot spot worth showing.
        if (directory.cursor) out << ", hot spot " << entry.hotspot.x << "," << entry.hotspot.y;
        out << '\n';
    }
    if (directory.leftOut > 0) out << "  " << leftOutEntriesLine(directory.leftOut) << '\n';
}

void printAnimatedCursor(const AnimatedCursor& cursor, std::ostream& out) {
    out << "animated cursor, " << counted(cursor.frames.size(), "frame") << ", " << counted(cursor.steps.size(), "step")
        << ", display rate " << sixtieths(cursor.displayRate);
    if (cursor.hasRateChunk) out << ", rate per step";
    if (cursor.hasSequenceChunk) out << ", sequence";
    if (!cursor.title.empty()) out << ", title \"" << cursor.title << '"';
    if (!cursor.artist.empty()) out << ", artist \"" << cursor.artist << '"';
    out << '\n';
    // Every size of each frame, as its own cursor directory lists them.
    for (std::size_t i = 0; i < cursor.frames.size(); ++i) {
        const AniFrame& frame = cursor.frames[i];
        std::string ignored;
        // Each frame is parsed again as an icon directory just to list its sizes; its error text
        // is dropped because a frame that does not parse falls back to the frame's own fields
        // below.
        const auto directory = readIconDirectory(frame.data, ignored);
        out << "  frame " << i + 1 << ": ";
        if (!directory || directory->entries.empty()) {
            out << frame.width << " x " << frame.height << ", " << frame.depth << " bits, hot spot " << frame.hotspot.x
                << "," << frame.hotspot.y << '\n';
            continue;
        }
        for (std::size_t e = 0; e < directory->entries.size(); ++e) {
            const IconEntryLayout& entry = directory->entries[e];
            // All sizes of one frame share one line, separated by "; ".
            out << (e == 0 ? "" : "; ") << entry.width << " x " << entry.height << ", " << entry.depth << " bits"
                << (entry.png ? " (PNG)" : "") << ", hot spot " << entry.hotspot.x << "," << entry.hotspot.y;
        }
        out << '\n';
    }
    // Step frame indices are zero-based and printed plus one, matching the frame numbering above.
    for (std::size_t i = 0; i < cursor.steps.size(); ++i)
        out << "  step " << i + 1 << ": frame " << cursor.steps[i].frame + 1 << ", "
            << sixtieths(cursor.steps[i].jiffies) << '\n';
}

void printXcursor(const CursorFrames& cursor, std::ostream& out) {
    // The header counts images across all frames.
    std::size_t images = 0;
    for (const CursorFrame& frame : cursor.frames) images += frame.images.size();
    out << "X cursor, " << counted(cursor.frames.size(), "frame") << ", " << counted(images, "image") << '\n';
    for (std::size_t i = 0; i < cursor.frames.size(); ++i) {
        const CursorFrame& frame = cursor.frames[i];
        out << "  frame " << i + 1 << ": " << frame.delayMs << " ms";
        for (const CursorImage& image : frame.images)
            out << "; size " << image.nominalSize << ": " << image.width << " x " << image.height << ", hot spot "
                << image.hotspotX << "," << image.hotspotY;
        out << '\n';
    }
}

void printIcns(const IcnsListing& listing, std::ostream& out) {
    out << "icns, " << counted(listing.entries.size(), "entry", "entries") << '\n';
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        const IcnsEntryInfo& entry = listing.entries[i];
        out << "  entry " << i + 1 << ": " << entry.code << ", ";
        // An entry with width 0 prints no size part.
        if (entry.width > 0) out << entry.width << " x " << entry.height << ", ";
        out << entry.content << ", " << counted(entry.bytes, "byte") << '\n';
    }
}

// Returns true only when the file was read whole; errors go to `errors` with the "pixalon:"
// prefix.
bool printFile(const std::string& path, const PictureDecoder& decoder, std::ostream& out, std::ostream& errors) {
    std::string error;
    // Program files are known by content, read in place whatever their size.
    if (const auto source = FileByteSource::open(path, error); source && isPeImage(*source)) {
        // A damaged file still shows what could be read of it, and fails.
        std::ostringstream listing;
        const bool whole = printProgramIcons(*source, listing, error);
        // Whatever was listed before a failure is still printed, under the path.
        if (!listing.str().empty()) out << path << ": " << listing.str();
        if (!whole) errors << "pixalon: " << path << ": " << error << '\n';
        return whole;
    }
    const auto bytes = readWholeFile(path, error);
    if (!bytes) {
        errors << "pixalon: cannot read " << path << ": " << error << '\n';
        return false;
    }
    // These content checks must come before readIconDirectory, the catch-all whose failure message
    // names every known format.
    if (looksLikeXcursorFile(*bytes)) {
        // The headers say all --info prints: no pixel is decoded.
        const auto cursor = readXcursorHeaders(*bytes, error);
        if (!cursor) {
            errors << "pixalon: " << path << ": " << error << '\n';
            return false;
        }
        out << path << ": ";
        printXcursor(*cursor, out);
        return true;
    }
    if (looksLikeIcnsFile(*bytes)) {
        const auto listing = listIcnsEntries(*bytes, error);
        if (!listing) {
            errors << "pixalon: " << path << ": " << error << '\n';
            return false;
        }
        out << path << ": ";
        printIcns(*listing, out);
        // The listing is printed even when the reader noted a problem; the problem then makes this
        // file fail.
        if (listing->problem.empty()) return true;
        errors << "pixalon: " << path << ": " << listing->problem << '\n';
        return false;
    }
    if (looksLikeAnimatedCursor(*bytes)) {
        const auto cursor = readAnimatedCursor(*bytes, &decoder, error);
        if (!cursor) {
            errors << "pixalon: " << path << ": " << error << '\n';
            return false;
        }
        out << path << ": ";
        printAnimatedCursor(*cursor, out);
        return true;
    }
    const auto directory = readIconDirectory(*bytes, error);
    if (!directory) {
        // The reader's own error is replaced by a message naming every format tried.
        errors << "pixalon: " << path << ": not an icon, cursor, animated cursor, X cursor, .icns or program file\n";
        return false;
    }
    out << path << ": ";
    printIcon(*directory, out);
    return true;
}

}  // namespace

bool isInfoCommand(const std::vector<std::string>& arguments) {
    // Only the first argument decides; the paths follow it.
    return !arguments.empty() && arguments.front() == kInfoFlag;
}

int runInfoCommand(const std::vector<std::string>& arguments, const PictureDecoder& decoder, std::ostream& out,
                   std::ostream& errors) {
    // arguments[0] is the flag itself, so fewer than two means no file.
    if (arguments.size() < 2) {
        errors << "pixalon: --info needs at least one file (see pixalon --help)\n";
        return kInfoUsage;
    }
    bool allRead = true;
    // printFile comes first in the && so every file is still tried after a failure; with the
    // operands swapped, one failure would skip all later files.
    for (std::size_t i = 1; i < arguments.size(); ++i) allRead = printFile(arguments[i], decoder, out, errors) && allRead;
    // One unreadable file among many is enough for kInfoUnreadable.
    return allRead ? kInfoOk : kInfoUnreadable;
}

}  // namespace pix
