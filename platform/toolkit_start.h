#pragma once

namespace quorvane {

// Settings the toolkit reads once, so they must be made before the application object
// exists: shared GL contexts for the embedded browser, and its sandbox, which cannot
// run as root and is switched off only then.
void PrepareToolkitStart();

// Makes the toolkit's own dialogs, buttons and browser menus speak the window's language,
// Chinese, whatever the desktop's language is: Qt's Chinese catalogues are installed into
// the application object, which must exist, and before any dialog is shown. Returns false
// when a catalogue is not installed on this system; those texts then stay in English.
bool InstallToolkitTranslations();

}  // namespace quorvane
