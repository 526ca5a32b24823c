#include "batch/batch_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "batch/batch_job.h"
#include "batch/batch_plan.h"
#include "batch/watermark_composition.h"

namespace quorvane {
namespace fs = std::filesystem;
namespace {

// Folders are made before the workers start, so that two workers never race to make one.
std::string MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "cannot make the folder " + folder.string() + ": " + error.message();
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

    DecodeResult watermark = LoadPictureFile(options.watermark);
    if (!watermark) {
        summary.fatal = "cannot read the watermark " + options.watermark + ": " + watermark.error;
        return finish();
    }
    if (std::string error = MakeFolder(options.outputFolder); !error.empty()) {
        summary.fatal = error;
        return finish();
    }

    BatchPlan plan = PlanBatch(options, DiscoverInputs(options.inputs, options.recursive, options.outputFolder));
    summary.total = plan.jobs.size() + plan.failures.size();
    reporter.Started(summary.total);
    std::mutex mutex;  // guards the reporter and the summary
    for (const FileFailure& failure : plan.failures) {
        summary.failures.push_back(failure);
        reporter.FileDone(failure.file, "", failure.reason);
    }

    std::vector<std::string> folderErrors(plan.jobs.size());
    for (size_t i = 0; i < plan.jobs.size(); ++i)
        folderErrors[i] = MakeFolder(fs::path(plan.jobs[i].output).parent_path());

    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < plan.jobs.size();) {
            if (cancel && cancel->load()) return;
            const BatchJob& job = plan.jobs[i];
            std::string error = folderErrors[i].empty() ? ProcessBatchJob(job, options, watermark.picture)
                                                        : folderErrors[i];
            std::lock_guard lock(mutex);
            if (error.empty()) {
                ++summary.written;
            } else {
                summary.failures.push_back({job.input, error});
            }
            reporter.FileDone(job.input, job.output, error);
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
