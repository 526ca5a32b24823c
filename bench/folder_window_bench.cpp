// The window's folder run against quorvane-batch with the same settings, in one run, off
// screen: 20 hard links to each shared photo (a run takes a symbolic link and its target
// as one photo), the mark placed on the first photo as a user places it, the run started
// from the real dialog. Prints the files per second of each and the largest delay a
// repeating 10 ms timer on the window's thread saw during the window's runs, and, as the
// machine's own share of it, during the tool's runs while the window idles. The two take
// turns, each going first in every other round; the median round is reported.
//   folder_window_bench QUORVANE_BATCH [ROUNDS]

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "batch/preset.h"
#include "load_main_window.h"
#include "program_hooks.h"
#include "toolkit_start.h"
#include "editor/loading.h"
#include "editor/sizing.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

const fs::path kInputs = QUORVANE_BENCH_INPUTS;
constexpr int kCopies = 20;
constexpr int kTickMs = 10;

void WaitUntil(const std::function<bool()>& done) {
    // The timers below wake the loop at least every 10 ms.
    QTimer wake;
    wake.start(kTickMs);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

size_t FileCount(const fs::path& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether both wrote the same files byte for byte: then both did the same work.
bool SameOutputs(const fs::path& one, const fs::path& other) {
    for (const fs::directory_entry& entry : fs::directory_iterator(one))
        if (Bytes(entry.path()) != Bytes(other / entry.path().filename())) return false;
    return FileCount(one) == FileCount(other);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Timing {
    double seconds;
    double worstTickMs;  // the longest a 10 ms tick on the window's thread waited beyond its 10 ms
};

// Runs the window's event loop from `start` until `done`, with a 10 ms timer ticking.
Timing Timed(const std::function<void()>& start, const std::function<bool()>& done) {
    QElapsedTimer sinceTick;
    double worst = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        worst = std::max(worst, double(sinceTick.nsecsElapsed()) / 1e6 - kTickMs);
        sinceTick.start();
    });
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    tick.start(kTickMs);
    start();
    WaitUntil(done);
    return {double(clock.nsecsElapsed()) / 1e9, worst};
}

class Bench {
public:
    explicit Bench(std::string batchTool) : batchTool_(std::move(batchTool)) {
        CreateProgramGlobals(program_);
        loaded_ = LoadMainWindow(program_);
        EditorContext& editor = loaded_->editorPage->context();
        LoadPicture(editor, (kInputs / "photo12.jpg").string());
        LoadWatermark(editor, (kInputs / "wm.png").string());
        WaitUntil([] { return QApplication::overrideCursor() == nullptr; });
        // Half size, dragged near the bottom-right corner, as a seller marks a listing.
        editor.controls.SetSizeSliderPosition(500);
        OnSizeChanged(editor);
        const CompositionCanvas& canvas = editor.canvas;
        const int32_t photo = editor.state.pictureObjectId, mark = editor.state.watermarkObjectId;
        RecreateWatermark(editor, canvas.GetObjectWidth(photo) - canvas.GetObjectWidth(mark) - 120,
                          canvas.GetObjectHeight(photo) - canvas.GetObjectHeight(mark) - 90);
        RememberWatermarkCentre(editor);
        // The settings the tool gets: the dialog's, whatever the photos and the output.
        FolderBatch& batch = loaded_->editorPage->folderBatch();
        batch.Open({});
        options_ = batch.ChosenOptions();
        batch.dialog()->reject();
    }
    ~Bench() {
        loaded_.reset();
        ReleaseProgramGlobals(program_);
    }

    Timing RunInWindow(const fs::path& photos, const fs::path& output) {
        FolderBatch& batch = loaded_->editorPage->folderBatch();
        batch.Open({QString::fromStdString(photos.string())});
        batch.dialog()->SetOutputFolder(QString::fromStdString(output.string()));
        // The previews are made before the run, not during it.
        auto* lastPreview = batch.dialog()->findChild<QLabel*>(
            QStringLiteral("preview%1").arg(MarkFolderDialog::kPreviewCount - 1));
        WaitUntil([&] { return !lastPreview->pixmap().isNull(); });
        const Timing run = Timed([&] { batch.dialog()->accept(); },  // what 开始 and Enter do
                              [&] { return batch.summaryDialog() != nullptr; });
        batch.summaryDialog()->close();
        return run;
    }

    // The same options, through the preset file the tool reads, and the window's names.
    Timing RunTool(const fs::path& photos, const fs::path& output) {
        BatchOptions options = options_;
        const fs::path preset = output.parent_path() / "window.preset";
        std::ofstream(preset) << WritePreset(options);
        const QStringList arguments = {QStringLiteral("--preset"), QString::fromStdString(preset.string()),
                                       QStringLiteral("--name"), QString::fromStdString(options.namePattern),
                                       QStringLiteral("-o"), QString::fromStdString(output.string()),
                                       QString::fromStdString(photos.string())};
        QProcess tool;
        // The window idles meanwhile: its timer's delays show what the machine alone costs.
        const Timing run = Timed([&] { tool.start(QString::fromStdString(batchTool_), arguments); },
                              [&] { return tool.state() == QProcess::NotRunning; });
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            std::fprintf(stderr, "quorvane-batch failed:\n%s", tool.readAllStandardError().constData());
        return run;
    }

private:
    std::string batchTool_;
    ProgramState program_;
    std::unique_ptr<LoadedMainWindow> loaded_;
    BatchOptions options_;
};

int Run(int argc, char* argv[], const fs::path& work) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: folder_window_bench QUORVANE_BATCH [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    Bench bench(argv[1]);
    std::printf("%-8s %12s %12s %14s  %22s  %20s\n", "photo", "window f/s", "tool f/s", "window / tool",
                "worst tick, window run", "worst tick, tool run");
    bool ok = true;
    for (const char* photo : {"photo12", "photo24"}) {
        const fs::path photos = work / photo;
        fs::create_directories(photos);
        for (int i = 1; i <= kCopies; ++i)
            fs::create_hard_link(kInputs / (std::string(photo) + ".jpg"),
                                 photos / (std::string(photo) + "-" + std::to_string(i) + ".jpg"));
        std::vector<double> window, tool, windowTick, toolTick;
        for (int round = 0; round < rounds; ++round) {
            // Each goes first in every other round: neither gains from the other's traces.
            for (const char* who : round % 2 == 0 ? std::array{"window", "tool"} : std::array{"tool", "window"}) {
                const fs::path output = work / "out" / who;
                fs::remove_all(output);
                const bool inWindow = who[0] == 'w';
                const Timing run = inWindow ? bench.RunInWindow(photos, output) : bench.RunTool(photos, output);
                (inWindow ? window : tool).push_back(kCopies / run.seconds);
                (inWindow ? windowTick : toolTick).push_back(run.worstTickMs);
                if (FileCount(output) != size_t(kCopies)) {
                    std::fprintf(stderr, "%s wrote %zu files, not %d\n", who, FileCount(output), kCopies);
                    ok = false;
                }
            }
            if (!SameOutputs(work / "out" / "window", work / "out" / "tool")) {
                std::fprintf(stderr, "the window and the tool wrote different files\n");
                ok = false;
            }
        }
        const double w = Median(window), t = Median(tool);
        std::printf("%-8s %12.2f %12.2f %14.3f  %19.1f ms  %17.1f ms\n", photo, w, t, w / t,
                    *std::max_element(windowTick.begin(), windowTick.end()),
                    *std::max_element(toolTick.begin(), toolTick.end()));
        std::fflush(stdout);
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace quorvane

int main(int argc, char* argv[]) {
    namespace fs = std::filesystem;
    const fs::path work = fs::temp_directory_path() / ("quorvane-folder-window-bench-" + std::to_string(::getpid()));
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The window's remembered settings stay the user's own, and the start-up update check
    // fails at once: nothing listens on the discard port.
    setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
    setenv("QUORVANE_VERSION_URL", "http://127.0.0.1:9/", 1);
    QStandardPaths::setTestModeEnabled(true);
    quorvane::PrepareToolkitStart();
    QApplication application(argc, argv);
    const int status = quorvane::Run(argc, argv, work);
    fs::remove_all(work);
    return status;
}
