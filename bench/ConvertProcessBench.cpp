// `pixalon --convert` as a whole process: start-up, reading, writing and exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/ico/IconWriter.h"

// Declared here because posix_spawn is handed the benchmark's own environment, so the child
// process sees the same variables.
extern char** environ;

namespace {

// Resolves /proc/self/exe (Linux only) so that the pixalon executable is found in the same folder
// as the running benchmark binary, whatever the working directory.
std::filesystem::path programPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pixalon";
}

// Returns the child's exit status, or -1 when it could not be spawned or did not exit normally,
// for instance when a signal ended it. argv[0] must be a full path, since posix_spawn does not
// search PATH.
int runProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    // The argument vector must end with a null pointer; the char pointers stay valid only while
    // `arguments` lives.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Argument 0 converts to .ico and 1 to .cur. Each run rewrites the same output from a 64 x 64,
// 24-bit gradient icon, converting it to 8 bits.
void convertProcess(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pixalon-bench-convert";
    std::filesystem::create_directories(folder);
    const std::string input = (folder / "in.ico").string();
    pix::Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) image.set(x, y, pix::rgb(x * 4, y * 4, 128));
    const pix::Bytes bytes = pix::writeIconFile(image, 24, pix::rgb(197, 197, 197));
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    const std::string output = (folder / ("out." + std::string(state.range(0) == 0 ? "ico" : "cur"))).string();
    const std::vector<std::string> arguments{programPath().string(), "--convert", input, output, "--depth", "8"};
    for (auto _ : state) {
        // SkipWithError does not stop the loop by itself, so the break ends the runs at the first
        // failure.
        if (runProcess(arguments) != 0) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(convertProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
