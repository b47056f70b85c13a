/*
 * Asks unknownKeyword() about one keyword at a time for a given driver family, and checks both its
 * verdict and the spelling it offers instead. Qt Test pairs each _data function with the test of
 * the same name and runs that test once per row. One test turns the question round and feeds in
 * the sheet's own keywords, and the last compares the finished sentence word for word. The tests
 * share no state, so they can run in any order.
 */
#include "DriverKeywords.h"
#include "DriverVocabulary.h"

#include <QTest>

using namespace datalinks;

Q_DECLARE_METATYPE(datalinks::DriverFamily)

// The keywords a driver reads, by its documentation: a keyword it does not read is named, with
// the one it most likely meant when one is close, and a keyword it reads never is.
class TestDriverVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void namesWhatTheDriverIgnores_data();
    void namesWhatTheDriverIgnores();
    void everyFieldOfTheSheetIsAKeywordTheDriverReads_data();
    void everyFieldOfTheSheetIsAKeywordTheDriverReads();
    void theNoteNamesTheKeywordAndTheSuggestion();
};

// An empty "nearest" beside a true "unknown" means that the keyword is flagged without a
// suggestion.
void TestDriverVocabulary::namesWhatTheDriverIgnores_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("unknown");
    QTest::addColumn<QString>("nearest");
    const auto PG = DriverFamily::PostgreSQL;
    const auto LITE = DriverFamily::SQLite;
    // Servr is one letter short of Server, yet the longer Servername is expected: the suggestion
    // need not be the closest spelling.
    QTest::newRow("a letter missing, the sheet's keyword suggested") << PG << "Servr" << true << "Servername";
    QTest::newRow("two letters swapped") << PG << "Databsae" << true << "Database";
    QTest::newRow("a letter missing inside") << PG << "Databse" << true << "Database";
    QTest::newRow("libpq's name, which psqlODBC does not read") << PG << "sslmod" << true << "SSLmode";
    QTest::newRow("nothing near") << PG << "Frobnicate" << true << "";
    // Two changed letters turn Db into A6, which is accepted below, so counting edits alone would
    // suggest unrelated keywords.
    QTest::newRow("a short keyword is matched to no other") << PG << "Db" << true << "";
    QTest::newRow("any case") << PG << "servername" << false << "";
    QTest::newRow("an abbreviation") << PG << "A6" << false << "";
    QTest::newRow("an alias of the reader") << PG << "UID" << false << "";
    QTest::newRow("the driver manager's own") << PG << "DSN" << false << "";
    QTest::newRow("pqopt") << PG << "pqopt" << false << "";
    QTest::newRow("SQLite: a letter missing") << LITE << "Timout" << true << "Timeout";
    QTest::newRow("SQLite: any case") << LITE << "stepapi" << false << "";
    // Without a list the answer is silence, even for the Servr that is flagged for PostgreSQL.
    QTest::newRow("MariaDB's list is not shipped here: nothing is named")
        << DriverFamily::MariaDB << "SERVR" << false << "";
    QTest::newRow("FreeTDS's neither") << DriverFamily::FreeTDS << "Servr" << false << "";
    QTest::newRow("a driver not known") << DriverFamily::Generic << "Servr" << false << "";
}

void TestDriverVocabulary::namesWhatTheDriverIgnores()
{
    QFETCH(DriverFamily, family);
    QFETCH(QString, keyword);
    QFETCH(bool, unknown);
    QFETCH(QString, nearest);
    const std::optional<UnknownKeyword> found = unknownKeyword(family, keyword);
    QCOMPARE(found.has_value(), unknown);
    if (found)
        QCOMPARE(found->nearest, nearest);
}

void TestDriverVocabulary::everyFieldOfTheSheetIsAKeywordTheDriverReads_data()
{
    QTest::addColumn<DriverFamily>("family");
    QTest::newRow("PostgreSQL") << DriverFamily::PostgreSQL;
    QTest::newRow("SQLite") << DriverFamily::SQLite;
}

// The sheet's fields come from another table; one that the documented list lacked would be
// flagged as unknown beside its own field.
void TestDriverVocabulary::everyFieldOfTheSheetIsAKeywordTheDriverReads()
{
    QFETCH(DriverFamily, family);
    for (const KeywordInfo &info : keywordsFor(family)) {
        // Keywords that sit in a container are passed over; the rule is checked for the others.
        if (info.container.isEmpty())
            QVERIFY2(!unknownKeyword(family, info.keyword), qPrintable(info.keyword));
    }
}

void TestDriverVocabulary::theNoteNamesTheKeywordAndTheSuggestion()
{
    QCOMPARE(unknownKeywordNote(DriverFamily::PostgreSQL, {QStringLiteral("Servr"), QStringLiteral("Servername")}),
             QStringLiteral("Servr: PostgreSQL's driver does not know this keyword, and ignores it; did you mean "
                            "Servername?"));
    // An empty suggestion drops the question and ends the sentence with a full stop.
    QCOMPARE(unknownKeywordNote(DriverFamily::SQLite, {QStringLiteral("Frob"), QString()}),
             QStringLiteral("Frob: the SQLite driver does not know this keyword, and ignores it."));
}

// The Q_OBJECT class is defined in a .cpp, so moc's output has to be included after it.
QTEST_GUILESS_MAIN(TestDriverVocabulary)
#include "tst_drivervocabulary.moc"
