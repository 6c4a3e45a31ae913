#include "about/bv_about.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Records the links opened instead of starting a browser.
class LinkOpenerSpy {
public:
    LinkOpenerSpy()
        : previous_(SetAboutLinkOpener([this](const QUrl& url) { opened.push_back(url); })) {}
    ~LinkOpenerSpy() { SetAboutLinkOpener(previous_); }
    std::vector<QUrl> opened;

private:
    LinkOpener previous_;
};

TEST(AboutDialog, LooksAsDescribed) {
    TbvAboutForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.objectName(), "bvAboutForm");
    EXPECT_EQ(form.windowTitle(), "Hakkında");
    // A client area of 131 x 91 inside an inner border of 4 pixels.
    EXPECT_EQ(form.size(), QSize(139, 99));
    EXPECT_EQ(form.ClientArea->geometry(), QRect(4, 4, 131, 91));
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{form.L10, form.L01, form.B01})
        EXPECT_EQ(control->parentWidget(), form.ClientArea);
    EXPECT_EQ(form.minimumSize(), form.maximumSize()); // a fixed frame
    EXPECT_FALSE(form.windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 11);

    EXPECT_EQ(form.L10->geometry(), QRect(0, 0, 131, 39));
    EXPECT_EQ(form.L10->alignment(), Qt::AlignCenter);
    const QStringList lines = form.L10->text().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Belvo s1.1");

    EXPECT_EQ(form.L01->geometry(), QRect(13, 42, 106, 13));
    EXPECT_EQ(form.L01->text(), "belvo.example.org");
    EXPECT_EQ(form.L01->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(form.L01->cursor().shape(), Qt::PointingHandCursor);

    EXPECT_EQ(form.B01->geometry(), QRect(33, 62, 65, 25));
    EXPECT_EQ(form.B01->text(), "&Tamam");
    EXPECT_TRUE(form.B01->autoRaise());
    EXPECT_EQ(form.B01->focusPolicy(), Qt::NoFocus);

    // Every text fits its label with the fonts at hand.
    for (const QLabel* label : {form.L10, form.L01}) {
        const QFontMetrics metrics(label->font());
        for (const QString& line : label->text().split('\n'))
            EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << line.toStdString();
        EXPECT_LE(metrics.height() * label->text().count('\n') + metrics.height(),
                  label->height() + 3);
    }
}

TEST(AboutDialog, NothingTouchesTheFrame) {
    TbvAboutForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shown = form.grab().toImage();
    const QRect inside = shown.rect().adjusted(4, 4, -4, -4);
    const QRgb background = shown.pixel(0, 0);
    int marked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!inside.contains(x, y) && shown.pixel(x, y) != background)
                ++marked;
        }
    }
    EXPECT_EQ(marked, 0);
}

TEST(AboutDialog, LinkOpensTheAddressAndTheDialogStays) {
    LinkOpenerSpy spy;
    TbvAboutForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.L01, Qt::LeftButton, {}, QPoint(50, 6));
    ASSERT_EQ(spy.opened.size(), 1u);
    EXPECT_EQ(spy.opened[0], QUrl("https://belvo.example.org"));
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.L01, Qt::RightButton, {}, QPoint(50, 6));
    EXPECT_EQ(spy.opened.size(), 1u);
}

TEST(AboutDialog, ShownModallyCentredAndReleased) {
    QWidget mainWindow;
    auto* button = new QPushButton("x", &mainWindow);
    int mainWindowClicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&mainWindowClicks] { ++mainWindowClicks; });
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    // Through the window system, as a real click comes, so modality applies.
    const auto clickButton = [&] {
        QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&mainWindow, button->rect().center()));
    };
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TbvAboutForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 2);
        clickButton(); // the main window does not react
        EXPECT_EQ(mainWindowClicks, 0);
        checked = true;
        QTest::mouseClick(form->B01, Qt::LeftButton);
    });
    ShowAboutDialog(&mainWindow);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(mainWindow.findChildren<TbvAboutForm*>().isEmpty());
    clickButton();
    EXPECT_EQ(mainWindowClicks, 1);

    // A new dialog for every showing; the window's close button ends it as well.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TbvAboutForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->close();
    });
    ShowAboutDialog(&mainWindow);
    EXPECT_TRUE(mainWindow.findChildren<TbvAboutForm*>().isEmpty());
}

TEST(AboutDialog, TamamClosesWithResultOk) {
    TbvAboutForm form;
    QTimer::singleShot(0, [&form] { QTest::mouseClick(form.B01, Qt::LeftButton); });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
}

} // namespace
