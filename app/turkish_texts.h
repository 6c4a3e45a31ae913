// The window speaks Turkish whatever the user's locale: the words that Qt and QScintilla
// put on screen themselves (dialog buttons, the file dialog, edit menus) too.
#pragma once

class QCoreApplication;

// Installs the translations on `app`, which owns them. Qt's come from qtbase_tr in Qt's
// translations folder (Debian's qt6-translations-l10n); without it those words stay English.
void InstallTurkishTexts(QCoreApplication& app);
