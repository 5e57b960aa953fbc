// The sizes of macOS icons: a full .icns (16 to 1024) opened in the editor and saved again
// after an edit of its 1024 image, on the program's own PNG codec, and `pixalon --app-icons`
// from a drawing as a whole process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/core/support/TestEditor.h"
#include "formats/icns/IcnsFile.h"
#include "ui/QtPictureDecoder.h"
#include "ui/QtPictureEncoder.h"
#include "OffscreenWindows.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A soft-edged disc with a gradient, as an application icon is drawn.
pix::RgbaImage artAt(int side) {
    // Opaque inside r - 1, fading to clear across the one-pixel band up to r = 0.45 side. For side
    // 16, r is 7.2, so a pixel 6.7 from the centre gets edge 0.5 and alpha 127.
    pix::RgbaImage art(side, side);
    const double r = side * 0.45;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x - side / 2.0, y - side / 2.0);
            const double edge = std::clamp(r - d, 0.0, 1.0);
            // Integer division keeps red and green in 0 to 254 as x and y run from 0 to side - 1.
            art.at(x, y) = {static_cast<std::uint8_t>(255 * x / side), static_cast<std::uint8_t>(255 * y / side), 190,
                            static_cast<std::uint8_t>(255 * edge)};
        }
    return art;
}

// Opens the file in binary mode, truncating any earlier contents, and writes every byte.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// An editor on the scripted ports but for the pictures, which go through the program's codec.
struct EditorWithCodec {
    // Declared before decoder, encoder and editor, since members are built in that order and the
    // editor's Ports refer to all three.
    pix::testing::FakePorts fakes;
    pix::ui::QtPictureDecoder decoder;
    pix::ui::QtPictureEncoder encoder;
    pix::Editor editor{pix::Ports{fakes.dialogs, fakes.clipboard, fakes.toolbar, fakes.settings, decoder, fakes.text,
                                  fakes.view, fakes.desktop, fakes.fileTypeIcons, encoder, fakes.drawings},
                       pix::testing::executableFolder()};
    // Sets up the editor as the window does before a file is opened: canvas area, window, then a
    // 1920 x 1080 screen at 32 bits.
    EditorWithCodec() {
        editor.setCanvasArea(1400, 1000);
        editor.initialiseWindow();
        editor.load(pix::ScreenInfo{1920, 1080, 32}, {});
    }
};

// Ten 32-bit images stored as PNG, 32, 256 and 512 each twice; openFullIcns checks that all ten
// come back.
fs::path fullIcnsFile(const fs::path& folder, const pix::PictureEncoder& encoder) {
    pix::IconDocument document;
    for (int side : {16, 32, 32, 64, 128, 256, 256, 512, 512, 1024})
        document.images.emplace_back(artAt(side), 32, pix::IconStorage::Png);
    std::string error;
    const fs::path path = folder / "app.icns";
    writeFile(path, pix::writeIcnsDocument(document, &encoder, error).value().bytes);
    return path;
}

// The offscreen application exists before the editor and its Qt codec are made. Every run reopens
// the same file from disk.
void openFullIcns(benchmark::State& state) {
    pix::bench::offscreenApplication();
    const fs::path folder = fs::temp_directory_path() / "pixalon-bench-icns-open";
    fs::create_directories(folder);
    EditorWithCodec t;
    const std::string path = fullIcnsFile(folder, t.encoder).string();
    for (auto _ : state) {
        t.editor.files.openFile(path);
        if (t.editor.document.imageCount() != 10) state.SkipWithError("the .icns did not open whole");
    }
    fs::remove_all(folder);
}
BENCHMARK(openFullIcns)->Unit(benchmark::kMillisecond);

// Image 9 is the last one added, the 1024 image. Each run first changes one pixel of row 500
// outside the timing, so every save has an edit to write; an editor still modified afterwards
// means the save failed.
void saveFullIcnsAfterEditing1024(benchmark::State& state) {
    pix::bench::offscreenApplication();
    const fs::path folder = fs::temp_directory_path() / "pixalon-bench-icns-save";
    fs::create_directories(folder);
    EditorWithCodec t;
    const std::string path = fullIcnsFile(folder, t.encoder).string();
    t.editor.files.openFile(path);
    t.editor.imageCommands.select(9);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t.editor.picReal.setPixel(i % 1024, 500, pix::rgb(i % 256, 10, 20));
        t.editor.undoPush();
        ++i;
        state.ResumeTiming();
        t.editor.files.save();
        if (t.editor.modified()) state.SkipWithError("the .icns was not saved");
    }
    fs::remove_all(folder);
}
BENCHMARK(saveFullIcnsAfterEditing1024)->Unit(benchmark::kMillisecond);

// Unlike a bare spawn, the child's standard output (descriptor 1) goes to /dev/null, keeping its
// messages out of the benchmark report.
int runProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The file actions are destroyed before the spawn result is checked, so they are released
    // whether or not the spawn succeeded.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A drawing of gradients, shapes and a stroke, as logos are.
constexpr const char* kLogo = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a7bd5"/><stop offset="1" stop-color="#00d2ff"/></linearGradient>
    <radialGradient id="sun" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6a0"/><stop offset="1" stop-color="#ffb300"/></radialGradient>
  </defs>
  <rect x="16" y="16" width="480" height="480" rx="96" fill="url(#sky)"/>
  <circle cx="340" cy="170" r="90" fill="url(#sun)" opacity="0.9"/>
  <path d="M40 420 L180 240 L260 330 L330 270 L470 420 Z" fill="#1b5e20" stroke="#0b3d0b" stroke-width="10" stroke-linejoin="round"/>
  <path d="M80 460 C 180 380, 330 520, 440 440" fill="none" stroke="#ffffff" stroke-width="18" stroke-linecap="round" opacity="0.7"/>
</svg>
)svg";

// The SVG logo is written once; each run makes the icon set for "myapp" into the same icons
// folder, stopping at the first failure.
void appIconsProcess(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "pixalon-bench-app-icons";
    fs::create_directories(folder);
    const fs::path logo = folder / "logo.svg";
    std::ofstream(logo) << kLogo;
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() / "pixalon").string();
    const std::vector<std::string> arguments{program, "--app-icons", logo.string(), "--name", "myapp", "--out-dir",
                                             (folder / "icons").string()};
    for (auto _ : state) {
        if (runProcess(arguments) != 0) {
            state.SkipWithError("--app-icons failed");
            break;
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(appIconsProcess)->Unit(benchmark::kMillisecond);

}  // namespace
