#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace cli {

// Where the program's own catalogues are: compiled into the program.
inline constexpr auto translationsResource = ":/i18n";

// Installs the catalogues for the locale's languages on the application, which owns them: Qt's
// own (qtbase_<lang>.qm from Qt's translations folder, for the file dialog and the message
// boxes' buttons) and the program's (quorlin_<lang>.qm from directory). A language without a
// catalogue keeps the English texts, so the C locale and English ones install nothing of ours.
void installTranslations(QCoreApplication &application, const QLocale &locale = QLocale(),
                         const QString &directory = QString::fromLatin1(translationsResource));

} // namespace cli
