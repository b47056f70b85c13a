#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTest>

#include <functional>

// The children of this test process that run a given program, read through /proc.
inline QList<qint64> childrenRunning(const QString &program)
{
    QList<qint64> pids;
    const QString canonical = QFileInfo(program).canonicalFilePath();
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = status.readAll();
        const qsizetype at = text.indexOf("\nPPid:");
        if (at < 0 || text.mid(at + 6, text.indexOf('\n', at + 1) - at - 6).trimmed().toLongLong() != self)
            continue;
        if (text.contains("\nState:\tZ"))
            continue;
        // argv[0], not /proc/<pid>/exe: a child that is not dumpable hides its exe link from
        // other users, its command line it does not.
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray argv0 = commandLine.readAll().split('\0').value(0);
        if (!argv0.isEmpty() && QFileInfo(QFile::decodeName(argv0)).canonicalFilePath() == canonical)
            pids.append(pid);
    }
    return pids;
}

// Waits (processing events) until the condition holds, at most timeoutMs.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

inline QByteArray readProcFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
