#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace cli {

namespace {
void install(QCoreApplication &application, const QLocale &locale, const QString &name, const QString &directory)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(locale, name, QStringLiteral("_"), directory) && QCoreApplication::installTranslator(translator))
        return;
    delete translator;
}
} // namespace

void installTranslations(QCoreApplication &application, const QLocale &locale, const QString &directory)
{
    // English is the source language: no catalogue of Qt's may replace a text the program shows
    // in English, so English locales load none.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return;
    install(application, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(application, locale, QStringLiteral("quorlin"), directory);
}

} // namespace cli
