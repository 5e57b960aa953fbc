#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace pix {

// True when a one-file --convert reads standard input ("-" as IN) or writes standard
// output ("-" as OUT, its kind named by --format ico|cur|bmp|png|ani|xcursor).
bool usesStandardStreams(const std::vector<std::string>& arguments);

// Runs `convert` on the same arguments with each "-" standing for a private temporary
// file: standard input copied into it first (no more than a file may hold, refused beyond
// that), or its content copied to standard output once written. Messages name them
// "standard input" and "standard output". The temporary files go whatever happens.
int convertThroughStandardStreams(const std::vector<std::string>& arguments, std::ostream& errors,
                                  const std::function<int(const std::vector<std::string>&, std::ostream&)>& convert);

}  // namespace pix
