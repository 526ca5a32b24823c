// quorvane-compose PHOTO WATERMARK OUT [--transparency P] [--zoom Z] [--at X,Y]
//
// The editor's save of one photo without the window; the work lives in quorvane_batch,
// this is only the command line around it.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "batch/compose_options.h"
#include "batch/compose_run.h"
#include "program_version.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    quorvane::ParsedComposeOptions parsed = quorvane::ParseComposeOptions(arguments);
    if (parsed.options.help) {
        std::fputs(quorvane::ComposeUsage().data(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("quorvane-compose %s\n", quorvane::kProgramVersion);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quorvane-compose: %s\n", parsed.error.c_str());
        std::fputs(quorvane::ComposeUsage().data(), stderr);
        return 2;
    }
    quorvane::Status composed = quorvane::RunCompose(parsed.options);
    if (!composed) {
        std::fprintf(stderr, "quorvane-compose: %s\n", composed.reason().c_str());
        return 1;
    }
    return 0;
}
