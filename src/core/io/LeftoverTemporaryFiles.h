#pragma once
#include <chrono>
#include <string>

namespace pix {

// Temporary files of safe writes are named ".pixalon-NUMBER.tmp" in the target's folder.
inline constexpr const char* kTemporaryPrefix = ".pixalon-";
inline constexpr const char* kTemporarySuffix = ".tmp";

// A temporary file this old, and not locked by the write that made it, was left by a run
// that was killed.
inline constexpr auto kLeftoverAge = std::chrono::minutes(1);

// Removes the temporary files a killed run left in `folder`: ours (same owner), regular
// files, older than kLeftoverAge and not locked by a write under way. Returns how many.
int removeLeftoverTemporaryFiles(const std::string& folder);

// removeLeftoverTemporaryFiles, once per folder for the whole run (thread-safe): the first
// write into a folder sweeps it.
void sweepFolderOnce(const std::string& folder);

}  // namespace pix
