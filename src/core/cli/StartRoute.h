#pragma once
#include <string>

#include "ports/SingleInstance.h"

namespace pix {

enum class StartRoute {
    OpenWindow,      // the first start: this process shows the window
    HandedOver,      // the running window took the request; this process ends
    AlreadyOpening,  // a start holds the lock but no window answers yet
};

// Where a start goes. A later start hands its file, made absolute against its own folder,
// to the running window, which opens it and comes to the front; without a file it only
// brings that window to the front.
StartRoute routeStart(SingleInstance& instance, const std::string& commandLinePath);

}  // namespace pix
