/*
 * Checks the ODBC keyword tables of five driver families and the helpers around them: lookup by
 * name or alias, detection of secret keywords, guessing a family from driver name and library, and
 * reading or rewriting parameters in a libpq key=value string. Most tests are table-driven: a data
 * slot declares typed columns and fills rows, and the slot of the same name fetches one row by
 * column name and compares. The table tests rely on keywordsFor and findKeyword sharing the same
 * entries. The libpq tests use the reader to confirm what the writer produced, so a reader fault
 * can show up in both.
 */
#include "DriverKeywords.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace datalinks;

// QTest stores column values through Qt's meta-type system, so each enum used as a column type is
// declared here. KeywordPage is compared directly and never put in a column, so it needs no
// declaration.
Q_DECLARE_METATYPE(datalinks::DriverFamily)
Q_DECLARE_METATYPE(datalinks::KeywordRole)
Q_DECLARE_METATYPE(datalinks::KeywordKind)
Q_DECLARE_METATYPE(datalinks::FileType)

class TestDriverKeywords : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs slots by name: it runs the slot ending in _data first, then the test once per
    // row. Renaming one of a pair without the other leaves the test with no rows to fetch from.
    void tablesAreConsistent_data();
    void tablesAreConsistent();
    void genericHasTheCommonFields();
    void findsKeywordsAndAliases_data();
    void findsKeywordsAndAliases();
    void knowsSecrets_data();
    void knowsSecrets();
    void recognisesFamilies_data();
    void recognisesFamilies();
    void offersTlsSettings_data();
    void offersTlsSettings();
    void readsLibpqParameters_data();
    void readsLibpqParameters();
    void setsLibpqParameters_data();
    void setsLibpqParameters();
};

// A new driver family needs a row here, otherwise its table escapes the consistency checks.
static void addFamilies()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::newRow("generic") << DriverFamily::Generic;
    QTest::newRow("psqlODBC") << DriverFamily::PostgreSQL;
    QTest::newRow("MariaDB") << DriverFamily::MariaDB;
    QTest::newRow("SQLite") << DriverFamily::SQLite;
    QTest::newRow("FreeTDS") << DriverFamily::FreeTDS;
}

void TestDriverKeywords::tablesAreConsistent_data() { addFamilies(); }

void TestDriverKeywords::tablesAreConsistent()
{
    QFETCH(DriverFamily, family);
    // Bound by reference on purpose: the loop below compares entry addresses with what findKeyword
    // returns, which only works if both functions hand out the same stored table.
    const QList<KeywordInfo> &table = keywordsFor(family);
    QVERIFY(!table.isEmpty());
    QSet<QString> seen;
    QSet<KeywordRole> roles;
    for (const KeywordInfo &k : table) {
        QVERIFY2(!k.keyword.isEmpty() && !k.label.isEmpty(), qPrintable(k.keyword));
        // Names must differ by more than case, since lookup ignores case. Entries held inside a
        // container take part too, so they may not reuse the name of a top-level keyword.
        QVERIFY2(!seen.contains(k.keyword.toLower()), qPrintable(k.keyword));
        seen.insert(k.keyword.toLower());
        if (k.container.isEmpty()) {
            // Each entry is found by its own name: no alias of an earlier entry shadows it.
            QCOMPARE(findKeyword(family, k.keyword), &k);
        } else {
            // A setting inside another keyword's value is no keyword of the string, and the
            // keyword that holds it is one.
            QCOMPARE(findKeyword(family, k.keyword), nullptr);
            // The holder has to be found by the same lookup that must fail for held entries, so a
            // container can't itself sit inside another one. It must also be plain text, because
            // the parameters are written into its value.
            const KeywordInfo *container = findKeyword(family, k.container);
            QVERIFY2(container && container->kind == KeywordKind::Text, qPrintable(k.keyword));
        }
        // The default has to be one of the choices, so a choice keyword with an empty default must
        // list the empty string as a choice. Other kinds may carry no choices at all.
        if (k.kind == KeywordKind::Choice)
            QVERIFY2(k.choices.contains(k.defaultValue), qPrintable(k.keyword));
        else
            QVERIFY2(k.choices.isEmpty(), qPrintable(k.keyword));
        // Notes are all or nothing: either none, or exactly one for each choice.
        QVERIFY2(k.choiceNotes.isEmpty() || k.choiceNotes.size() == k.choices.size(), qPrintable(k.keyword));
        // Shown as one unwrapped line under the field, beside which the sheet has no more room.
        for (const QString &note : k.choiceNotes)
            QVERIFY2(!note.isEmpty() && note.size() <= 66, qPrintable(note));
        // An empty default is allowed and means that none is given. Otherwise it must parse as a
        // decimal int.
        if (k.kind == KeywordKind::Number && !k.defaultValue.isEmpty()) {
            bool ok = false;
            k.defaultValue.toInt(&ok);
            QVERIFY2(ok, qPrintable(k.keyword));
        }
        // A role other than None may appear once per table, so that looking for, say, the server
        // field has a single answer.
        if (k.role != KeywordRole::None) {
            QVERIFY2(!roles.contains(k.role), qPrintable(k.keyword));
            roles.insert(k.role);
        }
        // The check runs one way: the password role demands the Password kind, but an entry of
        // that kind may have no role.
        if (k.role == KeywordRole::Password)
            QCOMPARE(k.kind, KeywordKind::Password);
    }
    // Every family names its database and, where it has one, its password.
    QVERIFY(roles.contains(KeywordRole::Database));
    QVERIFY(roles.contains(KeywordRole::Password));
}

void TestDriverKeywords::genericHasTheCommonFields()
{
    // A list rather than a set, so order counts as well. An extra entry fails too, even one with
    // role None, because its role is appended like the others.
    QList<KeywordRole> roles;
    for (const KeywordInfo &k : keywordsFor(DriverFamily::Generic))
        roles << k.role;
    QCOMPARE(roles, (QList<KeywordRole>{KeywordRole::Server, KeywordRole::Port, KeywordRole::Database,
                                        KeywordRole::User, KeywordRole::Password}));
}

void TestDriverKeywords::findsKeywordsAndAliases_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("keyword"); // empty: unknown

    // The rows vary the case of what is asked, as in uid or SERVER, while the answer is the
    // table's own spelling of the main keyword.
    QTest::newRow("psqlODBC UID is Username") << DriverFamily::PostgreSQL << "uid" << "Username";
    QTest::newRow("psqlODBC Server is Servername") << DriverFamily::PostgreSQL << "SERVER" << "Servername";
    QTest::newRow("psqlODBC abbreviation") << DriverFamily::PostgreSQL << "A6" << "ConnSettings";
    QTest::newRow("MariaDB PASSWORD is PWD") << DriverFamily::MariaDB << "password" << "PWD";
    QTest::newRow("MariaDB DB is DATABASE") << DriverFamily::MariaDB << "db" << "DATABASE";
    QTest::newRow("SQLite NoCreat") << DriverFamily::SQLite << "nocreat" << "NoCreat";
    QTest::newRow("FreeTDS Address is Server") << DriverFamily::FreeTDS << "Address" << "Server";
    QTest::newRow("unknown keyword") << DriverFamily::FreeTDS << "Frobnicate" << "";
}

void TestDriverKeywords::findsKeywordsAndAliases()
{
    QFETCH(DriverFamily, family);
    QFETCH(QString, asked);
    QFETCH(QString, keyword);
    const KeywordInfo *k = findKeyword(family, asked);
    // A null QString equals an empty one in this comparison, so a null result matches the row for
    // an unknown keyword. A found entry can't pass for unknown, because the consistency test
    // forbids empty keyword names.
    QCOMPARE(k ? k->keyword : QString(), keyword);
}

void TestDriverKeywords::knowsSecrets_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("secret");

    QTest::newRow("psqlODBC Password") << DriverFamily::PostgreSQL << "password" << true;
    QTest::newRow("psqlODBC PWD alias") << DriverFamily::PostgreSQL << "PWD" << true;
    QTest::newRow("MariaDB key password") << DriverFamily::MariaDB << "TLSKEYPWD" << true;
    // The common password keyword counts as secret even for a family asked about under another
    // table, and the generic family in turn answers for secrets of the specific ones, as the next
    // row shows.
    QTest::newRow("generic PWD on any driver") << DriverFamily::SQLite << "Pwd" << true;
    QTest::newRow("generic: a secret of any family") << DriverFamily::Generic << "TLSKEYPWD" << true;
    QTest::newRow("user name is no secret") << DriverFamily::PostgreSQL << "Username" << false;
    QTest::newRow("database is no secret") << DriverFamily::Generic << "Database" << false;
}

void TestDriverKeywords::knowsSecrets()
{
    QFETCH(DriverFamily, family);
    QFETCH(QString, keyword);
    QFETCH(bool, secret);
    QCOMPARE(isSecretKeyword(family, keyword), secret);
}

void TestDriverKeywords::recognisesFamilies_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("library");
    QTest::addColumn<DriverFamily>("family");

    QTest::newRow("Debian psqlODBC") << "PostgreSQL Unicode" << "psqlodbcw.so" << DriverFamily::PostgreSQL;
    QTest::newRow("psqlODBC by library only") << "pg" << "/opt/lib/psqlodbca.so" << DriverFamily::PostgreSQL;
    QTest::newRow("MariaDB") << "MariaDB Unicode" << "libmaodbc.so" << DriverFamily::MariaDB;
    // An empty library is acceptable when the name is enough, and MySQL drivers share the MariaDB
    // table.
    QTest::newRow("MySQL name") << "MySQL ODBC 8.0 Unicode Driver" << "" << DriverFamily::MariaDB;
    QTest::newRow("SQLite3") << "SQLite3" << "libsqlite3odbc.so" << DriverFamily::SQLite;
    QTest::newRow("FreeTDS") << "FreeTDS" << "libtdsodbc.so" << DriverFamily::FreeTDS;
    QTest::newRow("FreeTDS by library under another name") << "Corporate SQL" << "/usr/lib/odbc/libtdsodbc.so"
                                                            << DriverFamily::FreeTDS;
    // The name is tried first: here it points to PostgreSQL and the library to MariaDB, and
    // PostgreSQL wins. The library matters only when the name says nothing, as with "Corporate
    // SQL" above.
    QTest::newRow("name decides over library") << "PostgreSQL via proxy" << "libmaodbc.so"
                                               << DriverFamily::PostgreSQL;
    // Only the file name of the library is looked at. The path contains "postgres", but libacme.so
    // matches no family, so the result is Generic.
    QTest::newRow("folder names do not count") << "Acme" << "/opt/postgres/lib/libacme.so" << DriverFamily::Generic;
    QTest::newRow("unknown") << "Acme" << "libacme.so" << DriverFamily::Generic;
}

void TestDriverKeywords::recognisesFamilies()
{
    QFETCH(QString, name);
    QFETCH(QString, library);
    QFETCH(DriverFamily, family);
    QCOMPARE(familyOf(name, library), family);
}

// The TLS settings each family offers, under the names the installed drivers read (proved
// against live servers in tst_tls_live), with a chooser of the right kind for the files.
void TestDriverKeywords::offersTlsSettings_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<KeywordKind>("kind");
    QTest::addColumn<FileType>("fileType");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QStringList>("choices");

    // A typed empty list, since the value streamed into a row must have the type its column
    // declares.
    const auto noChoices = QStringList();
    QTest::newRow("psqlODBC sslmode") << DriverFamily::PostgreSQL << "SSLmode" << KeywordKind::Choice << FileType::Any
                                      << "" << QStringList{"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};
    QTest::newRow("psqlODBC CA in pqopt") << DriverFamily::PostgreSQL << "sslrootcert" << KeywordKind::File
                                          << FileType::Certificate << "pqopt" << noChoices;
    QTest::newRow("psqlODBC client certificate in pqopt") << DriverFamily::PostgreSQL << "sslcert" << KeywordKind::File
                                                          << FileType::Certificate << "pqopt" << noChoices;
    QTest::newRow("psqlODBC client key in pqopt") << DriverFamily::PostgreSQL << "sslkey" << KeywordKind::File
                                                  << FileType::Key << "pqopt" << noChoices;
    QTest::newRow("MariaDB CA") << DriverFamily::MariaDB << "SSLCA" << KeywordKind::File << FileType::Certificate << ""
                                << noChoices;
    QTest::newRow("MariaDB client certificate") << DriverFamily::MariaDB << "SSLCERT" << KeywordKind::File
                                                << FileType::Certificate << "" << noChoices;
    QTest::newRow("MariaDB client key") << DriverFamily::MariaDB << "SSLKEY" << KeywordKind::File << FileType::Key
                                        << "" << noChoices;
    QTest::newRow("MariaDB verification") << DriverFamily::MariaDB << "SSLVERIFY" << KeywordKind::Choice
                                          << FileType::Any << "" << QStringList{"0", "1"};
    QTest::newRow("MariaDB use TLS") << DriverFamily::MariaDB << "FORCETLS" << KeywordKind::Choice << FileType::Any
                                     << "" << QStringList{"0", "1"};
    QTest::newRow("FreeTDS 1.3 encryption") << DriverFamily::FreeTDS << "Encryption" << KeywordKind::Choice
                                            << FileType::Any << "" << QStringList{"off", "request", "require"};
}

void TestDriverKeywords::offersTlsSettings()
{
    QFETCH(DriverFamily, family);
    QFETCH(QString, keyword);
    QFETCH(KeywordKind, kind);
    QFETCH(FileType, fileType);
    QFETCH(QString, container);
    QFETCH(QStringList, choices);
    const QList<KeywordInfo> &table = keywordsFor(family);
    // The table is searched directly because findKeyword returns null for entries held in a
    // container, such as sslrootcert in pqopt. The match is exact, so the spelling in the table is
    // tested too.
    const auto k = std::find_if(table.cbegin(), table.cend(), [&](const KeywordInfo &info) { return info.keyword == keyword; });
    // A failed check leaves the function, which keeps the end iterator from being dereferenced
    // below.
    QVERIFY(k != table.cend());
    QCOMPARE(k->kind, kind);
    QCOMPARE(k->fileType, fileType);
    QCOMPARE(k->container, container);
    // List comparison includes the order, so reordering the choices in a table fails here.
    QCOMPARE(k->choices, choices);
    // Each choice says in words what it does, and they do not all say the same.
    QCOMPARE(k->choiceNotes.size(), choices.size());
    // Duplicates vanish in the set, so its size drops if two notes are equal: six modes for
    // SSLmode need six different notes. For file settings both sizes are zero.
    QCOMPARE(QSet<QString>(k->choiceNotes.cbegin(), k->choiceNotes.cend()).size(), choices.size());
    // The everyday TLS settings are at hand on the Connection tab.
    if (keyword != QLatin1String("SSLCAPATH"))
        QCOMPARE(k->page, KeywordPage::Connection);
}

void TestDriverKeywords::readsLibpqParameters_data()
{
    QTest::addColumn<QString>("conninfo");
    QTest::addColumn<QString>("key");
    // False means the text can't be parsed and the result holds no value. A key that is merely
    // absent is still readable and gives an empty string.
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("value");

    QTest::newRow("empty") << "" << "sslrootcert" << true << "";
    QTest::newRow("plain") << "sslrootcert=/etc/ca.crt" << "sslrootcert" << true << "/etc/ca.crt";
    QTest::newRow("another key only") << "sslcert=/a" << "sslrootcert" << true << "";
    // Blanks on either side of the equals sign belong to neither key nor value, so sslkey reads as
    // /b.
    QTest::newRow("blanks around =") << "  sslcert =  /a   sslkey= /b " << "sslkey" << true << "/b";
    QTest::newRow("quoted with blank") << "sslrootcert='/my certs/ca.crt'" << "sslrootcert" << true << "/my certs/ca.crt";
    QTest::newRow("quoted with escapes") << R"(sslkey='it\'s \\ here')" << "sslkey" << true << R"(it's \ here)";
    QTest::newRow("unquoted escape") << R"(sslkey=a\ b)" << "sslkey" << true << "a b";
    QTest::newRow("last one wins") << "sslkey=/a sslkey=/b" << "sslkey" << true << "/b";
    // Unlike ODBC keywords, which are found in any case, libpq keys must match exactly.
    QTest::newRow("keys are case-sensitive") << "SSLKEY=/a" << "sslkey" << true << "";
    QTest::newRow("unterminated quote") << "sslkey='/a" << "sslkey" << false << "";
    QTest::newRow("missing =") << "sslkey /a" << "sslkey" << false << "";
    QTest::newRow("a URI is not key=value") << "postgresql://host/db" << "sslkey" << false << "";
}

void TestDriverKeywords::readsLibpqParameters()
{
    QFETCH(QString, conninfo);
    QFETCH(QString, key);
    QFETCH(bool, readable);
    QFETCH(QString, value);
    const std::optional<QString> read = libpqParameter(conninfo, key);
    QCOMPARE(read.has_value(), readable);
    if (readable)
        QCOMPARE(*read, value);
    // The writer must refuse the very texts the reader can't parse, rather than append to
    // something it doesn't understand. The value x is arbitrary and needs no quoting.
    QCOMPARE(withLibpqParameter(conninfo, key, QStringLiteral("x")).has_value(), readable);
}

void TestDriverKeywords::setsLibpqParameters_data()
{
    QTest::addColumn<QString>("conninfo");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // A null QString stands for a refusal, while an empty one means the resulting text is empty,
    // as when the only parameter is removed. The test tells them apart with isNull.
    QTest::addColumn<QString>("expected");

    QTest::newRow("added to empty") << "" << "sslkey" << "/a" << "sslkey=/a";
    // The two trailing blanks already separate the parameters, so they stay and no further one is
    // added.
    QTest::newRow("added after others, which keep their text")
        << "sslcert = '/c'  " << "sslkey" << "/a" << "sslcert = '/c'  sslkey=/a";
    QTest::newRow("replaced in place") << "sslkey=/a sslcert=/c" << "sslkey" << "/b" << "sslkey=/b sslcert=/c";
    QTest::newRow("quoted when it holds a blank") << "" << "sslkey" << "/my keys/k" << "sslkey='/my keys/k'";
    QTest::newRow("quote and backslash escaped") << "" << "sslkey" << R"(it's\k)" << R"(sslkey='it\'s\\k')";
    // An empty value removes the parameter together with one separator, so a=1 and b=2 end up a
    // single blank apart.
    QTest::newRow("removed from the middle") << "a=1 sslkey=/a b=2" << "sslkey" << "" << "a=1 b=2";
    QTest::newRow("removed from the end") << "a=1 sslkey=/a" << "sslkey" << "" << "a=1";
    QTest::newRow("removed, the only one") << "sslkey=/a" << "sslkey" << "" << "";
    // The last occurrence is the one that takes effect when read, so it receives the new value and
    // the earlier ones go: the result starts with b=2.
    QTest::newRow("repeats collapse to one") << "sslkey=/a b=2 sslkey=/b" << "sslkey" << "/c" << "b=2 sslkey=/c";
    QTest::newRow("repeats all removed") << "sslkey=/a b=2 sslkey=/b" << "sslkey" << "" << "b=2";
    // A value may end in an escaped blank: it is no separator, to keep or to take away.
    QTest::newRow("added after a value ending in an escaped blank") << R"(a=x\ )" << "sslkey" << "/a" << R"(a=x\  sslkey=/a)";
    QTest::newRow("added after a value ending in a lone backslash") << R"(a=x\)" << "sslkey" << "/a" << QString();
    // Only the separator goes. Trimming the escaped blank as well would leave a lone backslash and
    // change the value of a.
    QTest::newRow("removed after a value ending in an escaped blank")
        << R"(a=x\  sslkey=/a)" << "sslkey" << "" << R"(a=x\ )";
}

void TestDriverKeywords::setsLibpqParameters()
{
    QFETCH(QString, conninfo);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const std::optional<QString> written = withLibpqParameter(conninfo, key, value);
    // No text: the parameter cannot be set without changing what the others say.
    if (expected.isNull()) {
        QVERIFY(!written);
        return;
    }
    // Must come before the dereference below, since an empty optional has no text to compare.
    QVERIFY(written);
    QCOMPARE(*written, expected);
    // What was written reads back as set, and the other parameters as they were.
    QCOMPARE(libpqParameter(*written, key), std::optional<QString>(value));
    // Several rows carry a parameter b as a bystander. Where it is missing, both reads give an
    // empty string and still agree.
    const std::optional<QString> other = libpqParameter(conninfo, QStringLiteral("b"));
    QCOMPARE(libpqParameter(*written, QStringLiteral("b")), other);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// after it because the class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestDriverKeywords)
#include "tst_driverkeywords.moc"
