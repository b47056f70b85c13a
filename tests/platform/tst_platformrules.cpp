// The platform's pure rules: error texts, the handler's message and title, rounding and paths.
#include "ApplicationHandler.h"
#include "CommonFiles.h"
#include "DataLinkInterfaces.h"
#include "Exceptions.h"
#include "FormScaling.h"
#include "PathRules.h"
#include "XdgDataDirs.h"

#include <QTest>

class TestPlatformRules : public QObject
{
    Q_OBJECT

private slots:
    void oleMessageTrimming_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("line end and full stop") << "Access is denied.\r\n" << "Access is denied";
        QTest::newRow("several full stops and blanks") << "Wait... . \t" << "Wait";
        QTest::newRow("control characters") << QString("Text\x01\x1f ") << "Text";
        QTest::newRow("inner full stops kept") << "a.b c" << "a.b c";
        QTest::newRow("only dots") << "..." << "";
        QTest::newRow("character above blank kept") << "ends with !" << "ends with !";
    }
    void oleMessageTrimming()
    {
        QFETCH(QString, text);
        QTEST(trimOleMessage(text), "expected");
    }

    void oleSysErrorMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("class not registered") << int(REGDB_E_CLASSNOTREG) << "Class not registered";
        QTest::newRow("trailing full stop removed") << int(E_ACCESSDENIED) << "Access is denied";
        QTest::newRow("unknown code, upper-case hex") << int(hresult(0x8badf00d)) << "OLE error 8BADF00D";
        QTest::newRow("small unknown code padded") << 0x2a << "OLE error 0000002A";
    }
    void oleSysErrorMessages()
    {
        QFETCH(int, code);
        QTEST(EOleSysError(code).message(), "expected");
        QCOMPARE(EOleSysError(code).errorCode(), code);
    }

    void exceptionMessages()
    {
        QCOMPARE(EIntfCastError().message(), "Interface not supported");
        QCOMPARE(EOutOfResources().message(), "Unable to insert a line");
        QCOMPARE(EOleException("Provider refused. \r\n", E_FAIL).message(), "Provider refused");
        // Without a description the message is made from the code.
        QCOMPARE(EOleException(QString(), E_FAIL).message(), "Unspecified error");
        QCOMPARE(QString::fromUtf8(Exception("naïve").what()), "naïve");
    }

    void handlerAppendsFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letter") << "Disk full" << "Disk full.";
        QTest::newRow("already a full stop") << "Done." << "Done.";
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("question mark is above '.'") << "Why?" << "Why?.";
        QTest::newRow("digit is above '.'") << "Error 5" << "Error 5.";
        QTest::newRow("closing parenthesis is below '.'") << "(x)" << "(x)";
        QTest::newRow("blank is below '.'") << "x " << "x ";
        QTest::newRow("slash is above '.'") << "a/" << "a/.";
    }
    void handlerAppendsFullStop()
    {
        QFETCH(QString, message);
        QTEST(messageForDisplay(message), "expected");
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/usr/bin/quorlin" << "quorlin";
        QTest::newRow("first kept, rest lowered") << "/opt/Q/QUORLIN" << "Quorlin";
        QTest::newRow("cut at first full stop") << "/x/My.Tool.bin" << "My";
        QTest::newRow("dot in the directory ignored") << "/a.b/Tool" << "Tool";
        QTest::newRow("leading dot gives empty") << "/x/.hidden" << "";
        QTest::newRow("at most 255") << "/x/" + QString(300, u'A') << "A" + QString(254, u'a');
    }
    void applicationTitle()
    {
        QFETCH(QString, path);
        QTEST(applicationTitleFromPath(path), "expected");
    }

    void guardedHandsEveryExceptionToTheHandler()
    {
        struct Recorder : ErrorReporter
        {
            QStringList seen;
            void showError(const QString &title, const QString &text) override { seen << title + "|" + text; }
        } recorder;
        setErrorReporter(&recorder);
        guarded([] { throw EOutOfResources(); });
        guarded([] { throw std::runtime_error("plain"); });
        guarded([] { throw 42; });
        guarded([] {});
        setErrorReporter(nullptr);
        const QString title = ::applicationTitle();
        QCOMPARE(recorder.seen, QStringList({title + "|Unable to insert a line.", title + "|plain.",
                                             title + "|Unknown exception."}));
    }

    void mulDivRoundsHalvesAwayFromZero_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 26 << 15 << 13 << 30;
        QTest::newRow("half up") << 5 << 1 << 2 << 3;
        QTest::newRow("negative half away") << -5 << 1 << 2 << -3;
        QTest::newRow("below half") << 7 << 1 << 4 << 2;
        QTest::newRow("above half") << 10 << 1 << 4 << 3;
        QTest::newRow("odd denominator") << 2 << 1 << 3 << 1;
        QTest::newRow("13 at 96 from 120") << 13 << 96 << 120 << 10;
        QTest::newRow("negative font height") << -13 << 96 << 120 << -10;
    }
    void mulDivRoundsHalvesAwayFromZero()
    {
        QFETCH(int, value);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QTEST(mulDivRound(value, numerator, denominator), "expected");
    }

    void scaleEdgesScalesEdgesNotSizes()
    {
        // 15/13: left 214 -> 246.92 -> 247; right 289 -> 333.46 -> 333; width follows the edges.
        QCOMPARE(scaleEdges(QRect(214, 151, 75, 25), 15, 13), QRect(247, 174, 86, 29));
        // Two controls that touch still touch after scaling.
        const QRect a = scaleEdges(QRect(0, 0, 7, 7), 3, 2);
        const QRect b = scaleEdges(QRect(7, 0, 7, 7), 3, 2);
        QCOMPARE(a.x() + a.width(), b.x());
    }

    void pathRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("separators");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("bare");
        QTest::newRow("posix full path") << "/a/b/x.udl" << "/" << "/a/b/" << "x.udl";
        QTest::newRow("posix bare") << "x.udl" << "/" << "" << "x.udl";
        QTest::newRow("posix trailing separator") << "/a/" << "/" << "/a/" << "";
        QTest::newRow("posix backslash is a character") << "a\\b" << "/" << "" << "a\\b";
        QTest::newRow("windows backslash") << "C:\\links\\x.udl" << "\\:" << "C:\\links\\" << "x.udl";
        QTest::newRow("windows drive colon") << "C:b.udl" << "\\:" << "C:" << "b.udl";
        QTest::newRow("empty") << "" << "/" << "" << "";
    }
    void pathRules()
    {
        QFETCH(QString, path);
        QFETCH(QString, separators);
        QTEST(directoryPart(path, separators), "directory");
        QTEST(bareName(path, separators), "bare");
    }

    void commonFilesDirectory_data() { addXdgDataDirsRows(); }
    void commonFilesDirectory()
    {
        QFETCH(QByteArray, xdgDataDirs);
        QString actual;
        {
            const ScopedXdgDataDirs dirs(xdgDataDirs);
            actual = ::commonFilesDirectory();
        }
        QTEST(actual, "commonFiles");
    }

    void classRegistry()
    {
        UnknownPtr instance;
        QCOMPARE(CoCreateInstance(CLSID_DataLinks, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &instance),
                 REGDB_E_CLASSNOTREG);
        registerClass(CLSID_DataLinks, [](UnknownPtr *out) {
            *out = std::make_shared<IUnknown>();
            return S_OK;
        });
        QCOMPARE(CoCreateInstance(CLSID_DataLinks, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &instance), S_OK);
        QVERIFY(instance);
        registerClass(CLSID_DataLinks, {});
        QCOMPARE(CoCreateInstance(CLSID_DataLinks, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &instance),
                 REGDB_E_CLASSNOTREG);
        QVERIFY(!instance);
    }
};

QTEST_GUILESS_MAIN(TestPlatformRules)
#include "tst_platformrules.moc"
