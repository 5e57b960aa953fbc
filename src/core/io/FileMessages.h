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

// Said after opening a file some of whose images could not be read.
inline std::string unreadImagesText(const std::string& fileName, std::size_t count, const std::string& problem) {
    return fileName + ": " + std::to_string(count) + (count == 1 ? " image" : " images") +
           " could not be read and " + (count == 1 ? "is" : "are") + " not in the document (" + problem + ").";
}

// Said after a save that wrote a file without some images of the document.
inline std::string leftOutText(const std::string& fileName, const std::string& sizes, bool several,
                               const std::string& holds) {
    return fileName + " was saved without the " + sizes + (several ? " images" : " image") + ": " + holds +
           ". The document still has them.";
}

// Asked when an animated X cursor opens: the canvas shows its first frame.
inline std::string animatedPointerQuestion(const std::string& name, std::size_t frames) {
    return name + " is an animated pointer of " + std::to_string(frames) +
           " frames; its first frame is open for editing. Play the whole animation in the animated cursor viewer?";
}

// Said before an animated pointer is written to a file that holds one picture.
inline std::string onlyTheEditedFrameText(const std::string& name, std::size_t frames) {
    return name + " holds no animation: only the edited frame is written, not the other " +
           std::to_string(frames - 1) + ". Save as an X cursor or an animated cursor (.ani) keeps them all.";
}

}  // namespace pix
