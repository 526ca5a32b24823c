#include "batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "batch/batch_job.h"
#include "batch/batch_plan.h"
#include "picture/decode_picture.h"
#include "picture/picture_file.h"

namespace quorvane {
namespace fs = std::filesystem;
namespace {

// Folders are made before the workers start, so that two workers never race to make one.
Status MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Fail("cannot make the folder " + folder.string() + ": " + error.message());
    return {};
}

}  // namespace

BatchSummary RunBatch(const BatchOptions& options, BatchReporter& reporter, const std::atomic<bool>* cancel) {
    const auto start = std::chrono::steady_clock::now();
    BatchSummary summary;
    auto finish = [&]() -> BatchSummary {
        summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        reporter.Finished(summary);
        return summary;
    };

    Result<SharedPicture> watermark = ReadPictureFile(options.watermark, DecodePicture);
    if (!watermark) {
        summary.fatal = "cannot read the watermark " + options.watermark + ": " + watermark.reason();
        return finish();
    }
    if (Status folder = MakeFolder(options.outputFolder); !folder) {
        summary.fatal = folder.reason();
        return finish();
    }

    BatchPlan plan = PlanBatch(options, DiscoverInputs(options.inputs, options.recursive, options.outputFolder));
    summary.total = plan.jobs.size() + plan.failures.size();
    reporter.Started(summary.total);
    std::mutex mutex;  // guards the reporter and the summary
    for (const FileFailure& failure : plan.failures) {
        summary.failures.push_back(failure);
        reporter.FileDone(failure.file, "", Fail(failure.reason));
    }

    std::vector<Status> folders(plan.jobs.size());
    for (size_t i = 0; i < plan.jobs.size(); ++i)
        folders[i] = MakeFolder(fs::path(plan.jobs[i].output).parent_path());

    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < plan.jobs.size();) {
            if (cancel && cancel->load()) return;
            const BatchJob& job = plan.jobs[i];
            const Status outcome = folders[i] ? ProcessBatchJob(job, options, watermark.value()) : folders[i];
            std::lock_guard lock(mutex);
            if (outcome) {
                ++summary.written;
            } else {
                summary.failures.push_back({job.input, outcome.reason()});
            }
            reporter.FileDone(job.input, job.output, outcome);
        }
    };
    const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min<size_t>(options.jobs > 0 ? size_t(options.jobs) : hardware, plan.jobs.size());
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    if (workers > 0) work();  // this thread is a worker too
    for (std::thread& thread : threads) thread.join();

    summary.cancelled = cancel && cancel->load() && summary.written + summary.failures.size() < summary.total;
    return finish();
}

int ExitStatus(const BatchSummary& summary) {
    return summary.fatal.empty() && summary.failures.empty() && !summary.cancelled ? 0 : 1;
}

}  // namespace quorvane
