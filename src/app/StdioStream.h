#pragma once
#include <cstdio>
#include <ostream>
#include <streambuf>

namespace pix {

// A C stream seen as a C++ one, for the command-line forms. Merely linking in std::cout
// makes every start build the library's locale tables, half a megabyte the window never
// uses; this builds them only when a command prints.
class StdioStream : public std::ostream {
public:
    explicit StdioStream(std::FILE* file) : std::ostream(nullptr), buffer_(file) { rdbuf(&buffer_); }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::FILE* file) : file_(file) {}

    protected:
        int_type overflow(int_type c) override {
            if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
            return std::fputc(c, file_) == EOF ? traits_type::eof() : c;
        }
        std::streamsize xsputn(const char* text, std::streamsize count) override {
            return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
        }
        int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

    private:
        std::FILE* file_;
    };

    Buffer buffer_;
};

}  // namespace pix
