#include "cli/StartRoute.h"

#include "io/PathParts.h"

namespace pix {

StartRoute routeStart(SingleInstance& instance, const std::string& commandLinePath) {
    if (instance.claim()) return StartRoute::OpenWindow;
    // The running window has another current folder: a relative path means nothing there.
    const std::string request = commandLinePath.empty() ? std::string() : absolutePath(commandLinePath);
    return instance.handOver(request) ? StartRoute::HandedOver : StartRoute::AlreadyOpening;
}

}  // namespace pix
