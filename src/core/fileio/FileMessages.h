#pragma once
#include <string>

namespace pix {

// The title of message boxes without one of their own, and of the file dialogs.
inline constexpr const char* kMessageTitle = "Pixalon";

// File commands report every system error under one number, with the system's description.
inline constexpr int kFileAccessError = 75;

inline std::string saveErrorText(const std::string& description) {
    return "Error # " + std::to_string(kFileAccessError) + " - " + description;
}

inline std::string openErrorText(const std::string& description) { return "Error:" + description; }

}  // namespace pix
