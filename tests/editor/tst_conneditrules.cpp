// The editor's load, compose and enabling rules, driven by tables over the dialog's state.
#include "ConnEditRules.h"

#include <QTest>

namespace {
// A data-link directory lookup that counts how often it is read.
struct CountingLookup
{
    QString directory;
    // The count rises when the returned function is called, not when lookup() hands it out.
    int calls = 0;
    // The returned function points back at this object, so the object must outlive it. Copies of
    // the function share the one counter.
    DirectoryLookup lookup()
    {
        return [this] {
            ++calls;
            return directory;
        };
    }
};
} // namespace

// Qt Test runs a slot once for each row of the matching _data slot, and QFETCH and QTEST find the
// row's values by column name. The directory reaches the rules as a function, so a row can set it
// freely and also state how often it may be read.
class TestConnEditRules : public QObject
{
    Q_OBJECT

private slots:
    // The lookups column fixes when the directory is needed: a literal connection string must
    // leave it unread, while the file form reads it once, even when the path is empty or already
    // bare.
    void load_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<bool>("useDataLinkFile");
        QTest::addColumn<QString>("dataLinkFile");
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<int>("lookups");
        const QString d = "/usr/share/System/OLE DB/Data Links";
        QTest::newRow("empty") << d << "" << false << "" << "" << 0;
        QTest::newRow("literal") << d << "DSN=x;UID=u" << false << "" << "DSN=x;UID=u" << 0;
        // The text after the prefix is d + "/" + "a.udl". Its folder equals d, so the field shows
        // just the name.
        QTest::newRow("in the data-link directory: bare name") << d << "FILE NAME=" + d + "/a.udl" << true << "a.udl" << "" << 1;
        // The prefix alone already selects the file side, with an empty name.
        QTest::newRow("prefix only") << d << "FILE NAME=" << true << "" << "" << 1;
        QTest::newRow("bare name stays bare") << d << "FILE NAME=a.udl" << true << "a.udl" << "" << 1;
        QTest::newRow("other directory: full path") << d << "FILE NAME=/tmp/a.udl" << true << "/tmp/a.udl" << "" << 1;
        // The file's own folder is d + "/sub", which is not d. Testing whether the path merely
        // starts with d would wrongly shorten this one.
        QTest::newRow("subdirectory: full path") << d << "FILE NAME=" + d + "/sub/a.udl" << true << d + "/sub/a.udl" << "" << 1;
        // The prefix counts only in this exact case and at position 0. This row and the next two
        // miss it, so the text goes unchanged to the connection string.
        QTest::newRow("lower-case prefix is literal") << d << "file name=/a.udl" << false << "" << "file name=/a.udl" << 0;
        QTest::newRow("leading blank is literal") << d << " FILE NAME=/a.udl" << false << "" << " FILE NAME=/a.udl" << 0;
        QTest::newRow("prefix later in the text is literal") << d << "X;FILE NAME=/a.udl" << false << "" << "X;FILE NAME=/a.udl" << 0;
        // The folder comparison is case-sensitive, so the path keeps its full form.
        QTest::newRow("directory differs in case") << "/Usr/Share" << "FILE NAME=/usr/share/a.udl" << true << "/usr/share/a.udl" << "" << 1;
        // An empty directory plus "/" is "/", which is what stands before a.udl here.
        QTest::newRow("unreadable directory: root counts as it") << "" << "FILE NAME=/a.udl" << true << "a.udl" << "" << 1;
        // A trailing separator in the configured folder doubles it; a single one does not match.
        QTest::newRow("doubled separator, single written") << "/opt/" << "FILE NAME=/opt/a.udl" << true << "/opt/a.udl" << "" << 1;
        // "/opt/" plus "/" is "/opt//", and this path has exactly that before the name.
        QTest::newRow("doubled separator, doubled written") << "/opt/" << "FILE NAME=/opt//a.udl" << true << "a.udl" << "" << 1;
    }
    void load()
    {
        QFETCH(QString, directory);
        QFETCH(QString, initial);
        CountingLookup lookup{directory};
        // The counter is compared after this call, once the rules have had their chance to read
        // the directory.
        const EditorState state = loadConnectionString(initial, lookup.lookup());
        QTEST(state.useDataLinkFile, "useDataLinkFile");
        QTEST(state.dataLinkFile, "dataLinkFile");
        QTEST(state.connectionString, "connectionString");
        QTEST(lookup.calls, "lookups");
    }

    // The limit counts UTF-16 code units, the unit of QString::size(), and the leading slash is
    // one of them: 1 + 299 units are cut to 1 + 259.
    void loadCutsThePathAt260CodeUnits_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one surrogate pair
        QTest::newRow("300 characters") << "/" + QString(299, u'a') << "/" + QString(259, u'a');
        QTest::newRow("exactly 260") << "/" + QString(259, u'b') << "/" + QString(259, u'b');
        // 1 + 258 units come first, so the pair's first half would be unit 260 and its second half
        // 261. A plain cut would leave half a character, so the result ends at 259.
        QTest::newRow("pair across the cut is dropped whole") << "/" + QString(258, u'c') + emoji + "zz" << "/" + QString(258, u'c');
        // 1 + 257 + 2 is exactly 260, so the pair fits and just the "zz" goes.
        QTest::newRow("pair before the cut is kept") << "/" + QString(257, u'd') + emoji + "zz" << "/" + QString(257, u'd') + emoji;
    }
    void loadCutsThePathAt260CodeUnits()
    {
        QFETCH(QString, path);
        // The directory matches none of the paths, so they are not reduced to a bare name and the
        // length seen is that of the cut alone.
        const EditorState state = loadConnectionString("FILE NAME=" + path, [] { return QStringLiteral("/elsewhere"); });
        QTEST(state.dataLinkFile, "expected");
        QVERIFY(state.dataLinkFile.size() <= maximumPathLength);
    }

    // Here the directory is read once for a bare name that has to be joined to it, and not at all
    // in the other rows.
    void compose_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<bool>("useDataLinkFile");
        QTest::addColumn<QString>("dataLinkFile");
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("lookups");
        const QString d = "/usr/share/System/OLE DB/Data Links";
        // With the string side chosen, the file name is ignored and the blanks at both ends
        // survive.
        QTest::newRow("string verbatim") << d << false << "ignored.udl" << " DSN=x; " << " DSN=x; " << 0;
        QTest::newRow("empty string") << d << false << "a.udl" << "" << "" << 0;
        QTest::newRow("blank string kept") << d << false << "" << "   " << "   " << 0;
        // An empty name gives an empty result, not a lone prefix, and the text on the other side
        // does not step in for it.
        QTest::newRow("empty file name") << d << true << "" << "DSN=x" << "" << 0;
        QTest::newRow("bare name joins the directory") << d << true << "b.udl" << "" << "FILE NAME=" + d + "/b.udl" << 1;
        QTest::newRow("full path as it is") << d << true << "/tmp/b.udl" << "" << "FILE NAME=/tmp/b.udl" << 0;
        QTest::newRow("name taken verbatim") << d << true << " b " << "" << "FILE NAME=" + d + "/ b " << 1;
        // "" + "/" + "b.udl" gives a file in the root, which loading turns back into the bare
        // name.
        QTest::newRow("unreadable directory") << "" << true << "b.udl" << "" << "FILE NAME=/b.udl" << 1;
    }
    void compose()
    {
        QFETCH(QString, directory);
        QFETCH(bool, useDataLinkFile);
        QFETCH(QString, dataLinkFile);
        QFETCH(QString, connectionString);
        CountingLookup lookup{directory};
        // The braces fill an EditorState in the order file side, file name, connection string.
        QTEST(composeConnectionString({useDataLinkFile, dataLinkFile, connectionString}, lookup.lookup()), "expected");
        QTEST(lookup.calls, "lookups");
    }

    void windowsSeparatorsFollowTheSameRules()
    {
        const auto d = [] { return QStringLiteral("C:\\Program Files\\Common Files\\System\\OLE DB\\Data Links"); };
        // The name holds no backslash, yet it is not joined to the directory: under these
        // separators a colon also marks a path.
        QCOMPARE(composeConnectionString({true, "C:b.udl", {}}, d, windowsSeparators), "FILE NAME=C:b.udl");
        QCOMPARE(composeConnectionString({true, "b.udl", {}}, d, windowsSeparators), "FILE NAME=" + d() + "\\b.udl");
        QCOMPARE(loadConnectionString("FILE NAME=" + d() + "\\a.udl", d, windowsSeparators).dataLinkFile, "a.udl");
        // The drive and two folders differ from d in case alone. The unchanged length shows that
        // the path was not shortened to a.udl.
        QCOMPARE(loadConnectionString("FILE NAME=c:\\program files\\common files\\System\\OLE DB\\Data Links\\a.udl", d,
                                      windowsSeparators).dataLinkFile.size(),
                 QString("c:\\program files\\common files\\System\\OLE DB\\Data Links\\a.udl").size());
    }

    // Composing and loading must add and strip the same separator. For "/d/" the composed text is
    // "FILE NAME=/d//a.udl", and loading has to take off "/d//" to get back to a.udl.
    void composedFileNameFormLoadsBack_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("field");
        QTest::newRow("bare name") << "/d" << "a.udl";
        QTest::newRow("bare name, doubled separator") << "/d/" << "a.udl";
        QTest::newRow("full path") << "/d" << "/e/a.udl";
        QTest::newRow("unreadable directory") << "" << "a.udl";
    }
    void composedFileNameFormLoadsBack()
    {
        QFETCH(QString, directory);
        QFETCH(QString, field);
        const auto lookup = [&] { return directory; };
        const QString composed = composeConnectionString({true, field, {}}, lookup);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(loadConnectionString(composed, lookup), (EditorState{true, field, {}}));
        // Loading what was composed and composing again gives the same string.
        QCOMPARE(composeConnectionString(loadConnectionString(composed, lookup), lookup), composed);
    }

    // The last row is the state before either choice is made: both sides are off, yet the active
    // control is still the connection string.
    void enabling_data()
    {
        QTest::addColumn<bool>("useDataLinkFile");
        QTest::addColumn<bool>("useConnectionString");
        QTest::addColumn<bool>("fileSide");
        QTest::addColumn<bool>("stringSide");
        QTest::addColumn<int>("active");
        QTest::newRow("data-link file") << true << false << true << false << int(ActiveControl::DataLinkFile);
        QTest::newRow("connection string") << false << true << false << true << int(ActiveControl::ConnectionString);
        QTest::newRow("neither yet") << false << false << false << false << int(ActiveControl::ConnectionString);
    }
    void enabling()
    {
        QFETCH(bool, useDataLinkFile);
        QFETCH(bool, useConnectionString);
        QFETCH(bool, fileSide);
        QFETCH(bool, stringSide);
        // One flag per side decides three things together: the field, its button and its colour. A
        // disabled field takes the button-face colour.
        const Enabling e = enablingFor(useDataLinkFile, useConnectionString);
        QCOMPARE(e.dataLinkFileEnabled, fileSide);
        QCOMPARE(e.browseEnabled, fileSide);
        QCOMPARE(e.dataLinkFileColour, fileSide ? FieldColour::Window : FieldColour::ButtonFace);
        QCOMPARE(e.connectionStringEnabled, stringSide);
        QCOMPARE(e.buildEnabled, stringSide);
        QCOMPARE(e.connectionStringColour, stringSide ? FieldColour::Window : FieldColour::ButtonFace);
        QTEST(int(e.activeControl), "active");
    }
};

// The rules need no widgets, so this main runs without a window system.
QTEST_GUILESS_MAIN(TestConnEditRules)
#include "tst_conneditrules.moc"
