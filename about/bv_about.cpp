#include "about/bv_about.h"

#include "window_logic/about_texts.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QUrl>

namespace {

LinkOpener& CurrentLinkOpener() {
    static LinkOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

// The dialog's font: Tahoma, 11 pixels high, or the closest sans-serif font there is.
QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace

TbvAboutForm::TbvAboutForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ClientArea(new QWidget(this)), L10(new QLabel(ClientArea)), L01(new QLabel(ClientArea)),
      B01(new FlatButton(QString::fromUtf8(AboutTexts::ButtonCaption), ClientArea)) {
    setObjectName(QStringLiteral("bvAboutForm"));
    setWindowTitle(QString::fromUtf8(AboutTexts::Caption));
    setFont(DialogFont());
    // The controls sit in the client area, which the inner border keeps off the frame.
    constexpr int BorderWidth = 4;
    const QRect client(BorderWidth, BorderWidth, 131, 91);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setGeometry(client);
    setFixedSize(client.width() + 2 * BorderWidth, client.height() + 2 * BorderWidth);

    L10->setObjectName(QStringLiteral("L10"));
    L10->setGeometry(0, 0, 131, 39);
    L10->setAlignment(Qt::AlignCenter);
    L10->setText(QString::fromUtf8(AboutTexts::Notice));

    L01->setObjectName(QStringLiteral("L01"));
    L01->setGeometry(13, 42, 106, 13);
    L01->setAlignment(Qt::AlignCenter);
    L01->setText(QString::fromStdString(AboutTexts::ShownAddress()));
    QPalette blue = L01->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    L01->setPalette(blue);
    L01->setCursor(Qt::PointingHandCursor);
    L01->installEventFilter(this);

    B01->setObjectName(QStringLiteral("B01"));
    B01->setGeometry(33, 62, 65, 25);
    connect(B01, &FlatButton::clicked, this, &QDialog::accept);
}

void TbvAboutForm::L01Click() {
    CurrentLinkOpener()(QUrl(QString::fromStdString(AboutTexts::WebAddress())));
}

bool TbvAboutForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == L01 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && L01->rect().contains(mouse->position().toPoint()))
            L01Click();
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAboutDialog(QWidget* parent) {
    // The parent may be destroyed while the dialog runs, and the dialog with it.
    QPointer<TbvAboutForm> form = new TbvAboutForm(parent);
    const auto release = qScopeGuard([&form] { delete form.data(); });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form->move(screen->availableGeometry().center() - form->rect().center());
    form->exec();
}

LinkOpener SetAboutLinkOpener(LinkOpener opener) {
    return std::exchange(CurrentLinkOpener(), std::move(opener));
}
