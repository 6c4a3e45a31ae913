// On a denser screen the window looks as it does at 96 dpi, only larger: stretched as a whole
// by the density the X server announces (Xft.dpi) and by the user's own QT_SCALE_FACTOR, its
// fonts, its boxes, the editor's scroll bars and lines, its menu, the About dialog and the
// message boxes alike. Run at 96 dpi with the other window tests, and on servers of their own
// that announce 144 and 192 dpi.
#include "main_form_fixture.h"

#include "about/bv_about.h"
#include "main_window/number_list/number_list_memo.h"
#include "test_display.h"
#include "widgets/number_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>

#include <X11/Xresource.h>
#include <X11/keysym.h>

#include <cstdlib>

namespace {

// The stretch the user asked for: the X server's Xft.dpi over 96, times QT_SCALE_FACTOR.
double AskedScale() {
    TestDisplay display;
    double dpi = 96;
    if (const char* resources = XResourceManagerString(display.Get())) {
        XrmInitialize();
        const XrmDatabase database = XrmGetStringDatabase(resources);
        char* type = nullptr;
        XrmValue value{};
        if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value))
            dpi = std::atof(value.addr);
        XrmDestroyDatabase(database);
    }
    bool given = false;
    const double userFactor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    return dpi / 96 * (given ? userFactor : 1);
}

// What 96 dpi shows of the editor, 50 pixels high: two whole lines of its 13-pixel font
// above the style's 14-pixel horizontal scroll bar, beside the vertical one.
constexpr long EditorLinesAt96Dpi = 2;
constexpr int ScrollBarAt96Dpi = 14;

class DisplayDensityTest : public MainFormTest {
public:
    void SetUp() override {
        MainFormTest::SetUp();
        scale = AskedScale();
    }
    // A font's height as the screen shows it, in the pixels of a 96-dpi screen.
    double HeightAt96Dpi(const QWidget* widget) const {
        return widget->fontInfo().pixelSize() * widget->devicePixelRatioF() / scale;
    }
    double scale = 1;
};

TEST_F(DisplayDensityTest, TheWindowIsStretchedWholeFoldedAndUnfolded) {
    EXPECT_DOUBLE_EQ(form->devicePixelRatioF(), scale);
    EXPECT_EQ(form->size(), QSize(139, 97));
    form->actExpandExecute();
    EXPECT_EQ(form->size(), QSize(139, 202));
}

TEST_F(DisplayDensityTest, EveryFontShowsAtItsHeightAt96DpiStretchedWithTheWindow) {
    TbvAboutForm about(form.get());
    // Qt's own windows (message boxes, file dialogs) take the application font.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Belvo"), QStringLiteral("Hata"),
                    QMessageBox::Ok, form.get());
    // A font is given in pixels, or in points: 4/3 as many pixels at 96 dpi.
    const auto givenAt96Dpi = [](const QFont& font) {
        return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
    };
    const std::pair<const char*, const QWidget*> widgets[] = {
        {"Label1", Find("Label1")},
        {"BTNKayit", Find("BTNKayit")},
        {"SpinEdit1", Find("SpinEdit1")},
        {"edPattern", Find("edPattern")},
        {"PopupMenu", Find("PopupMenu")},
        {"bvAboutForm", &about},
        {"message box", &box},
    };
    for (const auto& [name, widget] : widgets) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(HeightAt96Dpi(widget), givenAt96Dpi(widget->font()), 0.5);
    }
    // The editor takes its font in points, worked out from the 13 pixels it is given.
    EXPECT_NEAR(HeightAt96Dpi(Find("Memo")), 13, 0.5);
}

TEST_F(DisplayDensityTest, TheEditorShowsAsManyLinesAsAt96DpiBesideItsScrollBars) {
    form->actExpandExecute();
    auto* memo = Find<NumberListMemo>("Memo");
    Find<QLineEdit>("edPattern")->setFocus();
    Find<NumberBox>("spStop")->setText(QStringLiteral("40"));
    input.KeyClick(XK_Return, Qt::ControlModifier);
    ASSERT_TRUE(input.Settle());
    ASSERT_EQ(memo->lines(), 40);
    // The editor shows its scroll bars once it has laid the new text out.
    ASSERT_TRUE(QTest::qWaitFor([memo] { return memo->verticalScrollBar()->isVisible(); }));
    ASSERT_TRUE(memo->horizontalScrollBar()->isVisible());

    EXPECT_EQ(memo->SendScintilla(QsciScintilla::SCI_LINESONSCREEN), EditorLinesAt96Dpi);
    EXPECT_EQ(memo->horizontalScrollBar()->height(), ScrollBarAt96Dpi);
    EXPECT_EQ(memo->verticalScrollBar()->width(), ScrollBarAt96Dpi);
}

} // namespace
