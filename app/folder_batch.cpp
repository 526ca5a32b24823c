#include "folder_batch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSpinBox>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "batch/batch_plan.h"
#include "batch/input_discovery.h"
#include "batch/mark_preview.h"
#include "open_address.h"
#include "picture_image.h"
#include "editor/editor_texts.h"
#include "editor/folder_marking.h"
#include "editor/folder_run_texts.h"
#include "editor/mark_settings.h"
#include "editor/picture_files.h"
#include "editor/reason_texts.h"
#include "editor/turning.h"

namespace quorvane {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// File names go to the engine as the file system spells them, and come back the same way.
std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

FolderBatch::FolderBatch(MainWindow& window, EditorContext& editor, ExportCommands& exportCommands)
    : window_(window), editor_(editor), exportCommands_(exportCommands) {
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
    ++previewRound_;
    previewThread_.clear();
    previewThread_.waitForDone();
    run_.reset();
}

bool FolderBatch::PhotoShown() const { return editor_.state.pictureObjectId != 0; }

void FolderBatch::ShowWhetherMarkCarries() {
    dialog_->ShowNote(PhotoShown() ? QString() : Text(kNoPhotoToCarryText));
    dialog_->SetStartEnabled(PhotoShown());
}

void FolderBatch::Open(const QStringList& sources) {
    // One run at a time: a second would halve the first's speed and mix their progress.
    if (run_ && !run_->Finished()) {
        editor_.controls.ShowMessage(kRunUnderWayText, std::string(kInfoCaption));
        if (progress_) progress_->raise();
        return;
    }
    if (!dialog_ || !dialog_->isVisible()) {
        ++previewRound_;
        auto* panel = new ExportSettingsPanel;
        panel->Show(editor_.state.document);
        dialog_ = std::make_unique<MarkFolderDialog>(window_.window.get(), panel, Text(OpenPictureFilter()));
        panel_ = panel;
        dialog_->onChoicesChanged = [this] { ChoicesChanged(); };
        dialog_->onStart = [this] { Start(); };
        QObject::connect(panel->formatChooser(), &QComboBox::currentIndexChanged, dialog_.get(), [this] { ChoicesChanged(); });
        QObject::connect(panel->maxSideBox(), &QSpinBox::valueChanged, dialog_.get(), [this] { ChoicesChanged(); });
        QObject::connect(panel->squareBox(), &QCheckBox::toggled, dialog_.get(), [this] { ChoicesChanged(); });
        exportCommands_.WirePresets(*panel);
        // A preset places its mark on the editor's photo once its mark has loaded; the
        // previews follow then.
        panel->onPresetChosen = [this, choose = std::move(panel->onPresetChosen)](const std::string& name) {
            choose(name);
            editor_.controls.RunOffWindowThread([] {}, [this] { ChoicesChanged(); });
        };
        ShowWhetherMarkCarries();
        // Opened by the button after a run (a cancelled one, say): the same photos again.
        if (sources.isEmpty() && !lastSources_.isEmpty()) {
            dialog_->AddSources(lastSources_);
            dialog_->SetRecursive(lastRecursive_);
            dialog_->SetOutputFolder(outputFolder_);
        }
    }
    dialog_->AddSources(sources);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    ChoicesChanged();
}

BatchOptions FolderBatch::ChosenOptions() const {
    BatchOptions options = WindowSettings(editor_);
    panel_->Read(options);
    options.inputs.clear();
    for (const QString& source : dialog_->Sources()) options.inputs.push_back(PathBytes(source));
    options.filesFrom.clear();
    options.recursive = dialog_->Recursive();
    options.outputFolder = PathBytes(dialog_->OutputFolder());
    for (const QString& folder : earlierOutputFolders_) options.earlierOutputFolders.push_back(PathBytes(folder));
    options.reportPath.clear();
    options.preset.clear();
    return options;
}

void FolderBatch::ChoicesChanged() {
    const QStringList sources = dialog_->Sources();
    if (dialog_->OutputFolder().isEmpty() && !sources.isEmpty())
        dialog_->SetOutputFolder(PathText(DefaultOutputFolder(PathBytes(sources.front()))));
    previewDelay_.start();
}

void FolderBatch::MakePreviews() {
    if (!dialog_ || !dialog_->isVisible()) return;
    const uint64_t round = ++previewRound_;
    dialog_->ClearPreviews();
    const BatchOptions options = ChosenOptions();
    const int32_t longestSide = int32_t(std::ceil(MarkFolderDialog::kPreviewSide * dialog_->devicePixelRatioF()));
    auto post = [this, round](auto show) {
        QMetaObject::invokeMethod(&receiver_, [this, round, show = std::move(show)] {
            if (round == previewRound_.load() && dialog_) show();
        }, Qt::QueuedConnection);
    };
    previewThread_.clear();
    previewThread_.start([this, round, options, watermark = ShownWatermarkPicture(editor_), longestSide, post] {
        const FolderRunPlan run = PlanFolderRun(options);
        const BatchPlan& plan = run.plan;
        post([this, photos = run.photos, chosen = !options.inputs.empty(), replaced = run.photosReplaced] {
            dialog_->ShowPhotoCount(Text(chosen ? PhotoCountText(photos) : kNoPhotosChosenText));
            if (!PhotoShown()) return;
            dialog_->ShowNote(replaced > 0 ? Text(OutputReplacesPhotosText(replaced)) : QString());
            dialog_->SetStartEnabled(replaced == 0);
        });
        const size_t shown = std::min<size_t>(MarkFolderDialog::kPreviewCount, plan.jobs.size());
        for (size_t i = 0; i < shown && round == previewRound_.load(); ++i) {
            const std::string& photo = plan.jobs[i].input;
            Result<SharedPicture> preview = MarkedPreview(photo, options, watermark, longestSide);
            if (preview) {
                post([this, i, photo, image = OpaquePictureImage(std::move(preview).value())] {
                    dialog_->ShowPreview(int(i), image, PathText(photo));
                });
            } else {
                post([this, i, photo, reason = preview.reason()] {
                    dialog_->ShowPreviewFailure(int(i), PathText(photo), Text(ReasonInWindowLanguage(reason)));
                });
            }
        }
    });
}

void FolderBatch::Start() {
    if (!PhotoShown()) return;
    const BatchOptions options = ChosenOptions();
    // Checked again here: the previews' check may still be under way.
    const FolderRunCheck check = CheckFolderRun(options);
    if (check.hindrance != FolderRunHindrance::None) return dialog_->ShowNote(Text(FolderRunNote(check)));
    // A second run into the same folder, after a cancelled one say, replaces what is there
    // only when the user says so.
    if (check.existingOutputs > 0 &&
        !editor_.controls.AskYesNo(ReplaceOutputsText(check.existingOutputs), std::string(kQuestionCaption)))
        return;

    // Asked above: outputs of an earlier run may be replaced.
    BatchOptions run = options;
    run.overwrite = true;
    // The output's settings stay for the next export or run.
    panel_->Read(editor_.state.document);
    ++previewRound_;
    previewDelay_.stop();
    dialog_->hide();

    outputFolder_ = dialog_->OutputFolder();
    // A folder the run makes holds nothing but outputs: later runs pass over it.
    if (!QFileInfo::exists(outputFolder_)) earlierOutputFolders_ << outputFolder_;
    lastSources_ = dialog_->Sources();
    lastRecursive_ = dialog_->Recursive();
    summary_.reset();
    progress_ = std::make_unique<BatchProgressWindow>(window_.window.get());
    progress_->onCancel = [this] {
        run_->Cancel();
        progress_->ShowCancelling(Text(kCancellingText));
    };
    runProgress_ = RunProgress{};
    runClock_.start();
    FolderRun::Events events;
    events.started = [this](size_t total) {
        runProgress_.Started(total);
        runClock_.start();
        ShowProgress();
    };
    events.fileDone = [this](const FileOutcome& outcome) {
        runProgress_.FileDone(outcome);
        ShowProgress();
    };
    events.finished = [this](const BatchSummary& summary) { RunFinished(summary); };
    // The run before, if any, has ended: its thread is gone and nothing waits here.
    run_ = std::make_unique<FolderRun>(run, ShownWatermarkPicture(editor_), std::move(events));
    ShowProgress();
    progress_->show();
    progressTicker_.start();
}

void FolderBatch::ShowProgress() {
    if (!progress_) return;
    const ProgressEstimate now = runProgress_.At(double(runClock_.elapsed()) / 1000.0);
    progress_->ShowProgress(int(now.done), int(now.total), Text(ProgressCountText(now)), Text(RateText(now)),
                            Text(TimeLeftText(now)));
}

void FolderBatch::RunFinished(const BatchSummary& summary) {
    progressTicker_.stop();
    progress_->Finish();
    progress_.reset();
    std::vector<SummaryFailure> failures;
    for (const FileFailure& failure : summary.failures)
        failures.push_back({PathText(failure.file), Text(ReasonInWindowLanguage(failure.reason))});
    summary_ = std::make_unique<BatchSummaryDialog>(window_.window.get(), Text(SummaryHeadline(summary)),
                                                    Text(SummaryCountsText(summary, outputFolder_.toStdString())), failures,
                                                    QFileInfo(outputFolder_).isDir());
    summary_->onOpenOutputFolder = [this] {
        OpenAddressWithSystem(QUrl::fromLocalFile(outputFolder_).toString(QUrl::FullyEncoded));
    };
    summary_->show();
}

}  // namespace quorvane
