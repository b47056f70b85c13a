/*
 * Checks reading and writing of .udl files, the UTF-16 text files in which Windows keeps an OLE DB
 * connection string. The reading tests take prepared files and expect either the exact string or
 * an error that names the file and the reason. The writing tests work in temporary folders, read
 * the result back, and look at what is left on disk: bytes, permissions and stray files.
 * encodeDataLinkFile() and decodeDataLinkFile() do the same work in memory, where a test needs the
 * bytes themselves.
 */
#include "DataLinkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace datalinks;

// The tests share no state. Each one that needs a folder makes its own QTemporaryDir, which is
// deleted with its contents when the function ends, so their order does not matter.
class TestDataLinkFile : public QObject
{
    Q_OBJECT

private slots:
    void readsWindowsFiles_data();
    void readsWindowsFiles();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void refusesOversizedFile();
    void refusesMissingFile();

    void writesWindowsBytes();
    void writeThenReadKeepsString_data();
    void writeThenReadKeepsString();
    void keepsExistingFileUnlessTold();
    void leavesNoTemporaryFiles();
    void reportsUnwritableFolder();
};

static QString fixture(const char *name)
{
    // The macro must be defined by the build as a string literal, because the compiler joins it
    // with the "/" that follows.
    return QStringLiteral(QUORLIN_DATALINKS_TEST_DATA "/") + QLatin1String(name);
}

void TestDataLinkFile::readsWindowsFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("initString");

    // The inner quotes belong to the string and must come back unchanged.
    QTest::newRow("as Windows writes it")
        << fixture("windows.udl")
        << "Provider=MSDASQL.1;Persist Security Info=False;Data Source=Sales Db;Extended Properties=\"DSN=Sales Db;UID=admin\"";
    QTest::newRow("blanks and empty lines around the string trimmed")
        << fixture("blank-around-string.udl") << "Provider=SQLOLEDB.1;Data Source=db1";
    // Files edited on Linux end their lines with a bare LF; an editor may also leave both kinds.
    QTest::newRow("bare LF line ends")
        << fixture("linux.udl")
        << "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=\"DRIVER={SQLite3};Database=/srv/db/sales.db\"";
    // Both orders are tried, because a reader that judged the whole file by its first line end
    // could pass one and fail the other.
    QTest::newRow("LF, then CRLF") << fixture("mixed-line-ends.udl") << "Provider=SQLOLEDB.1;Data Source=db2";
    QTest::newRow("CRLF, then LF") << fixture("mixed-crlf-first.udl") << "Provider=SQLOLEDB.1;Data Source=db3";
}

void TestDataLinkFile::readsWindowsFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, initString);
    const DataLinkReadResult r = readDataLinkFile(file);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.initString, initString);
    QVERIFY(r.error.isEmpty());
}

void TestDataLinkFile::refusesBadFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no byte-order mark") << fixture("no-bom.udl") << "byte-order mark";
    QTest::newRow("UTF-8 file") << fixture("utf8.udl") << "byte-order mark";
    // UTF-16 is made of two-byte units, so an odd count cannot be a whole text.
    QTest::newRow("odd byte count") << fixture("odd-bytes.udl") << "odd number of bytes";
    QTest::newRow("missing header") << fixture("missing-header.udl") << "[oledb]";
    QTest::newRow("truncated in the comment line") << fixture("truncated.udl") << "cut short";
    QTest::newRow("empty file") << fixture("empty.udl") << "empty";
}

void TestDataLinkFile::refusesBadFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const DataLinkReadResult r = readDataLinkFile(file);
    QVERIFY(!r.ok);
    // On failure no part of the string may reach the caller, not even what was read before the
    // fault.
    QVERIFY(r.initString.isEmpty());
    QVERIFY2(r.error.contains(file), qPrintable(r.error));
    QVERIFY2(r.error.contains(reason), qPrintable(r.error));
}

void TestDataLinkFile::refusesOversizedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.udl"));
    // A valid file whose string alone passes the limit.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each x takes two bytes, so half the limit in characters fills the limit, and the byte-order
    // mark and header go past it. With a limit of 1000 bytes, 500 characters would already take
    // 1000.
    file.write(encodeDataLinkFile(QString(int(maxDataLinkFileSize / 2), u'x')));
    // Closing writes out the buffer; before that, the size check and the read could see a shorter
    // file.
    file.close();
    QVERIFY(QFileInfo(path).size() > maxDataLinkFileSize);

    const DataLinkReadResult r = readDataLinkFile(path);
    QVERIFY(!r.ok);
    QVERIFY(r.initString.isEmpty());
    QVERIFY2(r.error.contains(path) && r.error.contains(QLatin1String("1 MB")), qPrintable(r.error));

    // Just under the limit still reads.
    const QByteArray bytes = encodeDataLinkFile(QString(int(maxDataLinkFileSize / 2 - 100), u'x'));
    // Taking off 100 characters frees 200 bytes for the mark and the header. This half stays in
    // memory, and path is passed only as a name: the file there still holds the oversized text.
    QVERIFY(bytes.size() <= maxDataLinkFileSize);
    QVERIFY(decodeDataLinkFile(bytes, path).ok);
}

void TestDataLinkFile::refusesMissingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nothing.udl"));
    const DataLinkReadResult r = readDataLinkFile(path);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(path), qPrintable(r.error));
}

void TestDataLinkFile::writesWindowsBytes()
{
    QFile windows(fixture("windows.udl"));
    QVERIFY(windows.open(QIODevice::ReadOnly));
    const QByteArray expected = windows.readAll();
    // Decodes the bytes already read, so that the string and the expected bytes come from the same
    // data.
    const DataLinkReadResult r = decodeDataLinkFile(expected, windows.fileName());
    QVERIFY(r.ok);
    // Writing what was read gives the file back byte for byte.
    QCOMPARE(encodeDataLinkFile(r.initString), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.udl"));
    QVERIFY(writeDataLinkFile(path, r.initString).ok());
    // The file is compared as well as the encoder's result, since writing is a step of its own.
    // Neither file is opened with QIODevice::Text, which would turn CRLF into LF on reading and
    // hide a difference.
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), expected);
}

void TestDataLinkFile::writeThenReadKeepsString_data()
{
    QTest::addColumn<QString>("initString");
    // An empty string is a valid content and must not be taken for a damaged file.
    QTest::newRow("empty") << "";
    // Inside a braced ODBC value "}}" stands for one '}'. The file functions must pass it through
    // as it is and not undo the doubling.
    QTest::newRow("odbc with braces") << "DRIVER={PostgreSQL Unicode};Password={a;b}}c}";
    // U+1F511 does not fit in 16 bits: UTF-16 stores it as the pair D83D DD11, four bytes instead
    // of two.
    QTest::newRow("non-Latin and astral") << "Database=Dätenbank;PWD=パス\U0001F511";
}

void TestDataLinkFile::writeThenReadKeepsString()
{
    QFETCH(QString, initString);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.udl"));
    QVERIFY(writeDataLinkFile(path, initString).ok());
    const DataLinkReadResult r = readDataLinkFile(path);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.initString, initString);
    // The string may hold a password: a new file is readable by its owner only.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

void TestDataLinkFile::keepsExistingFileUnlessTold()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.udl"));
    QVERIFY(writeDataLinkFile(path, QStringLiteral("A=1")).ok());

    const DataLinkWriteResult kept = writeDataLinkFile(path, QStringLiteral("A=2"), ExistingFile::Keep);
    QCOMPARE(kept.status, DataLinkWriteResult::Status::AlreadyExists);
    QVERIFY2(kept.error.contains(path), qPrintable(kept.error));
    // The refusal must leave the old content, not just report an error.
    QCOMPARE(readDataLinkFile(path).initString, QStringLiteral("A=1"));

    // A new file is not readable by the group, as writeThenReadKeepsString() checks. Adding that
    // right here means that finding it after the replacement shows it was carried over.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const DataLinkWriteResult replaced = writeDataLinkFile(path, QStringLiteral("A=3"), ExistingFile::Replace);
    QVERIFY2(replaced.ok(), qPrintable(replaced.error));
    QCOMPARE(readDataLinkFile(path).initString, QStringLiteral("A=3"));
    // A replaced file keeps the permissions it had.
    QVERIFY(QFileInfo(path).permissions() & QFile::ReadGroup);
}

void TestDataLinkFile::leavesNoTemporaryFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.udl"));
    QVERIFY(writeDataLinkFile(path, QStringLiteral("A=1")).ok());
    // Without a third argument an existing file is refused, so the three calls go through
    // creation, refusal and replacement in turn.
    QVERIFY(!writeDataLinkFile(path, QStringLiteral("A=2")).ok());
    QVERIFY(writeDataLinkFile(path, QStringLiteral("A=3"), ExistingFile::Replace).ok());
    // QDir::Hidden is needed to see leftovers whose names begin with a dot.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(entries, QStringList{QStringLiteral("a.udl")});
}

void TestDataLinkFile::reportsUnwritableFolder()
{
    QTemporaryDir dir;
    // None of the three folders exists, and the write must fail instead of creating them.
    const QString path = dir.filePath(QStringLiteral("no/such/folder/a.udl"));
    const DataLinkWriteResult r = writeDataLinkFile(path, QStringLiteral("A=1"));
    QCOMPARE(r.status, DataLinkWriteResult::Status::Failed);
    QVERIFY2(r.error.contains(path), qPrintable(r.error));
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestDataLinkFile)
#include "tst_datalinkfile.moc"
