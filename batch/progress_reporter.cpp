/*
 * Shows a batch run's progress on a stdio stream in one of two modes, chosen at construction. Each
 * callback first updates the RunProgress counts. On a terminal it redraws a single bar line in
 * place and prints failures and notes above it; elsewhere it writes one plain line per file.
 * Started sets the total and the time the rate is measured from, so it comes first. Every name and
 * reason goes through PrintableText before it is printed.
 */
#include "batch/progress_reporter.h"

#include <string>

namespace quorvane {
namespace {

// Cells in the bar, filled in proportion to the files done.
constexpr int kBarWidth = 30;
// A carriage return then the ANSI erase-to-end-of-line sequence, so the next text overwrites the
// bar's line.
constexpr const char* kClearLine = "\r\033[K";

}  // namespace

std::string PrintableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            // Bytes 0x80 and above pass through unchanged, so UTF-8 names stay readable; only C0
            // controls and DEL are escaped, e.g. ESC (0x1B) becomes \x1b.
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

void ProgressReporter::Started(size_t total) {
    progress_.Started(total);
    // The rate is measured from here, not from construction.
    start_ = std::chrono::steady_clock::now();
    if (terminal_) DrawBar();
}

ProgressEstimate ProgressReporter::Now() const {
    return progress_.At(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
}

void ProgressReporter::DrawBar() {
    const ProgressEstimate now = Now();
    // Example: 7 of 20 files fills 30 * 7 / 20 = 10 of 30 cells; with a total of 0 the bar shows
    // full.
    int filled = now.total ? static_cast<int>(kBarWidth * now.done / now.total) : kBarWidth;
    std::string bar(size_t(filled), '#');
    bar.resize(kBarWidth, '.');
    // No newline, so the bar stays on its line for the next redraw to clear.
    std::fprintf(stream_, "%s[%s] %zu/%zu  %.1f files/s", kClearLine, bar.c_str(), now.done, now.total,
                 now.filesPerSecond);
    std::fflush(stream_);
}

void ProgressReporter::FileDone(const FileOutcome& outcome) {
    progress_.FileDone(outcome);
    const std::string shownInput = PrintableText(outcome.input), shownReason = PrintableText(outcome.reason);
    const char* input = shownInput.c_str();
    const char* reason = shownReason.c_str();
    if (terminal_) {
        // Skips are counted in the summary: a folder of earlier outputs would bury the rest.
        if (outcome.status == FileStatus::Failed) std::fprintf(stream_, "%sfailed: %s: %s\n", kClearLine, input, reason);
        // Redrawn after the failure line so the bar stays last on screen.
        DrawBar();
        return;
    }
    const ProgressEstimate now = Now();
    switch (outcome.status) {
        case FileStatus::Written:
            // A written file shows its input, its output and the current rate.
            std::fprintf(stream_, "[%zu/%zu] %s -> %s (%.1f files/s)\n", now.done, now.total, input,
                         PrintableText(outcome.output).c_str(), now.filesPerSecond);
            break;
        case FileStatus::Failed:
            std::fprintf(stream_, "[%zu/%zu] failed: %s: %s\n", now.done, now.total, input, reason);
            break;
        case FileStatus::Skipped:
            std::fprintf(stream_, "[%zu/%zu] skipped: %s: %s\n", now.done, now.total, input, reason);
            break;
        case FileStatus::NotStarted:
            std::fprintf(stream_, "[%zu/%zu] not started: %s\n", now.done, now.total, input);
            break;
    }
    std::fflush(stream_);
}

void ProgressReporter::Note(const std::string& text) {
    // On a terminal the note overwrites the bar and ends its line, and the bar is drawn again
    // below it.
    std::fprintf(stream_, "%s%s\n", terminal_ ? kClearLine : "", PrintableText(text).c_str());
    if (terminal_) DrawBar();
    std::fflush(stream_);
}

void ProgressReporter::Finished(const BatchSummary& summary) {
    // Ends the bar's line so the summary starts on a new one.
    if (terminal_ && Now().total > 0) std::fprintf(stream_, "\n");
    if (!summary.fatal.empty()) {
        // A fatal reason replaces the whole summary.
        std::fprintf(stream_, "quorvane-batch: %s\n", PrintableText(summary.fatal).c_str());
        return;
    }
    // The rate counts written files only, over the run's seconds, and is 0 when no time passed;
    // e.g. 12 files in 4 s gives 3.00.
    double rate = summary.seconds > 0 ? double(summary.written) / summary.seconds : 0;
    std::fprintf(stream_, "%zu of %zu written, %zu failed, in %.2f s (%.2f files/s)%s\n", summary.written,
                 summary.total, summary.failures.size(), summary.seconds, rate,
                 summary.cancelled ? "; interrupted, the files not yet begun were left alone" : "");
    if (summary.skipped > 0)
        std::fprintf(stream_, "%zu skipped: their names are ones that --name gives, so they are taken as outputs "
                              "of an earlier run\n", summary.skipped);
    if (summary.total == 0) std::fprintf(stream_, "no pictures found in the inputs given\n");
    for (const FileFailure& failure : summary.failures)
        std::fprintf(stream_, "  failed: %s: %s\n", PrintableText(failure.file).c_str(),
                     PrintableText(failure.reason).c_str());
    std::fflush(stream_);
}

}  // namespace quorvane
