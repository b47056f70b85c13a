// The list's order and completion under the system's collations, the arena that holds the
// names, and how a name that is not UTF-8 is shown.
#include "SortedNames.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <locale.h>
#include <string>
#include <vector>

namespace {
using Names = std::vector<std::string>;

// Asks for the collation category alone, since nothing else of a locale matters to the order.
// newlocale returns null when the system has no such locale; otherwise the object is freed at
// once, as only its existence counts. The pointer may still be compared with null afterwards, but
// must not be used.
bool localeAvailable(const char *name)
{
    const locale_t locale = newlocale(LC_COLLATE_MASK, name, nullptr);
    if (locale)
        freelocale(locale);
    return locale != nullptr;
}

// Skips when the system lacks the locale, which scripts/setup.sh generates.
#define REQUIRE_LOCALE(name)                                                                            \
    do {                                                                                                \
        if (!localeAvailable(name))                                                                     \
            QSKIP(qPrintable(QStringLiteral("locale %1 is missing; scripts/setup.sh generates it").arg(name))); \
    } while (false)

// Appends everything first and sorts once. From then on nameAtRow() follows the collation, while
// name() still counts in the order of adding.
SortedNames sortedNames(const Names &names, const char *locale)
{
    SortedNames list;
    for (const std::string &name : names)
        list.append(name);
    list.sort(NameCollation(locale));
    return list;
}

// Copies each name out of the list, so the result stays valid whatever happens to the list's
// storage and compares with the reference as plain strings.
Names rowsOf(const SortedNames &list)
{
    Names rows;
    for (size_t row = 0; row < list.size(); ++row)
        rows.emplace_back(list.nameAtRow(row));
    return rows;
}

// The reference orders, computed the plain way: a locale's strcoll as ls compares, and the
// case folding of the decoded names, each falling back to the bytes.
Names referenceOrder(Names names, const char *localeName)
{
    // Folding is chosen for "C" and "C.UTF-8" only. Every other name must be a locale the system
    // has, because strcoll_l below uses the handle unchecked; the tests therefore run
    // REQUIRE_LOCALE before they come here. POSIX and an unknown locale are covered by rows
    // written out by hand instead.
    const bool folded = QByteArray(localeName).startsWith("C");
    const locale_t locale = folded ? nullptr : newlocale(LC_COLLATE_MASK, localeName, nullptr);
    std::sort(names.begin(), names.end(), [&](const std::string &a, const std::string &b) {
        int order = 0;
        if (folded) {
            // UTF-8 keeps the order of code points in its bytes, so comparing the folded texts as
            // byte arrays gives the code point order.
            const QByteArray x = QString::fromUtf8(a).toCaseFolded().toUtf8();
            const QByteArray y = QString::fromUtf8(b).toCaseFolded().toUtf8();
            order = x < y ? -1 : y < x ? 1 : 0;
        } else {
            order = strcoll_l(a.c_str(), b.c_str(), locale);
        }
        // The fallback to bytes leaves only identical names equal, which fixes one result for the
        // sort. "A.udl" and "a.udl" both fold to "a.udl", so order is 0 and 0x41 before 0x61 puts
        // "A.udl" first.
        return order != 0 ? order < 0 : a < b;
    });
    if (locale)
        freelocale(locale);
    return names;
}

// Names that share long beginnings (longer than a key prefix), differ in case and accents
// only, and carry punctuation that some collations ignore.
Names generatedNames(int count)
{
    // 14 stems and two draws from 10 tails make at most 1400 different names. A call for 2000
    // therefore always holds at least 600 repeats, and each copy must keep a row of its own.
    const char *const stems[] = {"production-database-", "Production-Database-", "prodüction-", "éclair", "Eclair",
                                 "ecl-air", "Ärger", "arger", "zeta", "Émile", "a", "A", "a.b", "ab"};
    const char *const tails[] = {"", "eu-west-1", "EU-West-1", "eu-west-2", "ä", "Ä", "-", "01", "1", "ß"};
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    QRandomGenerator random(20261216);
    Names names;
    for (int i = 0; i < count; ++i) {
        std::string name = stems[random.bounded(int(std::size(stems)))];
        name += tails[random.bounded(int(std::size(tails)))];
        name += tails[random.bounded(int(std::size(tails)))];
        name += ".udl";
        names.push_back(name);
    }
    return names;
}
} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row it added. The type named in QFETCH must be the one given to addColumn. Each test builds its
// own list, so the tests share no state and may run singly.
class TestSortedNames : public QObject
{
    Q_OBJECT

private slots:
    void ordersAsTheLocaleCollates_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        const QStringList accented{"zeta.udl", "Ärger.udl", "éclair.udl", "Émile.udl", "alpha.udl", "Beta.udl"};
        // Ä folds to U+00E4 and É to U+00E9, both above z (U+007A), so the accented names come
        // last. Émile follows éclair because after the equal é, m is greater than c.
        QTest::newRow("C.UTF-8: case folded, then code points") << QByteArray("C.UTF-8") << accented
            << QStringList{"alpha.udl", "Beta.udl", "zeta.udl", "Ärger.udl", "éclair.udl", "Émile.udl"};
        QTest::newRow("de_DE: accents with their base letters") << QByteArray("de_DE.UTF-8") << accented
            << QStringList{"alpha.udl", "Ärger.udl", "Beta.udl", "éclair.udl", "Émile.udl", "zeta.udl"};
        QTest::newRow("fr_FR: accents with their base letters") << QByteArray("fr_FR.UTF-8") << accented
            << QStringList{"alpha.udl", "Ärger.udl", "Beta.udl", "éclair.udl", "Émile.udl", "zeta.udl"};
        // Under the folding rule the upper case name comes first, by its bytes; the de_DE row
        // below expects the opposite for the same pair. The two rules must not share a tie-break.
        QTest::newRow("C.UTF-8: names that fold alike keep byte order")
            << QByteArray("C.UTF-8") << QStringList{"a.udl", "A.udl", "b.udl"} << QStringList{"A.udl", "a.udl", "b.udl"};
        QTest::newRow("de_DE: lower case first among names equal but for case")
            << QByteArray("de_DE.UTF-8") << QStringList{"A.udl", "b.udl", "a.udl"} << QStringList{"a.udl", "A.udl", "b.udl"};
        // The three names differ only far behind their common beginning. A comparison that stopped
        // at a fixed-length key prefix would leave west-1 and west-2 undecided, and the case of
        // the first letter must not outweigh that last digit.
        QTest::newRow("de_DE: names alike in their first 16 key bytes")
            << QByteArray("de_DE.UTF-8")
            << QStringList{"production-database-eu-west-2.udl", "Production-Database-EU-West-1.udl", "production-database-eu-west-1.udl"}
            << QStringList{"production-database-eu-west-1.udl", "Production-Database-EU-West-1.udl", "production-database-eu-west-2.udl"};
        // "B" before "b" before "ä": the first two fold alike and fall back to bytes, and ä lies
        // above all ASCII letters.
        QTest::newRow("POSIX: as C") << QByteArray("POSIX") << QStringList{"b", "B", "ä", "a"} << QStringList{"a", "B", "b", "ä"};
        QTest::newRow("unknown locale: as C") << QByteArray("xx_XX.UTF-8") << QStringList{"ä", "b", "A"} << QStringList{"A", "b", "ä"};
    }
    void ordersAsTheLocaleCollates()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        // Only names with an underscore stand for locales that have to be installed. "C.UTF-8" and
        // "POSIX" have none, and "xx_XX" is meant to be absent, so skipping on it would lose the
        // row that tests the fallback.
        if (locale.contains('_') && !locale.startsWith("xx"))
            REQUIRE_LOCALE(locale.constData());
        Names bytes;
        for (const QString &name : names)
            bytes.push_back(name.toStdString());
        QStringList rows;
        const SortedNames list = sortedNames(bytes, locale.constData());
        for (const std::string &row : rowsOf(list))
            rows << QString::fromStdString(row);
        QCOMPARE(rows, expected);
    }

    // Two thousand names alike in long beginnings, case and accents, against the plain sorts.
    void ordersAsThePlainSortDoes_data()
    {
        // Two later _data slots call this one, so a row added here also runs the completion scan
        // and the test of names that are not UTF-8. Those tests skip on any locale but C.UTF-8
        // that is missing.
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8");
        QTest::newRow("de_DE.UTF-8") << QByteArray("de_DE.UTF-8");
        QTest::newRow("fr_FR.UTF-8") << QByteArray("fr_FR.UTF-8");
    }
    void ordersAsThePlainSortDoes()
    {
        QFETCH(QByteArray, locale);
        if (locale != "C.UTF-8")
            REQUIRE_LOCALE(locale.constData());
        const Names names = generatedNames(2000);
        // Both sides start from the same unsorted names. Repeated names are identical bytes, so
        // their mutual order cannot show in the comparison.
        QCOMPARE(rowsOf(sortedNames(names, locale.constData())), referenceOrder(names, locale.constData()));
    }

    void completesTheFirstMatchInTheListsOrder_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: no match
        const QStringList words{"Ärger.udl", "alpha.udl", "apfel.udl", "Émile.udl", "eclair.udl", "éclair2.udl", "zeta.udl"};
        // These expectations hold under all three rules, since the words were chosen so that the
        // first match is the same wherever the accented names are placed.
        for (const char *locale : {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
            const QByteArray l(locale);
            QTest::addRow("%s: plain letter skips its accented forms", locale) << l << words << "e" << "eclair.udl";
            // Émile also begins with the typed letter when case is ignored, but éclair2 sorts
            // before it under each rule, c being before m.
            QTest::addRow("%s: accented letter", locale) << l << words << "é" << "éclair2.udl";
            QTest::addRow("%s: case ignored on accented letters", locale) << l << words << "É" << "éclair2.udl";
            QTest::addRow("%s: case ignored", locale) << l << words << "ÄR" << "Ärger.udl";
            QTest::addRow("%s: nothing begins so", locale) << l << words << "q" << "";
            QTest::addRow("%s: longer than every name", locale) << l << words << "alpha.udl.bak" << "";
            // Every text begins with the empty text, so the answer is row 0 of the sorted list,
            // "a.udl", and not the first name added.
            QTest::addRow("%s: empty text matches the first row", locale) << l << QStringList{"b.udl", "a.udl"} << "" << "a.udl";
        }
        // Under a locale, an accented name can sort before the first plain match.
        QTest::newRow("de_DE: accented name sorts first, does not match")
            << QByteArray("de_DE.UTF-8") << QStringList{"éa.udl", "eb.udl"} << "e" << "eb.udl";
        // Lower case sorts first, so the typed upper case must not start the search past it.
        QTest::newRow("de_DE: upper case typed, lower case row first")
            << QByteArray("de_DE.UTF-8") << QStringList{"AB.udl", "ab.udl"} << "AB" << "ab.udl";
        // Both é names lie where a search for "e" lands, yet neither begins with a plain e. The
        // search must end without a match rather than settle for the neighbouring row.
        QTest::newRow("de_DE: only accented forms of the letter")
            << QByteArray("de_DE.UTF-8") << QStringList{"éa.udl", "Éb.udl", "f.udl"} << "e" << "";
        QTest::newRow("de_DE: accented, behind a plain form of the letter")
            << QByteArray("de_DE.UTF-8") << QStringList{"eb.udl", "éa.udl"} << "É" << "éa.udl";
        QTest::newRow("de_DE: text of ignored characters")
            << QByteArray("de_DE.UTF-8") << QStringList{"a.udl", "-b.udl", "--a.udl"} << "-" << "--a.udl";
        // "ab.udl" can lie among the candidates when the hyphen carries no weight, but its text
        // does not begin with "a-". Of the two that do, "a-b.udl" sorts first.
        QTest::newRow("de_DE: punctuation the collation ignores")
            << QByteArray("de_DE.UTF-8") << QStringList{"ab.udl", "a-z.udl", "a-b.udl"} << "a-" << "a-b.udl";
        // The typed text differs from the first row only in its last digit, so a match on the
        // shared beginning alone would wrongly give west-1.
        QTest::newRow("de_DE: match past the key prefix")
            << QByteArray("de_DE.UTF-8")
            << QStringList{"production-database-eu-west-1.udl", "production-database-eu-west-2.udl"}
            << "Production-Database-EU-West-2" << "production-database-eu-west-2.udl";
    }
    void completesTheFirstMatchInTheListsOrder()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QStringList, names);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        if (locale != "C.UTF-8")
            REQUIRE_LOCALE(locale.constData());
        Names bytes;
        for (const QString &name : names)
            bytes.push_back(name.toStdString());
        const SortedNames list = sortedNames(bytes, locale.constData());
        const qsizetype row = list.firstRowStartingWith(typed);
        // A row of -1 becomes a null QString, which QCOMPARE treats as equal to the empty text in
        // the "expected" column.
        QCOMPARE(row < 0 ? QString() : list.displayTextAtRow(size_t(row)), expected);
        // The first match is the first row, in the list's order, whose text begins with the typed.
        qsizetype reference = -1;
        // The scan stops at the first hit because the loop condition also asks that reference is
        // still negative.
        for (size_t r = 0; r < list.size() && reference < 0; ++r) {
            if (list.displayTextAtRow(r).startsWith(typed, Qt::CaseInsensitive))
                reference = qsizetype(r);
        }
        // Comparing row numbers is stricter than comparing texts: it also catches a wrong row that
        // happens to show the same text, and a match with an empty name that would look like none.
        QCOMPARE(row, reference);
    }

    // Over many names alike in beginnings, case and accents, every prefix completes to the first
    // row that begins with it.
    void completionAgreesWithAScanOverTheRows_data() { ordersAsThePlainSortDoes_data(); }
    void completionAgreesWithAScanOverTheRows()
    {
        QFETCH(QByteArray, locale);
        if (locale != "C.UTF-8")
            REQUIRE_LOCALE(locale.constData());
        // 400 names suffice here, because the test below costs a full scan for every prefix of
        // every name.
        const SortedNames list = sortedNames(generatedNames(400), locale.constData());
        QStringList texts;
        for (size_t r = 0; r < list.size(); ++r)
            texts << list.displayTextAtRow(r);
        for (const QString &name : std::as_const(texts)) {
            // Prefixes of 1, 4, 7 and so on characters keep the run short and still reach behind
            // the long shared beginnings.
            for (qsizetype length = 1; length <= name.size(); length += 3) {
                // toUpper() turns ß into SS, so an upper-cased prefix may match no row, not even
                // the one it came from. The scan then gives -1 and the list has to agree.
                for (const QString &typed : {name.left(length), name.left(length).toUpper()}) {
                    const auto match = std::find_if(texts.cbegin(), texts.cend(), [&typed](const QString &text) {
                        return text.startsWith(typed, Qt::CaseInsensitive);
                    });
                    QCOMPARE(list.firstRowStartingWith(typed), match == texts.cend() ? -1 : match - texts.cbegin());
                }
            }
        }
    }

    void showsNamesThatAreNotUtf8Recognisably_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("isText");
        QTest::newRow("valid UTF-8") << QByteArray("Ärger.udl") << "Ärger.udl" << true;
        // Each byte that is not part of valid UTF-8 is shown as \x and two upper case hex digits,
        // so different stray bytes stay distinguishable.
        QTest::newRow("stray bytes") << QByteArray("bad\xff\xfe.udl") << "bad\\xFF\\xFE.udl" << false;
        // Only the stray byte is escaped: C3 A9 is a complete é and stays readable, while 80 is a
        // continuation byte with nothing to continue.
        QTest::newRow("a character, then a stray byte") << QByteArray("\xc3\xa9\x80.udl") << "é\\x80.udl" << false;
        QTest::newRow("sequence cut at the end") << QByteArray("a\xc3") << "a\\xC3" << false;
        // C0 AF would decode to 0x2F, a slash, which a file name cannot contain. The overlong form
        // is invalid UTF-8 and must be shown as its two bytes.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf.udl") << "\\xC0\\xAF.udl" << false;
        // ED A0 80 has the shape of a three-byte character but works out to U+D800, a surrogate
        // half, which UTF-8 does not allow.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80.udl") << "\\xED\\xA0\\x80.udl" << false;
        // F4 90 80 80 works out to U+110000, one past the last code point, so all four bytes are
        // escaped.
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "\\xF4\\x90\\x80\\x80" << false;
        QTest::newRow("four-byte character") << QByteArray("\xf0\x9f\x98\x80.udl") << "\U0001F600.udl" << true;
    }
    void showsNamesThatAreNotUtf8Recognisably()
    {
        QFETCH(QByteArray, name);
        // The view borrows the bytes of name, which lives to the end of the function. QTEST below
        // fetches the named column itself and compares it with the result.
        const std::string_view bytes(name.constData(), size_t(name.size()));
        QTEST(NameCollation::displayText(bytes), "shown");
        QTEST(NameCollation::isText(bytes), "isText");
    }

    // A name that is not UTF-8 sorts and completes by the text it is shown as, under every rule.
    void namesThatAreNotUtf8SortAndComplete_data() { ordersAsThePlainSortDoes_data(); }
    void namesThatAreNotUtf8SortAndComplete()
    {
        QFETCH(QByteArray, locale);
        if (locale != "C.UTF-8")
            REQUIRE_LOCALE(locale.constData());
        // The name "\xe9t\xe9.udl" is "été.udl" in Latin-1. The hex escapes end at t and at the
        // full stop, as neither is a hex digit.
        const SortedNames list = sortedNames({"zeta.udl", "bad\xff\xfe.udl", "bad.udl", "alpha.udl", "\xe9t\xe9.udl"},
                                             locale.constData());
        QCOMPARE(list.size(), size_t(5));
        const qsizetype row = list.firstRowStartingWith(QStringLiteral("bad\\x"));
        QVERIFY(row >= 0);
        // Completion works on the shown text, but the row must still give back the original bytes,
        // or the name could no longer be used to find its file.
        QCOMPARE(list.nameAtRow(size_t(row)), std::string_view("bad\xff\xfe.udl"));
        // A stray byte first: the shown text begins with its escape (Latin-1, not UTF-8).
        const qsizetype latin1 = list.firstRowStartingWith(QStringLiteral("\\xE9t"));
        QVERIFY(latin1 >= 0);
        QCOMPARE(list.nameAtRow(size_t(latin1)), std::string_view("\xe9t\xe9.udl"));
        QCOMPARE(list.firstRowStartingWith(QStringLiteral("\u00e9t")), -1);
        // Sorted as their shown texts would be.
        Names shown;
        for (size_t r = 0; r < list.size(); ++r)
            shown.push_back(list.displayTextAtRow(r).toStdString());
        // The shown texts are valid UTF-8, so the plain sort can order them. Equality means that
        // the rows already were in that order.
        QCOMPARE(shown, referenceOrder(shown, locale.constData()));
    }

    void arenaKeepsNamesAsAdded()
    {
        SortedNames list;
        list.append("b.udl");
        list.append("");
        list.append(std::string(300, 'x'));
        list.append("a.udl");
        QCOMPARE(list.size(), size_t(4));
        // The byte count is the sum of the names' lengths, 310 here, with nothing added for
        // separators or ends. The empty name adds 0 yet keeps its own index, as the next check
        // shows.
        QCOMPARE(list.nameBytes(), size_t(5 + 0 + 300 + 5));
        QCOMPARE(list.name(1), std::string_view());
        QCOMPARE(list.name(2).size(), size_t(300));
        QVERIFY(!list.isSorted());

        // Taken before the original is sorted, so the later sort must not reach the copy either.
        SortedNames copy = list.copyOfNames();
        list.sort(NameCollation("C"));
        QCOMPARE(rowsOf(list), (Names{"", "a.udl", "b.udl", std::string(300, 'x')}));
        // The copy is unsorted and independent: adding to it leaves the original alone.
        QVERIFY(!copy.isSorted());
        // An unsorted list gives -1 even though it holds "a.udl"; completion needs sort() first.
        QCOMPARE(copy.firstRowStartingWith(QStringLiteral("a")), -1);
        copy.append("c.udl");
        QCOMPARE(copy.size(), size_t(5));
        QCOMPARE(list.size(), size_t(4));
        QCOMPARE(copy.name(0), std::string_view("b.udl"));
        copy.clear();
        QCOMPARE(copy.size(), size_t(0));
        // Read after the copy was cleared: index 3 still counts in the order of adding, although
        // the list has been sorted meanwhile.
        QCOMPARE(list.name(3), std::string_view("a.udl"));
    }

    // Many names grow the arena by remapping; every one must still read back intact.
    void arenaGrowsWithoutLosingNames()
    {
        SortedNames list;
        // 7919 has no factor in common with 100000, so the product modulo 100000 takes each value
        // from 0 to 99999 once, in scattered order. The largest product, 99999 * 7919, still fits
        // an int.
        for (int i = 0; i < 100000; ++i)
            list.append(std::to_string(i * 7919 % 100000) + "-name.udl");
        // Every 997th name is read back, 101 in all, spread from the oldest part of the arena to
        // the newest.
        for (size_t i = 0; i < list.size(); i += 997)
            QCOMPARE(list.name(i), std::string_view(std::to_string(i * 7919 % 100000) + "-name.udl"));
        list.sort(NameCollation("C"));
        QCOMPARE(list.nameAtRow(0), std::string_view("0-name.udl"));
        // A hyphen (0x2D) sorts before any digit, so "9999-name.udl" comes before
        // "99999-name.udl". The order is that of text, not of numbers.
        QCOMPARE(list.nameAtRow(list.size() - 1), std::string_view("99999-name.udl"));
    }
};

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestSortedNames)
#include "tst_sortednames.moc"
