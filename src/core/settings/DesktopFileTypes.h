#pragma once
#include <string>
#include <vector>

namespace pix {

// The desktop's names (shared-mime-info) for the kinds of file the program works with.

// Every kind the program opens: icons, cursors, animated and X cursors, and pictures. The
// installed desktop entry offers the program for all of them.
const std::vector<std::string>& openedMimeTypes();

// The kinds "Associate program with ico files" makes the program the default for: icons,
// cursors, animated cursors and X cursor files.
const std::vector<std::string>& associatedMimeTypes();

// The kinds the program's thumbnailer previews.
const std::vector<std::string>& thumbnailedMimeTypes();

}  // namespace pix
