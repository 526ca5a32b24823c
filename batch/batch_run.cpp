/*
 * RunBatch turns the options into a plan and reports its refused and skipped inputs first. It then
 * shares the planned jobs among worker threads, which take indices from one atomic counter. Before
 * any worker starts, the watermark is read and turned, output folders are made, temporaries left
 * by an earlier run are cleared, and an OutputGuard is built from the overwrite options, every
 * job's input and the watermark file, then handed to each job. Workers touch the summary and the
 * reporter only under one mutex. Every return path goes through finish, which stamps the elapsed
 * time and calls Finished. ExitStatus maps the finished summary to a process exit code.
 */
#include "batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "batch/batch_job.h"
#include "batch/batch_plan.h"
#include "batch/input_list.h"
#include "batch/output_guard.h"
#include "batch/run_reasons.h"
#include "batch/turned_mark.h"
#include "batch/watermark_placement.h"
#include "picture/decode_picture.h"
#include "picture/picture_file.h"
#include "storage/temporary_files.h"

namespace quorvane {
namespace fs = std::filesystem;
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Folders are made before the workers start, so that two workers never race to make one.
Status MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Fail(EnglishText(RunReason::CannotMakeFolder, {folder.string()}, error.message()));
    return {};
}

// A run that was killed (or interrupted twice) left the temporaries of the files it had
// under way; this run clears them from every folder it writes into.
void RemoveLeftTemporaries(const std::string& outputFolder, const BatchPlan& plan, BatchReporter& reporter) {
    // Seeding the set with the output folder clears it even when no job writes there, and the set
    // makes a folder shared by many jobs get cleared once.
    std::set<fs::path> folders{outputFolder};
    for (const BatchJob& job : plan.jobs) folders.insert(fs::path(job.output).parent_path());
    for (const fs::path& folder : folders)
        if (size_t removed = RemoveAbandonedTemporaries(folder.string()); removed > 0)
            reporter.Note("removed " + std::to_string(removed) + " unfinished file" + (removed == 1 ? "" : "s") +
                          " that an interrupted run left in " + folder.string());
}

}  // namespace

BatchSummary RunBatch(const BatchOptions& options, BatchReporter& reporter, const std::atomic<bool>* cancel,
                      SharedPicture watermark) {
    const auto start = Clock::now();
    BatchSummary summary;
    auto finish = [&]() -> BatchSummary {
        summary.seconds = SecondsSince(start);
        reporter.Finished(summary);
        return summary;
    };
    // This is a copy so that names read from filesFrom can be appended and fatal can still answer
    // for them.
    std::vector<std::string> inputs = options.inputs;
    // A run that cannot start still answers for every input named.
    auto fatal = [&](std::string reason, bool badOptions = false) -> BatchSummary {
        summary.fatal = std::move(reason);
        summary.badOptions = badOptions;
        // The total counts named inputs, not discovered files, because discovery never ran.
        summary.total = inputs.size();
        reporter.Started(inputs.size());
        for (const std::string& input : inputs) {
            summary.failures.push_back({input, summary.fatal});
            reporter.FileDone({input, "", FileStatus::Failed, summary.fatal});
        }
        return finish();
    };

    if (!options.filesFrom.empty()) {
        Result<std::vector<std::string>> list = ReadInputList(options.filesFrom, options.nulSeparated, cancel);
        // The list failed, so inputs has not been extended yet and only the inputs given directly
        // are reported.
        if (!list) return fatal(list.reason());
        inputs.insert(inputs.end(), list->begin(), list->end());
    }
    // A text mark has no file to read, so without a given watermark there is nothing to lay.
    if (!watermark && !options.textMark.text.empty())
        return fatal("a text mark must be drawn into a picture before the run");
    // An invisible mark may go alone; then there is no watermark to read.
    if (!watermark && !options.watermark.empty()) {
        Result<SharedPicture> read = ReadPictureFile(options.watermark, DecodePicture);
        if (!read) return fatal("cannot read the watermark " + options.watermark + ": " + read.reason());
        Result<SharedPicture> turned = TurnMark(std::move(read).value(), options.angle);
        if (!turned) return fatal(turned.reason(), true);
        watermark = std::move(turned).value();
    }
    if (watermark)
        if (Status shows = CheckWatermarkCanShow(options, *watermark); !shows) return fatal(shows.reason(), true);
    if (Status folder = MakeFolder(options.outputFolder); !folder) return fatal(folder.reason());

    // Discovery is given the output folder as well as the named inputs and the recursion flag.
    BatchPlan plan = PlanBatch(options, DiscoverInputs(inputs, options.recursive, options.outputFolder));
    // For example, 10 jobs, 2 refused and 3 skipped make 15, the count Started announces.
    summary.total = plan.jobs.size() + plan.failures.size() + plan.skipped.size();
    reporter.Started(summary.total);
    std::mutex mutex;  // guards the reporter and the summary
    for (const FileFailure& failure : plan.failures) {
        summary.failures.push_back(failure);
        reporter.FileDone({failure.file, "", FileStatus::Failed, failure.reason});
    }
    for (const FileFailure& skip : plan.skipped) {
        ++summary.skipped;
        reporter.FileDone({skip.file, "", FileStatus::Skipped, skip.reason});
    }

    // Each job keeps its own folder result, so a job whose folder could not be made fails with
    // that reason in the worker instead of stopping the whole run.
    std::vector<Status> folders(plan.jobs.size());
    for (size_t i = 0; i < plan.jobs.size(); ++i)
        folders[i] = MakeFolder(fs::path(plan.jobs[i].output).parent_path());
    // This runs after the folders exist and before any worker writes, so no temporary of this run
    // can be removed.
    RemoveLeftTemporaries(options.outputFolder, plan, reporter);

    std::vector<std::string> inputFiles;
    for (const BatchJob& job : plan.jobs) inputFiles.push_back(job.input);
    if (!options.watermark.empty()) inputFiles.push_back(options.watermark);
    OutputGuard guard(options.overwrite, options.overwriteInputs, inputFiles);

    std::atomic<size_t> next{0};
    // The element type is char, not bool, because vector<bool> packs bits and concurrent writes to
    // different elements would then touch shared bytes.
    std::vector<char> begun(plan.jobs.size(), 0);  // each written by the one worker that took it
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < plan.jobs.size();) {
            // The cancel is checked after an index is taken and before it is marked, so a file
            // left here stays unbegun and is reported NotStarted after the join.
            if (cancel && cancel->load()) return;
            begun[i] = 1;
            const BatchJob& job = plan.jobs[i];
            // From here to the end of the loop body, begun names this file's start time, not the
            // vector.
            const auto begun = Clock::now();
            const Result<WritePath> written =
                folders[i] ? ProcessBatchJob(job, options, watermark, {}, &guard) : Result<WritePath>(Fail(folders[i].reason()));
            FileOutcome outcome{job.input, job.output, written ? FileStatus::Written : FileStatus::Failed,
                                written.reason(), SecondsSince(begun)};
            if (written) outcome.path = WritePathName(written.value());
            // The lock is taken only after the file is done, so files are processed in parallel
            // and only reporting is serialized.
            std::lock_guard lock(mutex);
            if (written && options.verbose) reporter.Note(job.output + ": " + outcome.path);
            if (written) {
                ++summary.written;
            } else {
                summary.failures.push_back({job.input, written.reason()});
            }
            reporter.FileDone(outcome);
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1.
    const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    // For example, jobs 0 with 8 hardware threads and 3 planned jobs gives 3 workers; with no
    // planned jobs, it gives 0 and no thread runs.
    const size_t workers = std::min<size_t>(options.jobs > 0 ? size_t(options.jobs) : hardware, plan.jobs.size());
    std::vector<std::thread> threads;
    // The count starts at 1 because the calling thread is the first worker.
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    if (workers > 0) work();  // this thread is a worker too
    for (std::thread& thread : threads) thread.join();
    // join orders the workers' writes to begun before these reads.
    for (size_t i = 0; i < plan.jobs.size(); ++i)
        if (!begun[i])
            reporter.FileDone({plan.jobs[i].input, plan.jobs[i].output, FileStatus::NotStarted,
                               "the run was interrupted before this file was begun"});

    const size_t accounted = summary.written + summary.failures.size() + summary.skipped;
    // NotStarted files are not in accounted, so cancelled is set only when the cancel actually
    // left files behind; a cancel after the last file finished leaves it false.
    summary.cancelled = cancel && cancel->load() && accounted < summary.total;
    return finish();
}

int ExitStatus(const BatchSummary& summary) {
    // Any fatal reason gives 2, whether or not it came from the options.
    if (summary.badOptions || !summary.fatal.empty()) return 2;
    // Skipped files do not keep a run from returning 0; any failure or a cancel gives 1.
    return summary.fatal.empty() && summary.failures.empty() && !summary.cancelled ? 0 : 1;
}

}  // namespace quorvane
