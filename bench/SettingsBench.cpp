/*
 * Times parsing a settings text of about 10 MB in memory, and opening a settings store from the
 * same text saved to a file, followed by the reads the program makes at start. Both benchmarks
 * report throughput as iterations times the text size.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "settings/IniSettingsStore.h"
#include "settings/SettingsDocument.h"

namespace {

// A settings file of about 10 MB: 200,000 keys in 1000 sections besides the program's own,
// with the blanks, quotes and comments hand-edited files have.
std::string largeSettingsText() {
    std::string text = "; Pixalon settings\n[ComDiaSettings]\nLang=English\n";
    for (int s = 0; s < 1000; ++s) {
        // Section headers end in CRLF while key and comment lines end in LF, so the parser sees
        // both line endings in one file.
        text += "\n[Section " + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 200; ++k)
            text += "  Key" + std::to_string(k) + " = \"/home/user/pictures/icons/set " + std::to_string(s) +
                    "/a-fairly-long-file-name.ico\"\r\n";
        text += "; end of section\n";
    }
    // RecentFiles comes last, after all the filler sections, and holds only key 0.
    text += "[RecentFiles]\n0=/home/user/a.ico\n";
    return text;
}

void BM_ParseSettings10MB(benchmark::State& state) {
    const std::string text = largeSettingsText();
    for (auto _ : state) benchmark::DoNotOptimize(pix::SettingsDocument::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSettings10MB)->Unit(benchmark::kMillisecond);

// What the start does with the store: read the file, then the language, the folders and
// the recent files.
void BM_OpenSettingsStore10MB(benchmark::State& state) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "pixalon-bench-settings.ini";
    const std::string text = largeSettingsText();
    // The file is written once, before timing; if fopen fails nothing is written and the loop
    // still runs.
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    for (auto _ : state) {
        // The store is constructed inside the loop, so reading the whole file is part of every
        // round.
        const pix::IniSettingsStore store(path.string());
        benchmark::DoNotOptimize(store.readSetting("ComDiaSettings", "Lang", "English"));
        for (const char* key : {"cdOpenDirSetting", "cdOpenIndexSetting", "cdSaveAsDirSetting", "drDirSetting"})
            benchmark::DoNotOptimize(store.readSetting("ComDiaSettings", key));
        // Keys 0 to 5 are read, but only key 0 exists in the text, so five of the six lookups
        // miss.
        for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(store.readSetting("RecentFiles", std::to_string(i)));
    }
    // The temporary file is removed after the last round.
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OpenSettingsStore10MB)->Unit(benchmark::kMillisecond);

}  // namespace
