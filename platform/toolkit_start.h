#pragma once

namespace quorvane {

// Settings the toolkit reads once, so they must be made before the application object
// exists: shared GL contexts for the embedded browser, and its sandbox, which cannot
// run as root and is switched off only then.
void PrepareToolkitStart();

// Makes the toolkit's own dialogs, buttons and browser menus speak the window's language,
// Chinese, whatever the desktop's language is: Qt's Chinese catalogues are installed into
// the application object, which must exist, before any dialog is shown. A catalogue that
// is missing on this system leaves its texts in English.
void InstallToolkitTranslations();

}  // namespace quorvane
