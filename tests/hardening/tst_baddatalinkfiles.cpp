// Bad data-link files, read the way the program reads them: a "File Name=" string handed to the
// data-link service (which presets the property sheet from the file). Every case ends in a
// sentence that names the file and the fault, at once, and leaves the file as it was.

#include "ConnectionString.h"
#include "DataLinkFile.h"
#include "SheetRules.h"
#include "Unprivileged.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace datalinks;

namespace {

const QByteArray goodBytes = encodeDataLinkFile(QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DSN=x\""));

QByteArray utf16le(const QString &text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What is there at the path, to show afterwards that reading changed nothing.
QByteArray fingerprint(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "absent";
    QByteArray print = QByteArray::number(info.st_mode) + ':' + QByteArray::number(qint64(info.st_size)) + ':'
        + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec));
    if (S_ISREG(info.st_mode) && info.st_size <= 1024 * 1024) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            print += ':' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
    return print;
}

} // namespace

class TestBadDataLinkFiles : public QObject
{
    Q_OBJECT

private slots:
    void refusedWithReasonAndKept_data();
    void refusedWithReasonAndKept();
};

void TestBadDataLinkFiles::refusedWithReasonAndKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("truncated in the header") << "truncated" << "does not start with the line [oledb]";
    QTest::newRow("truncated after the header") << "header only" << "cut short";
    QTest::newRow("odd length") << "odd" << "odd number of bytes";
    QTest::newRow("no byte-order mark") << "no bom" << "byte-order mark";
    QTest::newRow("wrong header") << "wrong header" << "does not start with the line [oledb]";
    QTest::newRow("100 MB") << "100 MB" << "larger than 1 MB";
    QTest::newRow("unreadable") << "unreadable" << "cannot be opened";
    QTest::newRow("a directory named x.udl") << "directory" << "x.udl";
    QTest::newRow("symlink loop") << "loop" << "cannot be opened";
    QTest::newRow("named pipe with no writer") << "fifo" << "x.udl";
    QTest::newRow("missing") << "missing" << "cannot be opened";
}

void TestBadDataLinkFiles::refusedWithReasonAndKept()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("x.udl");
    if (kind == "truncated")
        QVERIFY(writeBytes(path, goodBytes.left(8)));
    else if (kind == "header only")
        QVERIFY(writeBytes(path, "\xFF\xFE" + utf16le("[oledb]\r\n")));
    else if (kind == "odd")
        QVERIFY(writeBytes(path, goodBytes + 'x'));
    else if (kind == "no bom")
        QVERIFY(writeBytes(path, goodBytes.mid(2)));
    else if (kind == "wrong header")
        QVERIFY(writeBytes(path, "\xFF\xFE" + utf16le("[odbc]\r\n; comment\r\nDSN=x\r\n")));
    else if (kind == "100 MB") {
        // Sparse: the size is what counts, and it is refused before anything is read.
        QVERIFY(writeBytes(path, goodBytes));
        QVERIFY(QFile::resize(path, 100 * 1024 * 1024));
    } else if (kind == "unreadable") {
        QVERIFY(writeBytes(path, goodBytes));
        QVERIFY(QFile::setPermissions(path, {}));
    } else if (kind == "directory")
        QVERIFY(QDir(dir.path()).mkdir("x.udl"));
    else if (kind == "loop")
        QVERIFY(QFile::link(path, path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    const QByteArray before = fingerprint(path);
    {
        const WithoutFileCapabilities unprivileged;
        QVERIFY(unprivileged.ok());
        QElapsedTimer clock;
        clock.start();

        const ParseResult parsed = resolveDataLinkFileReference(QString("File Name=" + path));
        QVERIFY(!parsed.ok);
        QVERIFY2(parsed.error.contains(path) && parsed.error.contains(reason), qPrintable(parsed.error));
        // The property sheet shows the same sentence above its tabs.
        const SheetPreset preset = presetFromString(QString("File Name=" + path), nullptr);
        QVERIFY(!preset.ok);
        QCOMPARE(preset.note, parsed.error);
        // No waiting on anything: a pipe, a device or a loop answers at once.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }
    QCOMPARE(fingerprint(path), before);
}

QTEST_GUILESS_MAIN(TestBadDataLinkFiles)
#include "tst_baddatalinkfiles.moc"
