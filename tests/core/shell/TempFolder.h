/*
 * Gives each test its own folder under the system temp directory, named after the process id and a
 * counter. Separate processes and separate tests in one process therefore never share a folder.
 * The destructor deletes the folder and everything in it.
 */
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace pix::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("pixalon-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // This clears anything left by an earlier run that had the same process id and counter.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const std::string& content) const {
        const std::string path = file(name);
        // Binary mode writes "\r\n" and other bytes unchanged. The temporary stream closes at the
        // end of the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::filesystem::path path_;
};

}  // namespace pix::testing
