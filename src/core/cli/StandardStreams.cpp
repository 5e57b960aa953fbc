/*
 * Lets --convert take "-" as IN or OUT. Standard input is copied into a private temporary file,
 * and output goes to another temporary file that is copied to standard output only after a
 * successful conversion, so the wrapped `convert` always sees real paths. Its messages are
 * buffered, and the temporary paths in them are replaced by "standard input" and "standard output"
 * before they reach `errors`. Each PrivateFile deletes its file when it is destroyed.
 */
#include "cli/StandardStreams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/ConvertCommand.h"
#include "io/FileRead.h"
#include "io/InterruptCleanup.h"

namespace pix {
namespace {

constexpr const char* kStandardStream = "-";
constexpr const char* kFormatOption = "--format";

// A file of our own in the temporary folder, removed with this object (or by an interrupt).
class PrivateFile {
public:
    // mkstemps fills in the XXXXXX, keeps the suffix, and creates and opens the file. On failure
    // fd_ stays -1 and path_ stays empty, and the caller reads errno. If the temporary folder
    // cannot be found, the path is empty, so the pattern becomes relative to the current
    // directory.
    explicit PrivateFile(const std::string& suffix) {
        std::error_code ignored;
        std::string pattern = (std::filesystem::temp_directory_path(ignored) / "pixalon-stream-XXXXXX").string() + suffix;
        fd_ = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        if (fd_ < 0) return;
        path_ = pattern;
        watch_.emplace(path_);
    }
    // Closes the descriptor first, then removes the file by name.
    ~PrivateFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    bool made() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
    std::optional<TemporaryFileWatch> watch_;
};

// Retries when a write is interrupted and moves past partial writes; a write of zero bytes counts
// as a failure.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Standard input into `file`, refusing more than a file to convert may hold.
bool copyStandardInput(const PrivateFile& file, std::string& error) {
    // Reads in 64 KiB chunks and tracks the running total.
    std::vector<char> buffer(1 << 16);
    std::size_t total = 0;
    while (true) {
        const ssize_t n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        total += static_cast<std::size_t>(n);
        // The chunk that pushes the total past kMaxPictureFileBytes is refused before it is
        // written, and the error reads as "file too large".
        if (total > kMaxPictureFileBytes) {
            error = std::strerror(EFBIG);
            return false;
        }
        if (!writeAll(file.fd(), buffer.data(), static_cast<std::size_t>(n))) {
            error = std::strerror(errno);
            return false;
        }
    }
}

// Reads the finished temporary file back whole and writes it out.
bool copyToStandardOutput(const std::string& path, std::string& error) {
    const auto bytes = readWholeFile(path, error);
    if (!bytes) return false;
    if (!writeAll(STDOUT_FILENO, reinterpret_cast<const char*>(bytes->data()), bytes->size())) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// Searching resumes after the inserted text, so a `to` that contains `from` is not replaced again;
// an empty `from` would never advance, so it is skipped.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

bool usesStandardStreams(const std::vector<std::string>& arguments) {
    // Needs both IN and OUT; the --out-dir form never uses the streams.
    if (arguments.size() < 3 || std::ranges::find(arguments, "--out-dir") != arguments.end()) return false;
    return arguments[1] == kStandardStream || arguments[2] == kStandardStream;
}

int convertThroughStandardStreams(const std::vector<std::string>& arguments, std::ostream& errors,
                                  const std::function<int(const std::vector<std::string>&, std::ostream&)>& convert) {
    std::vector<std::string> inner = arguments;
    std::optional<PrivateFile> input;
    std::optional<PrivateFile> output;
    if (arguments[2] == kStandardStream) {
        // The kind of OUT, which has no name: ico, cur, bmp and png as an extension, the
        // pointer formats as the option they are.
        const auto format = std::ranges::find(inner, kFormatOption);
        // The kind is --format's value, or "" when the option or its value is missing, which is
        // then refused just below.
        const std::string kind = format != inner.end() && format + 1 != inner.end() ? *(format + 1) : "";
        const bool pointer = kind == "ani" || kind == "xcursor";
        if (kind != "ico" && kind != "cur" && kind != "bmp" && kind != "png" && !pointer) {
            errors << "pixalon: writing to standard output needs --format ico, cur, bmp, png, ani or xcursor "
                      "(see pixalon --help)\n";
            return kConvertUsage;
        }
        // For ico, cur, bmp and png the option is removed and the kind becomes the temporary
        // file's extension. ani and xcursor keep --format, which also selects the pointer path; an
        // X cursor gets no extension. Erasing is only reached when --format and its value were
        // both found.
        if (!pointer) inner.erase(format, format + 2);
        output.emplace(kind == "xcursor" ? "" : "." + kind);
        // errno still holds the reason mkstemps failed.
        if (!output->made()) {
            errors << "pixalon: cannot write standard output: " << std::strerror(errno) << '\n';
            return kConvertFailed;
        }
        // OUT is prepared before standard input is read, so a bad --format fails without consuming
        // the input.
        inner[2] = output->path();
    }
    if (arguments[1] == kStandardStream) {
        input.emplace("");
        std::string error;
        if (!input->made() || !copyStandardInput(*input, error)) {
            // When the file could not be created, the reason comes from errno; otherwise it comes
            // from the copy's error.
            errors << "pixalon: cannot read standard input: " << (input->made() ? error : std::strerror(errno)) << '\n';
            return kConvertFailed;
        }
        inner[1] = input->path();
    }
    std::ostringstream lines;
    // The messages are buffered so the temporary paths can be rewritten before they are shown.
    int status = convert(inner, lines);
    // Standard output receives bytes only when the conversion succeeded.
    if (status == kConvertOk && output) {
        std::string error;
        if (!copyToStandardOutput(output->path(), error)) {
            lines << "pixalon: cannot write standard output: " << error << '\n';
            status = kConvertFailed;
        }
    }
    std::string text = lines.str();
    if (input) replaceAll(text, input->path(), "standard input");
    if (output) replaceAll(text, output->path(), "standard output");
    errors << text;
    return status;
}

}  // namespace pix
