/*
 * Sets up the toolkit for the whole process in two steps: one call before the application object
 * exists, and one after it that installs Chinese catalogues.
 */
#include "toolkit_start.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <unistd.h>

namespace quorvane {

void PrepareToolkitStart() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // geteuid() of 0 means root. The last argument, 1, overwrites any value the variable already
    // has.
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

void InstallToolkitTranslations() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase", "qtwebengine"}) {
        // Owned by the application object, which uses it until it is destroyed.
        auto* translator = new QTranslator(QCoreApplication::instance());
        // A translator that fails to load or install is deleted at once, and the other catalogue
        // is still tried.
        if (!translator->load(chinese, QString::fromLatin1(catalogue), QStringLiteral("_"), folder) ||
            !QCoreApplication::installTranslator(translator)) {
            delete translator;
        }
    }
}

}  // namespace quorvane
