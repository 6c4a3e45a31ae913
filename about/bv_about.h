// bvAbout: the About dialog, with the program's name and version, the notice of rights and
// a link to the project's web address.
#pragma once

#include "widgets/flat_button.h"

#include <QDialog>

#include <functional>

class QLabel;
class QUrl;

class TbvAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TbvAboutForm(QWidget* parent = nullptr);

    QWidget* ClientArea; // 131 x 91, inside the dialog's inner border of 4 pixels
    QLabel* L10;         // name, version and notice of rights
    QLabel* L01;         // the web address; a click opens it
    FlatButton* B01;     // "Tamam": closes the dialog with the result OK

    // Opens the web address (with blanks and control characters at its ends removed) in
    // the desktop's browser; the dialog stays open.
    void L01Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// actAboutExecute: makes a new dialog, shows it modally, centred on the desktop, and
// releases it when it is closed, also when showing it failed. `parent` only keeps the
// dialog above an always-on-top window; it owns nothing afterwards.
void ShowAboutDialog(QWidget* parent);

// How the link is opened: QDesktopServices::openUrl unless replaced (tests). Returns the
// opener it replaced.
using LinkOpener = std::function<void(const QUrl&)>;
LinkOpener SetAboutLinkOpener(LinkOpener opener);
