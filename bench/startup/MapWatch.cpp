// Starts a program and measures, from the moment it is started, the time until its first
// top-level window is mapped on the X display, then its resident memory two seconds later.
// Prints "<milliseconds> <KiB> <width>x<height>" (the mapped window's size) and ends the program.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: MapWatch PROGRAM [ARG]...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "MapWatch: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    double mappedMs = -1;
    Window mapped = 0;
    while (mappedMs < 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
            mappedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            mapped = event.xmap.window;
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long kib = residentKiB(child);
    XWindowAttributes size{};
    XGetWindowAttributes(display, mapped, &size);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %ld %dx%d\n", mappedMs, kib, size.width, size.height);
    return 0;
}
