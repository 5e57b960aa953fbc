#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pix {

struct ConvertPorts;

// pixalon --make-cursor OUT [--format xcursor|cur|ani] [--png-from SIDE] [--sizes N,N...]
//     [--hotspot X,Y] [--frame MS] PICTURE... [--frame MS PICTURE...]...
// Each PICTURE is SIZE:FILE:X,Y (an image of nominal size SIZE with its own hot spot, as
// many sizes as wanted), or FILE: at each of --sizes (its longer side that size, a drawing
// rendered at it, a picture resampled), the --hotspot given in FILE's own pixels and scaled
// to each size; without --sizes FILE is taken at its own size. --frame MS starts the next
// frame of an animation, shown MS milliseconds.
bool isMakeCursorCommand(const std::vector<std::string>& arguments);

// Exit status as --convert's: 0 written, 1 a FILE unreadable or OUT not written (left as it
// was), 2 wrong arguments; every failure one line on `errors`.
int runMakeCursorCommand(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& errors);

}  // namespace pix
