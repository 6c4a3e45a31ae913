#include "app/turkish_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstring>

namespace {

// QScintilla comes with no Turkish translation: its editor menu in the words Windows uses.
class QScintillaTurkish : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (std::strcmp(context, "QsciScintilla") != 0)
            return {};
        for (const auto& [english, turkish] : Words) {
            if (std::strcmp(sourceText, english) == 0)
                return QString::fromUtf8(turkish);
        }
        return {};
    }

private:
    static constexpr std::pair<const char*, const char*> Words[] = {
        {"&Undo", "&Geri Al"},        {"&Redo", "&Yinele"},    {"Cu&t", "Ke&s"},
        {"&Copy", "&Kopyala"},        {"&Paste", "Ya&pıştır"}, {"Delete", "Sil"},
        {"Select All", "Tümünü Seç"},
    };
};

} // namespace

void InstallTurkishTexts(QCoreApplication& app) {
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(new QScintillaTurkish(&app));
}
