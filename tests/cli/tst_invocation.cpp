/*
 * Checks how a command line becomes an Invocation: the mode chosen, the text that goes with it,
 * and the error when it cannot be read. Most tests pass string lists to parseInvocation and
 * compare the one field that matters for the resulting mode. The step before that, turning raw
 * argv bytes into strings, is tested on its own through decodeProgramArguments, so the parser's
 * tables can assume text that is already decoded.
 */
#include "Invocation.h"
#include "ProgramArguments.h"

#include <QTest>

using cli::Invocation;
using Mode = Invocation::Mode;

// Lets the test table store and fetch Mode values. It has to stand at global scope, ahead of the
// first use of the type in a column.
Q_DECLARE_METATYPE(Invocation::Mode)

class TestInvocation : public QObject
{
    Q_OBJECT

private slots:
    // What the program chooses to do for each command line: a display only for the main window,
    // the editor and the sheet; Qt's own options are passed over wherever they stand.
    void choosesTheMode_data()
    {
        // The last two columns are compared only where the mode uses them: subject for a file, a
        // string or a command, commandArguments for a command alone.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("subject"); // the file, the initial string, or the command
        QTest::addColumn<QStringList>("commandArguments");

        const QStringList none;
        QTest::newRow("nothing: the main window") << none << Mode::MainWindow << QString() << none;
        // "-platform" and "-qwindowgeometry" each take the next argument and "-reverse" takes
        // none. Getting that wrong would turn "offscreen" or "600x300+10+10" into a file name.
        QTest::newRow("Qt's options alone: still the main window")
            << QStringList{"-platform", "offscreen", "-reverse", "-qwindowgeometry", "600x300+10+10"}
            << Mode::MainWindow << QString() << none;
        QTest::newRow("Qt's options with two dashes")
            << QStringList{"--platform", "xcb", "--style", "Fusion"} << Mode::MainWindow << QString() << none;
        // The value is attached with '=', so the option must not swallow the next argument as
        // well; otherwise "pubs.udl" would be lost.
        QTest::newRow("Qt's option with an attached value, then a file")
            << QStringList{"-style=fusion", "pubs.udl"} << Mode::OpenFile << "pubs.udl" << none;
        QTest::newRow("a file") << QStringList{"/tmp/a b.udl"} << Mode::OpenFile << "/tmp/a b.udl" << none;
        // Commands are matched by their exact name, so the "./" is enough to make this a file.
        QTest::newRow("a file named like a command, given as a path")
            << QStringList{"./test"} << Mode::OpenFile << "./test" << none;
        QTest::newRow("a file after --, even one that looks like an option")
            << QStringList{"--", "--build"} << Mode::OpenFile << "--build" << none;
        QTest::newRow("a file after --, named like a command")
            << QStringList{"--", "drivers"} << Mode::OpenFile << "drivers" << none;
        QTest::newRow("--build alone: the editor on nothing")
            << QStringList{"--build"} << Mode::Build << QString() << none;
        QTest::newRow("--build with a string")
            << QStringList{"--build", "DSN=pubs;UID=sa"} << Mode::Build << "DSN=pubs;UID=sa" << none;
        // Only the first '=' separates the option from its value; what follows,
        // "DRIVER={SQLite3};Database=a=b", is kept whole.
        QTest::newRow("--build=string keeps every '=' of the string")
            << QStringList{"--build=DRIVER={SQLite3};Database=a=b"} << Mode::Build << "DRIVER={SQLite3};Database=a=b"
            << none;
        QTest::newRow("--build=nothing: an empty string")
            << QStringList{"--build="} << Mode::Build << QString() << none;
        // The string is not simply the argument after --build: "-platform" and its value are
        // passed over first, leaving "DSN=pubs".
        QTest::newRow("the string may follow Qt's options")
            << QStringList{"--build", "-platform", "offscreen", "DSN=pubs"} << Mode::Build << "DSN=pubs" << none;
        QTest::newRow("Qt's options before --build")
            << QStringList{"-platform", "xcb", "--build", "DSN=pubs"} << Mode::Build << "DSN=pubs" << none;
        QTest::newRow("--help") << QStringList{"--help"} << Mode::Help << QString() << none;
        QTest::newRow("-h") << QStringList{"-h"} << Mode::Help << QString() << none;
        // Help is recognised even after a file has been accepted. Once a command has been named
        // this no longer holds, as the "test" row below shows.
        QTest::newRow("--help wins over a file and Qt's options")
            << QStringList{"-platform", "offscreen", "pubs.udl", "--help"} << Mode::Help << QString() << none;
        QTest::newRow("--version") << QStringList{"--version"} << Mode::Version << QString() << none;
        QTest::newRow("-v") << QStringList{"-v"} << Mode::Version << QString() << none;
        QTest::newRow("a command") << QStringList{"drivers"} << Mode::Command << "drivers" << none;
        QTest::newRow("a command keeps everything after its name, --help included")
            << QStringList{"test", "--password-stdin", "--help", "DSN=x"} << Mode::Command << "test"
            << QStringList{"--password-stdin", "--help", "DSN=x"};
        // Qt's options are removed only up to the command's name. From there on nothing is
        // interpreted, so "--timeout" and "5" arrive unchanged and in order.
        QTest::newRow("Qt's options before a command")
            << QStringList{"-platform", "offscreen", "test", "--timeout", "5", "x"} << Mode::Command << "test"
            << QStringList{"--timeout", "5", "x"};
        QTest::newRow("convert")
            << QStringList{"convert", "--to", "jdbc", "DSN=x"} << Mode::Command << "convert"
            << QStringList{"--to", "jdbc", "DSN=x"};
        QTest::newRow("Qt's options after a command are the command's")
            << QStringList{"drivers", "-platform", "offscreen"} << Mode::Command << "drivers"
            << QStringList{"-platform", "offscreen"};
    }

    void choosesTheMode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Mode, mode);
        QFETCH(QString, subject);
        QFETCH(QStringList, commandArguments);

        const Invocation invocation = cli::parseInvocation(arguments);
        QCOMPARE(invocation.mode, mode);
        QVERIFY2(invocation.error.isEmpty(), qPrintable(invocation.error));
        // Each mode keeps its text in a different field, so the mode decides which one subject is
        // compared with. The main window, help and version carry no text and need no further
        // check.
        switch (mode) {
        case Mode::OpenFile:
            QCOMPARE(invocation.file, subject);
            break;
        case Mode::Build:
            QCOMPARE(invocation.initialString, subject);
            break;
        case Mode::Command:
            QCOMPARE(invocation.command, subject);
            QCOMPARE(invocation.commandArguments, commandArguments);
            break;
        default:
            break;
        }
    }

    // A command line that cannot be read gets a sentence naming what is wrong.
    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named"); // a part of the error text

        QTest::newRow("an unknown option") << QStringList{"--frobnicate"} << "--frobnicate";
        QTest::newRow("an unknown option after a file") << QStringList{"a.udl", "-x"} << "-x";
        QTest::newRow("two files") << QStringList{"a.udl", "b.udl"} << "one data-link file";
        // A command's name counts only before any file; here "drivers" is taken as a second file,
        // hence the same error text as in the row above.
        QTest::newRow("a file, then a command's name") << QStringList{"a.udl", "drivers"} << "one data-link file";
        QTest::newRow("--build twice") << QStringList{"--build", "--build"} << "--build";
        // "DSN=a" becomes the string, so "DSN=b" is one too many. The error must name --build
        // instead of calling it a data-link file.
        QTest::newRow("--build with two strings") << QStringList{"--build", "DSN=a", "DSN=b"} << "--build";
        QTest::newRow("--build and a file") << QStringList{"a.udl", "--build"} << "--build";
        // The option stands last, so there is no argument left to take as its value.
        QTest::newRow("Qt's option without its value") << QStringList{"-platform"} << "-platform";
    }

    void refusesWhatItCannotRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);

        const Invocation invocation = cli::parseInvocation(arguments);
        QCOMPARE(invocation.mode, Mode::UsageError);
        QVERIFY2(invocation.error.contains(named), qPrintable(invocation.error));
    }

    // Arguments are read as UTF-8 strictly: every character kept as given, a byte-order mark
    // included, and the first argument that is not UTF-8 named rather than changed.
    void readsArgumentsAsUtf8Strictly_data()
    {
        // notUtf8 is the position in the full argv, where the program's name is 0. The first
        // argument here is therefore 1, and 0 is free to mean that everything decoded.
        QTest::addColumn<QList<QByteArray>>("argv"); // without the program's name
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("notUtf8");

        // Covers sequences of two, three and four bytes; the last becomes a surrogate pair in the
        // QString. The leading U+FEFF has to survive, although decoders often strip it.
        QTest::newRow("text beyond ASCII, a byte-order mark kept")
            << QList<QByteArray>{"convert", "DSN=\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", "\xEF\xBB\xBFx"}
            << QStringList{"convert", QStringLiteral("DSN=\u00E9\u65E5\U0001F600"), QStringLiteral("\uFEFFx")} << 0;
        QTest::newRow("a byte UTF-8 never uses") << QList<QByteArray>{"convert", "DSN=\xFF"} << QStringList() << 2;
        // A lenient decoder would turn C0 BB into 0x3B, a ';', and so add a separator to the
        // connection string. The valid "y" after it does not change the result, 1.
        QTest::newRow("an overlong ';'") << QList<QByteArray>{"DSN=a\xC0\xBBPWD=x", "y"} << QStringList() << 1;
        // These bytes would decode to U+D800, half of a surrogate pair, which UTF-8 does not
        // allow. Two good arguments come first, so the position is 3, and no arguments are
        // returned, not even the good ones.
        QTest::newRow("a surrogate") << QList<QByteArray>{"a", "b", "\xED\xA0\x80"} << QStringList() << 3;
        // E2 opens a three-byte sequence, but the argument ends after two.
        QTest::newRow("a sequence cut off at the end") << QList<QByteArray>{"x\xE2\x82"} << QStringList() << 1;
        QTest::newRow("a lone continuation byte") << QList<QByteArray>{"\x80x"} << QStringList() << 1;
    }

    void readsArgumentsAsUtf8Strictly()
    {
        QFETCH(QList<QByteArray>, argv);
        QFETCH(QStringList, arguments);
        QFETCH(int, notUtf8);

        // The program's name fills index 0 as in a real argv, which keeps the positions in line
        // with the table. The other pointers borrow the byte arrays' storage, so argv must stay
        // alive and unmodified until decoding is done.
        std::vector<const char *> pointers{"quorlin"};
        for (const QByteArray &argument : argv)
            pointers.push_back(argument.constData());
        const cli::ProgramArguments read = cli::decodeProgramArguments(int(pointers.size()), pointers.data());
        QCOMPARE(read.arguments, arguments);
        QCOMPARE(read.notUtf8, notUtf8);
    }

    // The display check needs the platform and display that Qt will be given.
    void keepsThePlatformAndDisplayOptions()
    {
        // "-platform" is given twice and the later value, "offscreen", is kept. The display comes
        // from the two-dash spelling, and both are stored even though --build follows them.
        const Invocation invocation = cli::parseInvocation(
            {"-platform", "wayland", "--display", ":3", "-platform", "offscreen", "--build", "DSN=x"});
        QCOMPARE(invocation.mode, Mode::Build);
        QCOMPARE(invocation.platformOption, QStringLiteral("offscreen"));
        QCOMPARE(invocation.displayOption, QStringLiteral(":3"));
    }
};

QTEST_GUILESS_MAIN(TestInvocation)
#include "tst_invocation.moc"
