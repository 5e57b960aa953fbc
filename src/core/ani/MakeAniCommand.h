#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace pix {

// pixalon --make-ani OUT.ani [--interval N] FRAME.cur...: writes the animated cursor exactly
// as "Create ANI && Test" does, frames in the order given, with the same interval rule
// (N read as the window reads it, 10 when not given) and the same messages.

inline constexpr int kMakeAniOk = 0;
inline constexpr int kMakeAniFailed = 1;  // a frame unreadable or OUT not writable; OUT untouched
inline constexpr int kMakeAniUsage = 2;

bool isMakeAniCommand(const std::vector<std::string>& arguments);

// `message` gives the language file's numbered messages.
int runMakeAniCommand(const std::vector<std::string>& arguments, const std::function<std::string(int)>& message,
                      std::ostream& errors);

}  // namespace pix
