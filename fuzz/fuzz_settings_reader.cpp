#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/PrivateProfile.h"
#include "settings/SettingsDocument.h"

// The input is a settings or language file; bytes after a NUL are a value to store in it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view text = input.substr(0, input.find('\0'));
    std::string value(input.size() > text.size() ? input.substr(text.size() + 1) : std::string_view());
    std::erase_if(value, [](char c) { return c == '\r' || c == '\n'; });

    // Writing the settings back and reading them again changes nothing: a store that
    // grew or lost entries on every write would fail here.
    pix::SettingsDocument document = pix::SettingsDocument::parse(std::string(text));
    if (!(pix::SettingsDocument::parse(document.format()) == document)) __builtin_trap();
    document.set("RecentFiles", "0", value);
    const pix::SettingsDocument reread = pix::SettingsDocument::parse(document.format());
    if (!(reread == document)) __builtin_trap();
    const auto stored = reread.find("recentfiles", "0");
    if (!stored || *stored != value) __builtin_trap();

    const pix::ProfileFile language = pix::ProfileFile::fromText(text);
    for (const char* key : {"1", "Count", "Caption"}) {
        const std::string read = language.read("MSGX", key, "Defalut");
        if (read.size() > 4 * pix::profileValueLimit) __builtin_trap();
    }
    return 0;
}
