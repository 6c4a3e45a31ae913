#include "main_window/look.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
QFont PixelFont(const QStringList& families, QFont::StyleHint hint, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    return font;
}
} // namespace

QFont SansFont() {
    for (const QString& classic :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}) {
        if (QFontDatabase::hasFamily(classic))
            return PixelFont({classic}, QFont::SansSerif, 11);
    }
    // Arial and its look-alikes run about a tenth wider than the classic font at the same
    // height; narrowed, the captions fit their controls as laid out.
    QFont font = PixelFont({"Arial", "Liberation Sans", "DejaVu Sans"}, QFont::SansSerif, 11);
    font.setStretch(90);
    return font;
}
