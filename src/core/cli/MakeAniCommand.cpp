/*
 * Parses the --make-ani arguments into an output path, an optional interval and a list of frame
 * files, and passes them with the decoder to writeAniFile. Every argument problem is reported on
 * `errors` and returns kMakeAniUsage before anything is written. A failure inside writeAniFile is
 * reported with its own error text and returns kMakeAniFailed.
 */
#include "cli/MakeAniCommand.h"

#include <ostream>

#include "formats/ani/AniWriter.h"

namespace pix {

namespace {
constexpr const char* kMakeAniFlag = "--make-ani";
constexpr const char* kIntervalOption = "--interval";
// Milliseconds, as in the Create window: one sixtieth of a second.
constexpr const char* kDefaultInterval = "10";
// Numbers passed to `message` to fetch the language file's texts for a rejected interval and for a
// missing frame list.
constexpr int kIntervalMessage = 30;
constexpr int kNoFramesMessage = 31;
}  // namespace

bool isMakeAniCommand(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments.front() == kMakeAniFlag;
}

int runMakeAniCommand(const std::vector<std::string>& arguments, const std::function<std::string(int)>& message,
                      const PictureDecoder& decoder, std::ostream& errors) {
    if (arguments.size() < 2) {
        errors << "pixalon: --make-ani needs an output file (see pixalon --help)\n";
        return kMakeAniUsage;
    }
    const std::string& output = arguments[1];
    std::string interval = kDefaultInterval;
    std::size_t first = 2;
    // --interval is recognised only directly after OUT; anywhere later the same word would be
    // taken as a frame file name.
    if (arguments.size() > 2 && arguments[2] == kIntervalOption) {
        if (arguments.size() < 4) {
            errors << "pixalon: --interval needs a value\n";
            return kMakeAniUsage;
        }
        interval = arguments[3];
        first = 4;
    }
    // The interval is checked before the frame list, so a bad value and no frames reports the
    // interval first.
    const auto rate = aniJiffiesOfMilliseconds(interval);
    if (!rate) {
        errors << "pixalon: " << message(kIntervalMessage) << '\n';
        return kMakeAniUsage;
    }
    // Frames are every argument from `first` on, in order: "--make-ani a.ani --interval 50 x.cur
    // y.cur" gives first = 4 and frames x.cur, y.cur.
    const std::vector<std::string> frames(arguments.begin() + static_cast<std::ptrdiff_t>(first), arguments.end());
    if (frames.empty()) {
        errors << "pixalon: " << message(kNoFramesMessage) << '\n';
        return kMakeAniUsage;
    }
    std::string error;
    if (!writeAniFile(output, frames, *rate, &decoder, error)) {
        errors << "pixalon: " << error << '\n';
        return kMakeAniFailed;
    }
    return kMakeAniOk;
}

}  // namespace pix
