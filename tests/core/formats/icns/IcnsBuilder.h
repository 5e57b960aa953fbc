#pragma once
// .icns files put together chunk by chunk, as other writers make them.
#include <cstdint>
#include <string>
#include <vector>

namespace pix::testing {

class IcnsBuilder {
public:
    IcnsBuilder& chunk(const std::string& code, const std::vector<std::uint8_t>& data) {
        body_.insert(body_.end(), code.begin(), code.end());
        appendField(body_, 8 + data.size());
        body_.insert(body_.end(), data.begin(), data.end());
        return *this;
    }
    // A chunk header that claims `length` whatever follows.
    IcnsBuilder& header(const std::string& code, std::uint32_t length) {
        body_.insert(body_.end(), code.begin(), code.end());
        appendField(body_, length);
        return *this;
    }
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out = {'i', 'c', 'n', 's'};
        appendField(out, 8 + body_.size());
        out.insert(out.end(), body_.begin(), body_.end());
        return out;
    }

    static void appendField(std::vector<std::uint8_t>& out, std::size_t value) {
        for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(value >> shift));
    }

private:
    std::vector<std::uint8_t> body_;
};

}  // namespace pix::testing
