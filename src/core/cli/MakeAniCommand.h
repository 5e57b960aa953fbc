#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace pix {

class PictureDecoder;

// pixalon --make-ani OUT.ani [--interval N] FRAME.cur...: writes the animated cursor exactly
// as "Create ANI && Test" does, frames in the order given, with the same interval rule
// (N read as the window reads it, 10 when not given) and the same messages.

inline constexpr int kMakeAniOk = 0;
// a frame that does not read as a cursor, OUT among the frames, or OUT not writable; OUT untouched
inline constexpr int kMakeAniFailed = 1;
inline constexpr int kMakeAniUsage = 2;

bool isMakeAniCommand(const std::vector<std::string>& arguments);

// `message` gives the language file's numbered messages; `decoder` reads PNG images of frames.
int runMakeAniCommand(const std::vector<std::string>& arguments, const std::function<std::string(int)>& message,
                      const PictureDecoder& decoder, std::ostream& errors);

}  // namespace pix
