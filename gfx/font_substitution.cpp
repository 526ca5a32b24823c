/*
 * Maps a requested family name to an installed family, after registering an ordered list of
 * Chinese serif faces as Qt substitutes for two alias names. Registration waits until a
 * QGuiApplication exists. ResolveInstalledFamily then tries the name itself, and after that each
 * substitute in registration order.
 */
#include "font_substitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace quorvane {

namespace {

void RegisterSongStyleSubstitutes() {
    QStringList faces;
    // The two preferred faces lead the list only when installed, and list order decides which face
    // a lookup picks.
    for (const char* preferred : {"Noto Serif CJK SC", "AR PL UMing CN"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(preferred))) {
            faces << QString::fromLatin1(preferred);
        }
    }
    for (const QString& family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
        // Every other Simplified Chinese family follows; contains() keeps the preferred faces from
        // appearing twice.
        if (!faces.contains(family)) faces << family;
    }
    for (const char* alias : {"宋体", "SimSun"}) {
        QFont::insertSubstitutions(QString::fromUtf8(alias), faces);
    }
}

// Registers once, as soon as the font database can be asked.
bool EnsureSubstitutesRegistered() {
    static bool registered = false;
    // qobject_cast gives null under a plain QCoreApplication, so registration is retried on each
    // call until a GUI application exists.
    if (!registered && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        RegisterSongStyleSubstitutes();
        registered = true;
    }
    return registered;
}

}  // namespace

QString ResolveInstalledFamily(const QString& name) {
    if (!EnsureSubstitutesRegistered() || name.isEmpty()) return {};
    if (QFontDatabase::hasFamily(name)) return name;
    // Substitutes come back in the order they were registered.
    for (const QString& substitute : QFont::substitutes(name)) {
        if (QFontDatabase::hasFamily(substitute)) return substitute;
    }
    return {};
}

}  // namespace quorvane
