#pragma once
#include <iosfwd>
#include <string>

#include "io/ByteSource.h"

namespace pix {

// What --info shows of a program or library file: its icon groups in stored order, each
// with its images as the group lists them (size, bits per pixel, PNG), from one line
// after the heading the caller wrote. False, with the reason in `error`, when the source
// is not a PE image (nothing is written then) or any group or image listed is damaged (the
// listing shows each, `error` names the first). However many groups and images the file
// claims, the listing reads a bounded number of small pieces of it.
bool printProgramIcons(const ByteSource& source, std::ostream& out, std::string& error);

}  // namespace pix
