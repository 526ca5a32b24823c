// quorvane-batch -w WATERMARK | --text TEXT -o FOLDER [options] INPUT...
//
// The editor's composition over whole folders of photos, on every core; the work lives
// in quorvane_batch, this is only the command line around it.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/json_report.h"
#include "batch/progress_reporter.h"
#include "batch/reporter_fan_out.h"
#include "batch_text_mark.h"
#include "program_version.h"

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// The first interrupt lets the files under way finish (their outputs appear whole or
// not at all); a second one ends the program at once.
void OnInterrupt(int) { interrupted.store(true); }

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    quorvane::ParsedOptions parsed = quorvane::ParseBatchOptions(arguments);
    if (parsed.options.help) {
        std::fputs(quorvane::BatchUsage().data(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("quorvane-batch %s\n", quorvane::kProgramVersion);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quorvane-batch: %s\n(see quorvane-batch --help)\n", parsed.error.c_str());
        return 2;
    }
    quorvane::ProgressReporter progress(stderr, isatty(STDERR_FILENO) == 1);
    std::vector<quorvane::BatchReporter*> reporters{&progress};
    std::optional<quorvane::JsonReport> report;
    if (!parsed.options.reportPath.empty()) {
        quorvane::Result<std::FILE*> opened = quorvane::OpenReport(parsed.options);
        if (!opened) {
            std::fprintf(stderr, "quorvane-batch: %s\n", opened.reason().c_str());
            return 2;
        }
        reporters.push_back(&report.emplace(opened.value()));
    }
    quorvane::SharedPicture textMark;
    if (!parsed.options.textMark.text.empty()) {
        quorvane::Result<quorvane::SharedPicture> drawn = DrawTextMarkForRun(parsed.options);
        if (!drawn) {
            std::fprintf(stderr, "quorvane-batch: %s\n", drawn.reason().c_str());
            return 2;
        }
        textMark = std::move(drawn).value();
    }
    CatchInterrupts();
    quorvane::ReporterFanOut reporter(reporters);
    quorvane::BatchSummary summary = quorvane::RunBatch(parsed.options, reporter, &interrupted, textMark);
    int status = quorvane::ExitStatus(summary);
    if (report && !report->error().empty()) {
        std::fprintf(stderr, "quorvane-batch: cannot write the report %s: %s\n",
                     parsed.options.reportPath == "-" ? "to standard output" : parsed.options.reportPath.c_str(),
                     report->error().c_str());
        status = std::max(status, 1);
    }
    return status;
}
