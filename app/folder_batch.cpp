/*
 * Drives the batch dialog from the window's thread. Open builds the dialog and settings panel, or
 * reuses a visible one, and routes every change to ChoicesChanged, which adjusts the output folder
 * and restarts a 150 ms single-shot timer. MakePreviews then works on a one-thread pool and posts
 * results back through receiver_, tagged with a round number. Any newer change, Start or
 * destruction bumps that number, so posts from older rounds are dropped. Start passes
 * ChosenOptions to FolderRunning, hides the dialog and creates a FolderRun whose events, together
 * with a 500 ms ticker, update the progress window until RunFinished shows the summary.
 */
#include "folder_batch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSpinBox>
#include <QUrl>
#include <utility>
#include <cmath>

#include "open_address.h"
#include "picture_image.h"
#include "editor/folder_marking.h"
#include "editor/folder_previewing.h"
#include "editor/picture_files.h"
#include "editor/turning.h"

namespace quorvane {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// File names go to the engine as the file system spells them, and come back the same way.
std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
// Reverses PathBytes, so a path sent to the engine as bytes comes back as the same QString.
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
QStringList PathTexts(const std::vector<std::string>& paths) {
    QStringList texts;
    for (const std::string& path : paths) texts << PathText(path);
    return texts;
}

}  // namespace

FolderBatch::FolderBatch(MainWindow& window, EditorContext& editor, ExportCommands& exportCommands)
    : window_(window), editor_(editor), exportCommands_(exportCommands) {
    // With one thread, preview jobs run one at a time, and clear() can drop any job that has not
    // yet started.
    previewThread_.setMaxThreadCount(1);
    // Choices typed or spun in quick steps make one round of previews, not one each.
    previewDelay_.setSingleShot(true);
    previewDelay_.setInterval(150);
    QObject::connect(&previewDelay_, &QTimer::timeout, &receiver_, [this] { MakePreviews(); });
    // The time left counts down between files too.
    progressTicker_.setInterval(500);
    QObject::connect(&progressTicker_, &QTimer::timeout, &receiver_, [this] { ShowProgress(); });
}

FolderBatch::~FolderBatch() {
    // Bumping the round makes a running preview job's keep-going check return false and makes its
    // queued posts do nothing. The pool is then joined, and run_ is cancelled and joined here,
    // before the members its events touch are destroyed.
    ++previewRound_;
    previewThread_.clear();
    previewThread_.waitForDone();
    run_.reset();
}

// A picture object id of 0 means the editor holds no photo.
bool FolderBatch::PhotoShown() const { return editor_.state.pictureObjectId != 0; }

FolderChoices FolderBatch::Choices() const {
    FolderChoices choices{{}, dialog_->Recursive(), PathBytes(dialog_->OutputFolder())};
    for (const QString& source : dialog_->Sources()) choices.sources.push_back(PathBytes(source));
    return choices;
}

void FolderBatch::Open(const QStringList& sources) {
    // While a run is going the dialog is not opened, and the progress window is brought forward
    // instead.
    if (running_.RefuseWhileRunning(editor_.controls)) {
        if (progress_) progress_->raise();
        return;
    }
    // A hidden or never-made dialog is rebuilt from the editor's current document. A visible one
    // keeps its state and only gains the new sources.
    if (!dialog_ || !dialog_->isVisible()) {
        // Invalidates previews still pending for the dialog about to be replaced.
        ++previewRound_;
        auto* panel = new ExportSettingsPanel;
        panel->Show(editor_.state.document);
        dialog_ = std::make_unique<MarkFolderDialog>(window_.window.get(), panel, Text(OpenPictureFilter()));
        panel_ = panel;
        dialog_->onChoicesChanged = [this] { ChoicesChanged(); };
        dialog_->onStart = [this] { Start(); };
        // These connections use dialog_ as context, so they end when the dialog is destroyed.
        QObject::connect(panel->formatChooser(), &QComboBox::currentIndexChanged, dialog_.get(), [this] { ChoicesChanged(); });
        QObject::connect(panel->maxSideBox(), &QSpinBox::valueChanged, dialog_.get(), [this] { ChoicesChanged(); });
        QObject::connect(panel->squareBox(), &QCheckBox::toggled, dialog_.get(), [this] { ChoicesChanged(); });
        exportCommands_.WirePresets(*panel);
        // A preset places its mark on the editor's photo once its mark has loaded; the
        // previews follow then.
        panel->onPresetChosen = [this, choose = std::move(panel->onPresetChosen)](const std::string& name) {
            choose(name);
            // The empty job is sent only for its done call, which refreshes the choices and
            // previews.
            editor_.controls.RunOffWindowThread([] {}, [this] { ChoicesChanged(); });
        };
        // Before any source is chosen, the heading comes from an empty list, which sets the note
        // and whether Start is allowed.
        const FolderPreviewHeading carried = PreviewHeading({}, false, PhotoShown());
        dialog_->ShowNote(Text(carried.note));
        dialog_->SetStartEnabled(carried.startEnabled);
        // Only an empty open, such as from the batch button, refills the last run's sources,
        // recursion and output folder. A drop brings its own photos.
        if (sources.isEmpty() && running_.lastChoices()) {
            const FolderChoices& last = *running_.lastChoices();
            dialog_->AddSources(PathTexts(last.sources));
            dialog_->SetRecursive(last.recursive);
            dialog_->SetOutputFolder(PathText(last.outputFolder));
        }
    }
    dialog_->AddSources(sources);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    ChoicesChanged();
}

BatchOptions FolderBatch::ChosenOptions() const {
    MarkDocument document = editor_.state.document;
    panel_->Read(document);
    return running_.Options(document, Choices());
}

void FolderBatch::ChoicesChanged() {
    const FolderChoices choices = Choices();
    if (!choices.sources.empty()) {
        // std::exchange stores the new list and returns the old one, and OutputFolderForSources
        // compares the two to choose the folder. An empty list changes neither the stored list nor
        // the folder.
        const std::vector<std::string> before = std::exchange(shownSources_, choices.sources);
        dialog_->SetOutputFolder(PathText(OutputFolderForSources(choices.outputFolder, before, choices.sources)));
    }
    // Restarting the single-shot timer means a burst of changes less than 150 ms apart produces
    // one MakePreviews.
    previewDelay_.start();
}

void FolderBatch::MakePreviews() {
    // The timer may fire after Start has hidden the dialog or after it was closed.
    if (!dialog_ || !dialog_->isVisible()) return;
    const uint64_t round = ++previewRound_;
    dialog_->ClearPreviews();
    // The preview side is in device pixels: if kPreviewSide were 100, a ratio of 1.5 would give
    // ceil(150.0) = 150.
    const int32_t longestSide = int32_t(std::ceil(MarkFolderDialog::kPreviewSide * dialog_->devicePixelRatioF()));
    // post queues a UI update on receiver_ in the window's thread. It runs only if its round is
    // still current and the dialog exists.
    auto post = [this, round](auto show) {
        QMetaObject::invokeMethod(&receiver_, [this, round, show = std::move(show)] {
            if (round == previewRound_.load() && dialog_) show();
        }, Qt::QueuedConnection);
    };
    // Drops a preview job that has not yet started. A job already running finds its round outdated
    // through the check passed below.
    previewThread_.clear();
    // The options, photo state and watermark are taken when the job is queued, on the window's
    // thread. The worker uses them instead of reading the editor or the dialog.
    previewThread_.start([this, round, options = ChosenOptions(), photoShown = PhotoShown(),
                          watermark = ShownWatermarkPicture(editor_), longestSide, post] {
        MakeFolderPreviews(
            options, photoShown, watermark, longestSide, MarkFolderDialog::kPreviewCount,
            [this, round] { return round == previewRound_.load(); },
            [this, post](FolderPreviewHeading heading) {
                post([this, heading] {
                    dialog_->ShowPhotoCount(Text(heading.photoCount));
                    dialog_->ShowNote(Text(heading.note));
                    dialog_->SetStartEnabled(heading.startEnabled);
                });
            },
            [this, post](FolderPreview preview) {
                // A preview with a picture is shown as an opaque image. One without a picture
                // shows its failure reason in that slot.
                if (preview.picture) {
                    post([this, i = int(preview.index), photo = PathText(preview.photo),
                          image = OpaquePictureImage(std::move(preview.picture))] { dialog_->ShowPreview(i, image, photo); });
                } else {
                    post([this, i = int(preview.index), photo = PathText(preview.photo), reason = Text(preview.failure)] {
                        dialog_->ShowPreviewFailure(i, photo, reason);
                    });
                }
            });
    });
}

void FolderBatch::Start() {
    // Without an editor photo, Start does nothing.
    if (!PhotoShown()) return;
    FolderRunning::Beginning beginning = running_.Begin(ChosenOptions(), Choices(), editor_.controls);
    // When no run begins, the note, if there is one, says why, and the dialog stays open.
    if (!beginning.run) {
        if (!beginning.note.empty()) dialog_->ShowNote(Text(beginning.note));
        return;
    }
    // The output's settings stay for the next export or run.
    panel_->Read(editor_.state.document);
    // Invalidates pending previews and stops the delay timer, so nothing updates the dialog after
    // it is hidden.
    ++previewRound_;
    previewDelay_.stop();
    dialog_->hide();

    summary_.reset();
    progress_ = std::make_unique<BatchProgressWindow>(window_.window.get());
    // Cancel stops new files from being taken. The window shows the cancelling text until
    // RunFinished closes it.
    progress_->onCancel = [this] {
        run_->Cancel();
        progress_->ShowCancelling(Text(running_.Cancel()));
    };
    // Started here so the ticker has a clock at once, and restarted when the total arrives, so
    // rates count from the run's real start.
    runClock_.start();
    FolderRun::Events events;
    events.started = [this](size_t total) {
        running_.Started(total);
        runClock_.start();
        ShowProgress();
    };
    events.fileDone = [this](const FileOutcome& outcome) {
        running_.FileDone(outcome);
        ShowProgress();
    };
    events.finished = [this](const BatchSummary& summary) { RunFinished(summary); };
    // The run before, if any, has ended: its thread is gone and nothing waits here.
    run_ = std::make_unique<FolderRun>(std::move(*beginning.run), ShownWatermarkPicture(editor_), std::move(events));
    ShowProgress();
    progress_->show();
    progressTicker_.start();
}

void FolderBatch::ShowProgress() {
    if (!progress_) return;
    // Converts milliseconds to seconds, so 2500 ms becomes 2.5.
    const FolderProgressTexts now = running_.Progress(double(runClock_.elapsed()) / 1000.0);
    progress_->ShowProgress(int(now.done), int(now.total), Text(now.count), Text(now.rate), Text(now.timeLeft));
}

void FolderBatch::RunFinished(const BatchSummary& summary) {
    // The ticker stops together with the progress window, since there is nothing left to refresh.
    progressTicker_.stop();
    progress_->Finish();
    progress_.reset();
    const FolderSummaryTexts texts = running_.Finished(summary);
    std::vector<SummaryFailure> failures;
    for (const FolderSummaryTexts::Failure& failure : texts.failures)
        failures.push_back({PathText(failure.file), Text(failure.reason)});
    // The folder comes from the choices that running_ recorded for this run.
    const QString outputFolder = PathText(running_.lastChoices()->outputFolder);
    summary_ = std::make_unique<BatchSummaryDialog>(window_.window.get(), Text(texts.headline), Text(texts.counts),
                                                    failures, QFileInfo(outputFolder).isDir());
    summary_->onOpenOutputFolder = [outputFolder] {
        // Passed as a fully encoded file URL, so spaces and non-ASCII characters in the path
        // survive.
        OpenAddressWithSystem(QUrl::fromLocalFile(outputFolder).toString(QUrl::FullyEncoded));
    };
    summary_->show();
}

}  // namespace quorvane
