/*
 * Creates a uniquely named folder under the system's temporary folder and deletes it, with
 * everything inside, when the object is destroyed. The free functions read and write whole files
 * as raw bytes.
 */
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pix::testing {

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pixalon-test-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the writable buffer of `pattern`.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // The folder gets full owner rights back first, so it can still be removed after a test
        // took them away. Errors are ignored so the destructor never throws.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    std::string write(const std::string& name, const std::string& content) const {
        const std::string target = file(name);
        // The temporary stream closes at the end of this statement, so the file is complete when
        // write returns.
        std::ofstream(target, std::ios::binary) << content;
        return target;
    }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> fileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeContent(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pix::testing
