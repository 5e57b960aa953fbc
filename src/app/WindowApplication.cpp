#include "WindowApplication.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pix::app {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// The platform plugin's complaints before its fatal message belong to the one line below;
// when the display answers they go out as usual once the application stands.
std::vector<HeldMessage>* heldMessages = nullptr;

void holdWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs("pixalon: no display was found: the window needs a graphical session "
                   "(DISPLAY or WAYLAND_DISPLAY)\n",
                   stderr);
        std::fflush(stderr);
        ::_exit(1);
    }
    heldMessages->push_back({type, context.category ? context.category : "", text});
}

}  // namespace

std::unique_ptr<QApplication> makeWindowApplication(int& argc, char* argv[]) {
    std::vector<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(holdWhileConnecting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    return app;
}

}  // namespace pix::app
