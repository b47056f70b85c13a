#pragma once

#include <QString>
#include <QStringView>

// A path splits at its last separator: the directory part keeps that separator, the bare name
// is what follows. The separator set is a parameter so that the Windows set stays testable.
inline constexpr QStringView posixSeparators = u"/";
inline constexpr QStringView windowsSeparators = u"\\:";

QString directoryPart(const QString &path, QStringView separators = posixSeparators);
QString bareName(const QString &path, QStringView separators = posixSeparators);
// The separator the program appends when it joins a directory and a name.
inline constexpr QChar pathSeparator = u'/';
