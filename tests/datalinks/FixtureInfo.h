#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

// The details a server fixture script wrote (key=value lines): ports, users, passwords, files.
// Empty when the file cannot be read, i.e. the fixture did not start.
inline QMap<QString, QString> readFixtureInfo(const QString &path)
{
    QMap<QString, QString> info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return info;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            info.insert(QString::fromUtf8(line.first(eq)), QString::fromUtf8(line.sliced(eq + 1)));
    }
    return info;
}
