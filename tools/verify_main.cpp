// quorvane-verify [--json] FILE|FOLDER...
//
// Reads the invisible mark back from pictures, without the original and without being
// told how a copy was scaled, cropped, padded, turned or mirrored: one line per file with
// the shop id, the photo number and the confidence, or "no mark" when no mark's check
// bits match.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "batch/input_discovery.h"
#include "batch/json_report.h"
#include "hidden_mark/read_mark.h"
#include "program_version.h"

namespace {

// Printed for --help. The result lines it shows must match the printf formats further down.
constexpr std::string_view kUsage =
    "usage: quorvane-verify [--json] FILE|FOLDER...\n"
    "Reads the invisible mark quorvane-batch --invisible (or the window) hid in photos, from\n"
    "the photo or from a copy that was shrunk, cropped, padded, turned, mirrored or re-saved.\n"
    "A folder gives its picture files. One line per file:\n"
    "  FILE: id ID, photo N, confidence C%\n"
    "  FILE: no mark\n"
    "  FILE: cannot read: REASON\n"
    "\"no mark\" is given whenever the 32 check bits do not match the 48 bits read: an\n"
    "unmarked picture is reported found with a chance below one in 100 million.\n"
    "Confidence is how cleanly the bits were read: 100% untouched, down to about 10% for a\n"
    "copy that was barely still readable; a found id is exact at any confidence.\n"
    "  --json      one JSON object per line instead: {\"file\": ..., \"found\": true, \"id\": ...,\n"
    "              \"photo\": ..., \"confidence\": 0.98} or {\"file\": ..., \"found\": false}\n"
    "              (and \"error\" for a file that cannot be read)\n"
    "Exit status: 0 when every file was read (marked or not), 1 when some could not be,\n"
    "2 for a wrong command line.\n";

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::vector<std::string> inputs;
    // After "--", every argument is an input, even one starting with '-', so a file named "--json"
    // can be checked.
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && argument == "--json") {
            json = true;
        } else if (!optionsEnd && (argument == "--help" || argument == "-h")) {
            std::fputs(kUsage.data(), stdout);
            return 0;
        } else if (!optionsEnd && argument == "--version") {
            std::printf("quorvane-verify %s\n", quorvane::kProgramVersion);
            return 0;
        } else if (!optionsEnd && argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "quorvane-verify: unknown option %s\n(see quorvane-verify --help)\n", argv[i]);
            return 2;
        } else {
            inputs.emplace_back(argument);
        }
    }
    if (inputs.empty()) {
        std::fputs("quorvane-verify: no files or folders given\n(see quorvane-verify --help)\n", stderr);
        return 2;
    }
    // Folders are expanded into their picture files. Inputs that cannot be listed come back as
    // failures, and those are reported before any file is read.
    const quorvane::DiscoveredInputs found = quorvane::DiscoverInputs(inputs, false, "");
    int status = 0;
    // A failure sets the exit status to 1, but the loop still goes through every remaining file.
    auto failed = [&](const std::string& file, const std::string& reason) {
        status = 1;
        if (json)
            std::printf("{\"file\": %s, \"error\": %s}\n", quorvane::JsonString(file).c_str(),
                        quorvane::JsonString(reason).c_str());
        else
            std::printf("%s: cannot read: %s\n", file.c_str(), reason.c_str());
    };
    for (const quorvane::FileFailure& failure : found.failures) failed(failure.file, failure.reason);
    for (const quorvane::InputFile& file : found.files) {
        // A failed result means the file could not be read. "No mark" is a successful reading with
        // its own verdict.
        const quorvane::Result<quorvane::MarkReading> reading = quorvane::ReadInvisibleMarkFromFile(file.path);
        if (!reading) {
            failed(file.path, reading.reason());
        } else if (reading->verdict == quorvane::MarkVerdict::NoMark) {
            if (json)
                std::printf("{\"file\": %s, \"found\": false}\n", quorvane::JsonString(file.path).c_str());
            else
                std::printf("%s: no mark\n", file.path.c_str());
        } else if (json) {
            // In JSON the confidence is a fraction with two decimals. The text line multiplies by
            // 100 and drops the decimals, so 0.984 prints as 98%.
            std::printf("{\"file\": %s, \"found\": true, \"id\": %u, \"photo\": %u, \"confidence\": %.2f}\n",
                        quorvane::JsonString(file.path).c_str(), reading->payload.shopId,
                        unsigned{reading->payload.photoNumber}, reading->confidence);
        } else {
            std::printf("%s: id %u, photo %u, confidence %.0f%%\n", file.path.c_str(), reading->payload.shopId,
                        unsigned{reading->payload.photoNumber}, 100 * reading->confidence);
        }
        // Flushing after each file makes results appear as they are read, even when the output
        // goes to a pipe.
        std::fflush(stdout);
    }
    // This stays 0 when every file was read, whether marked or not.
    return status;
}
