/*
 * Binds the editor page's widgets to the editor. The constructor builds one EditorContext over the
 * canvas model, the watermark object 动画物体1, controls_ and that object's picture. It then hooks the
 * buttons, sliders, scroll bar, canvas callbacks and mark tools to handlers, and each handler
 * receives that context. ExportCommands is created before FolderBatch because FolderBatch keeps a
 * reference to it. The destructor resets exportCommands_ first, then clears every callback and
 * connection the constructor set up.
 */
#include "editor_page.h"

#include "editor/loading.h"
#include "editor/picture_files.h"
#include "editor/saving.h"
#include "editor/sizing.h"
#include "editor/tiling.h"
#include "editor/turning.h"
#include "verify_mark_dialog.h"

namespace quorvane {

// The initialiser order matters because members are built in declaration order. context_ takes
// controls_ by reference and canvasEvents_ takes context_, so each must come after what it uses,
// as the header declares them.
EditorPage::EditorPage(MainWindow& window)
    : window_(window),
      controls_(window),
      context_{{}, window.显示动画框->model(), window.动画物体1, controls_, window.动画物体1.picture()},
      canvasEvents_(context_),
      textMarks_(window.window.get()) {
    // Events from the canvas model now reach canvasEvents_, which drives the editor through
    // context_. The destructor sets the sink back to null before the page goes.
    window.显示动画框->model().SetEventSink(&canvasEvents_);
    // The button is also the connection's context object, which is how the destructor finds and
    // disconnects this connection.
    QObject::connect(window.按钮1, &QPushButton::clicked, window.按钮1, [this] { OnLoadPictureClicked(context_); });
    QObject::connect(window.按钮2, &QPushButton::clicked, window.按钮2, [this] { OnLoadWatermarkClicked(context_); });
    QObject::connect(window.按钮3, &QPushButton::clicked, window.按钮3, [this] { OnSaveClicked(context_); });
    window.滑块条1->onPositionChanged = [this] { OnOpacityChanged(context_); };
    window.滑块条2->onPositionChanged = [this] { OnSizeChanged(context_); };
    window.横向滚动条1->onPositionChanged = [this] { OnScrollChanged(context_); };
    window.显示动画框->onShowsReducedChanged = [this] { controls_.ShownScaleChanged(); };
    window.显示动画框->onViewColumnsChanged = [this] { OnViewWidthChanged(context_); };
    // Runs once so that the scroll bar's enabled state matches the canvas's starting display scale
    // before any change is reported.
    controls_.ShownScaleChanged();
    // Created only after context_ exists, because its constructor writes the window's export
    // defaults into context_.state.document.
    exportCommands_ = std::make_unique<ExportCommands>(window, context_);
    MarkTools* tools = window.markTools;
    QObject::connect(tools->textMarkButton(), &QPushButton::clicked, tools, [this] { textMarks_.Ask(context_); });
    tools->onAngleChanged = [this, tools] {
        // A mark that cannot be turned that far keeps its angle, and the box shows it.
        if (!OnMarkAngleChanged(context_, tools->Angle())) tools->SetAngle(context_.turnedDegrees);
    };
    tools->onTilingChanged = [this, tools] { OnTilingChanged(context_, tools->Tiled(), tools->Gap()); };
    // Must follow exportCommands_, whose presets FolderBatch wires onto its own settings panel.
    folderBatch_ = std::make_unique<FolderBatch>(window, context_, *exportCommands_);
    // A picture dropped on the view goes the way of the buttons' files.
    window.显示动画框->takesFileNamed = [](const QString& fileName) { return IsPictureFileName(fileName.toStdString()); };
    // asWatermark chooses the loader, and the name is passed on as a UTF-8 std::string.
    window.显示动画框->onFileDropped = [this](const QString& fileName, bool asWatermark) {
        if (asWatermark)
            LoadWatermark(context_, fileName.toStdString());
        else
            LoadPicture(context_, fileName.toStdString());
    };
    // Folders or several photos dropped are to be marked all at once.
    window.显示动画框->onPhotosDropped = [this](const QStringList& photos) { folderBatch_->Open(photos); };
    // An empty list opens the dialog bare, which lets FolderBatch refill it with the last run's
    // choices.
    QObject::connect(window.batchButton, &QPushButton::clicked, window.batchButton, [this] { folderBatch_->Open({}); });
    QObject::connect(window.verifyButton, &QPushButton::clicked, window.verifyButton, [this] {
        // It stays open beside the editor and is gone once closed.
        auto* dialog = new VerifyMarkDialog(window_.window.get(), QString::fromStdString(OpenPictureFilter()));
        // The dialog frees itself when closed. Its parent is the main window, so a dialog still
        // open goes with the window.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    });
}

EditorPage::~EditorPage() {
    // First, while the mark it keeps for the next run is still on the canvas.
    exportCommands_.reset();
    // Every callback below captures this, so each is cleared to keep a later event from reaching a
    // destroyed page.
    window_.显示动画框->model().SetEventSink(nullptr);
    window_.滑块条1->onPositionChanged = nullptr;
    window_.滑块条2->onPositionChanged = nullptr;
    window_.横向滚动条1->onPositionChanged = nullptr;
    window_.显示动画框->onFileDropped = nullptr;
    window_.显示动画框->onPhotosDropped = nullptr;
    window_.显示动画框->takesFileNamed = nullptr;
    window_.显示动画框->onShowsReducedChanged = nullptr;
    window_.显示动画框->onViewColumnsChanged = nullptr;
    window_.markTools->onAngleChanged = nullptr;
    window_.markTools->onTilingChanged = nullptr;
    QObject::disconnect(window_.markTools->textMarkButton(), nullptr, window_.markTools, nullptr);
    // Removes every connection from each button whose receiver is the button itself, which is how
    // the constructor connected them.
    for (QPushButton* button : {window_.按钮1, window_.按钮2, window_.按钮3, window_.batchButton, window_.verifyButton})
        QObject::disconnect(button, nullptr, button, nullptr);
}

}  // namespace quorvane
