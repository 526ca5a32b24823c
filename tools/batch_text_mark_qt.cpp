/*
 * Draws the --text mark with Qt's fonts and turns it to the run's angle, keeping a GUI application
 * alive only for this call.
 */
#include <QGuiApplication>

#include <cstdlib>

#include "batch/turned_mark.h"
#include "batch_text_mark.h"
#include "text/text_mark.h"

quorvane::Result<quorvane::SharedPicture> DrawTextMarkForRun(const quorvane::BatchOptions& options) {
    // A batch run never shows a window, wherever it is started.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "quorvane-batch";
    char* argv[] = {name, nullptr};
    // RenderTextMark needs this object to exist, and it is destroyed on return.
    QGuiApplication application(argc, argv);
    quorvane::Result<quorvane::SharedPicture> drawn = quorvane::RenderTextMark(options.textMark);
    if (!drawn) return drawn;
    return quorvane::TurnMark(std::move(drawn).value(), options.angle);
}
