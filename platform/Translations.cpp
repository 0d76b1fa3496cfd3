#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <cstring>

namespace {

// Texts the dialogs and error box show that Qt's Russian catalogue leaves in English (it keeps
// the Latin "OK"; the folder type moved to a context it has not caught up with).
class MissingTexts : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        struct Text {
            const char *context, *source, *russian;
        };
        static const Text texts[] = {
            {"QPlatformTheme", "OK", "ОК"},
            {"QAbstractFileIconProvider", "Folder", "Папка"},
            {"QAbstractFileIconProvider", "Drive", "Диск"},
        };
        if (!context || !sourceText)
            return QString();
        for (const Text &t : texts)
            if (std::strcmp(context, t.context) == 0 && std::strcmp(sourceText, t.source) == 0)
                return QString::fromUtf8(t.russian);
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

std::vector<std::unique_ptr<QTranslator>> installRussianTranslations()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    std::vector<std::unique_ptr<QTranslator>> installed;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        installed.push_back(std::move(qt));
    }
    // Installed last, so asked first: it overrides the catalogue's Latin "OK".
    auto missing = std::make_unique<MissingTexts>();
    QCoreApplication::installTranslator(missing.get());
    installed.push_back(std::move(missing));
    return installed;
}
