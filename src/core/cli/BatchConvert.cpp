/*
 * Converts many files into one folder by running the one-file --convert form for each input on
 * worker threads. runBatchConvert parses the arguments, checks the shared options once against the
 * first input, and creates the output folder. It then marks inputs whose outputs clash as failed
 * and converts the rest. Every file's lines are printed after all the work, in input order, and
 * any failure makes the overall status kConvertFailed.
 */
#include "cli/BatchConvert.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/ConvertCommand.h"
#include "io/DecodeBudget.h"
#include "io/ImageSize.h"
#include "io/ProcessorCount.h"

namespace pix {
namespace {

constexpr const char* kOutDirFlag = "--out-dir";
constexpr const char* kFormatFlag = "--format";

struct BatchRequest {
    std::string outDir;
    std::string format;
    std::vector<std::string> options;  // passed on to every file's conversion
    std::vector<std::string> inputs;
};

struct BatchUsageError {
    std::string text;
};

// Animated cursors and X cursor files, every frame kept (the pointer form of --convert).
bool pointerFormat(const BatchRequest& request) { return request.format == "ani" || request.format == "xcursor"; }

BatchRequest parseBatch(const std::vector<std::string>& arguments) {
    BatchRequest request;
    // Every argument not starting with "--" is an input, wherever it stands; every "--" argument
    // takes the next argument as its value.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) {
            request.inputs.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size()) throw BatchUsageError{argument + " needs a value"};
        const std::string& value = arguments[++i];
        // --out-dir and --format are stored; any other flag is kept with its value, in order, for
        // each file's conversion.
        if (argument == kOutDirFlag)
            request.outDir = value;
        else if (argument == kFormatFlag)
            request.format = value;
        else
            request.options.insert(request.options.end(), {argument, value});
    }
    if (request.outDir.empty()) throw BatchUsageError{"--out-dir needs a folder"};
    if (request.format != "ico" && request.format != "cur" && request.format != "bmp" && request.format != "png" &&
        !pointerFormat(request))
        throw BatchUsageError{"--format must be ico, cur, bmp, png, ani or xcursor, not \"" + request.format + "\""};
    // Pointer formats pass only --format on to the one-file form, so any other option is refused.
    if (pointerFormat(request) && !request.options.empty())
        throw BatchUsageError{"--format " + request.format + " takes no other option, not " + request.options.front()};
    if (request.inputs.empty()) throw BatchUsageError{"--convert --out-dir needs at least one input file"};
    return request;
}

std::string outputFor(const BatchRequest& request, const std::string& input) {
    // The output is the input's stem inside outDir: a/b/cat.png with --out-dir out and --format
    // ico gives out/cat.ico.
    const std::string stem = (std::filesystem::path(request.outDir) / std::filesystem::path(input).stem()).string();
    // X cursor files have no extension: a theme names them after their pointer.
    return request.format == "xcursor" ? stem : stem + "." + request.format;
}

// The arguments of the one-file form for one input.
std::vector<std::string> singleArguments(const BatchRequest& request, const std::string& input) {
    // For ico, cur, bmp and png, the format reaches the one-file form only through the output's
    // extension.
    std::vector<std::string> arguments{"--convert", input, outputFor(request, input)};
    if (pointerFormat(request)) arguments.insert(arguments.end(), {kFormatFlag, request.format});
    arguments.insert(arguments.end(), request.options.begin(), request.options.end());
    return arguments;
}

struct FileResult {
    int status = kConvertOk;
    std::string errorLine;
};

// Two inputs with the same base name would overwrite each other's output: the later fail.
std::vector<FileResult> refuseClashingOutputs(const BatchRequest& request) {
    // Results start as success; only clashing inputs are failed in advance, so convertAll skips
    // them.
    std::vector<FileResult> results(request.inputs.size());
    std::map<std::string, std::string> firstInputOf;
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
        const std::string output = outputFor(request, request.inputs[i]);
        // emplace keeps the first input for each output, so of a.png and x/a.png the one listed
        // first converts and the other fails.
        const auto [earlier, isNew] = firstInputOf.emplace(output, request.inputs[i]);
        if (!isNew)
            results[i] = {kConvertFailed, "pixalon: not converting " + request.inputs[i] + ": " + earlier->second +
                                              " is written to " + output + " already\n"};
    }
    return results;
}

void convertAll(const BatchRequest& request, const ConvertPorts& ports, std::vector<FileResult>& results) {
    // A shared counter: each worker claims the next unclaimed index, so each input is converted
    // once, in no fixed order across threads.
    std::atomic<std::size_t> next{0};
    // The pictures decoded at once hold no more than one picture at the limit would.
    DecodeBudget budget(kMaxDecodedBytes);
    const auto work = [&] {
        for (std::size_t i = next++; i < request.inputs.size(); i = next++) {
            if (results[i].status != kConvertOk) continue;
            std::ostringstream lines;
            // Each file writes its messages into its own buffer, printed later in input order, so
            // threads never interleave their output; the shared budget limits how much is decoded
            // at once.
            results[i].status = runSingleConvert(singleArguments(request, request.inputs[i]), ports, lines, &budget);
            results[i].errorLine = lines.str();
        }
    };
    // One worker per processor the process may use: each holds a decoded picture's memory.
    const std::size_t threadCount = std::clamp<std::size_t>(usableProcessorCount(), 1, request.inputs.size());
    std::vector<std::jthread> workers;
    // The loop starts at 1 because the calling thread is the last worker. The jthreads join when
    // workers is destroyed, so convertAll returns only after every file is done.
    for (std::size_t t = 1; t < threadCount; ++t) workers.emplace_back(work);
    work();
}

}  // namespace

bool isBatchConvert(const std::vector<std::string>& arguments) {
    return isConvertCommand(arguments) &&
           std::ranges::any_of(arguments, [](const std::string& a) { return a == kOutDirFlag || a == kFormatFlag; });
}

int runBatchConvert(const std::vector<std::string>& arguments, const ConvertPorts& ports, std::ostream& errors) {
    BatchRequest request;
    try {
        request = parseBatch(arguments);
    } catch (const BatchUsageError& usage) {
        errors << "pixalon: " << usage.text << " (see pixalon --help)\n";
        return kConvertUsage;
    }
    // Options are the same for every file: a wrong one is reported once, before any work.
    if (const auto usage = pointerFormat(request) ? std::nullopt
                                                  : convertArgumentsError(singleArguments(request, request.inputs.front()))) {
        errors << "pixalon: " << *usage << " (see pixalon --help)\n";
        return kConvertUsage;
    }
    std::error_code folderError;
    std::filesystem::create_directories(request.outDir, folderError);
    // is_directory also catches a path that exists but is not a folder.
    if (folderError || !std::filesystem::is_directory(request.outDir)) {
        errors << "pixalon: cannot write into " << request.outDir << ": "
               << (folderError ? folderError.message() : "Not a directory") << '\n';
        return kConvertFailed;
    }

    std::vector<FileResult> results = refuseClashingOutputs(request);
    convertAll(request, ports, results);
    int status = kConvertOk;
    for (const FileResult& result : results) {
        // Lines go out in input order whatever order the threads finished in.
        errors << result.errorLine;
        if (result.status != kConvertOk) status = kConvertFailed;
    }
    return status;
}

}  // namespace pix
