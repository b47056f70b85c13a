#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// Sets XDG_DATA_DIRS for a scope (a null value unsets it) and puts back what was there.
class ScopedXdgDataDirs
{
public:
    explicit ScopedXdgDataDirs(const QByteArray &value)
        : m_saved(qgetenv("XDG_DATA_DIRS"))
        , m_wasSet(qEnvironmentVariableIsSet("XDG_DATA_DIRS"))
    {
        set(value);
    }
    ~ScopedXdgDataDirs() { set(m_wasSet ? m_saved : QByteArray()); }
    ScopedXdgDataDirs(const ScopedXdgDataDirs &) = delete;
    ScopedXdgDataDirs &operator=(const ScopedXdgDataDirs &) = delete;

private:
    static void set(const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv("XDG_DATA_DIRS");
        else
            qputenv("XDG_DATA_DIRS", value);
    }

    QByteArray m_saved;
    bool m_wasSet;
};

// The common-files folder that XDG_DATA_DIRS gives, for every suite that reads a folder below
// it: column "xdgDataDirs" (null: unset) and "commonFiles" (empty: it cannot be read).
inline void addXdgDataDirsRows()
{
    QTest::addColumn<QByteArray>("xdgDataDirs");
    QTest::addColumn<QString>("commonFiles");
    QTest::newRow("unset") << QByteArray() << "/usr/local/share";
    QTest::newRow("empty") << QByteArray("") << "/usr/local/share";
    QTest::newRow("first entry") << QByteArray("/opt/share:/usr/share") << "/opt/share";
    QTest::newRow("trailing slash kept") << QByteArray("/opt/share/:/x") << "/opt/share/";
    QTest::newRow("relative is unreadable") << QByteArray("share:/usr/share") << "";
    QTest::newRow("empty first entry is unreadable") << QByteArray(":/usr/share") << "";
    QTest::newRow("longer than the buffer") << "/" + QByteArray(260, 'a') << "";
    QTest::newRow("just fits the buffer") << "/" + QByteArray(259, 'a') << "/" + QString(259, u'a');
}
