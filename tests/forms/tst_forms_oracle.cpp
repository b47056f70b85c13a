#include "Forms.h"
#include "FormsTestSupport.h"
#include "oracle/ExternalOracles.h"
#include "oracle/LibpqOracle.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace datalinks;
using namespace oracle;

// Our readers and writers judged by the real parsers, on texts made from each form's grammar by
// a seeded generator and on the kept cases: every text the generator found a disagreement on,
// and strings people really wrote, each with its source. A text both read must read the same,
// field by field, unless we name the field as left out; a text the real parser refuses we must
// refuse; a text we refuse must say why. What we write for what we read must read back, by the
// real parser, as what we meant.
//
// QUORLIN_ORACLE_INPUTS (texts per form, 400 unless set), QUORLIN_ORACLE_SEED (fixed unless set)
// and QUORLIN_ORACLE_SECONDS (a budget per form, 30 unless set) bound a run; scripts/oracle.sh runs
// longer campaigns and QUORLIN_ORACLE_FINDINGS names a file each disagreement is added to as a
// kept case's line.
class TestFormsOracle : public QObject
{
    Q_OBJECT

private slots:
    void generatedTexts_data();
    void generatedTexts();
    void keptCases_data();
    void keptCases();
};

namespace {

struct FormOracle
{
    QString formId;
    std::function<QString(Generator &)> generate;
    std::function<QList<std::optional<Reading>>(const QStringList &)> realReadings;
    std::function<Reading(const ConnectionSettings &)> view;
};

QList<std::optional<Reading>> libpqReadings(const QStringList &texts)
{
    QList<std::optional<Reading>> readings;
    for (const QString &text : texts)
        readings.append(libpqReading(text));
    return readings;
}

const QList<FormOracle> &oracles()
{
    static const QList<FormOracle> list = {
        {QStringLiteral("libpq-uri"), libpqUriText, libpqReadings, libpqView},
        {QStringLiteral("libpq-keywords"), libpqKeywordText, libpqReadings, libpqView},
        {QStringLiteral("jdbc-postgresql"), pgjdbcText, jdbcReadings, pgjdbcView},
        {QStringLiteral("jdbc-mariadb"), mariadbJdbcText, jdbcReadings, mariadbJdbcView},
        {QStringLiteral("jdbc-sqlite"), sqliteJdbcText, jdbcReadings, sqliteJdbcView},
        {QStringLiteral("sqlalchemy"), sqlalchemyText, sqlalchemyReadings, sqlalchemyView},
        {QStringLiteral("dotnet-sqlclient"), sqlClientText, sqlClientReadings, sqlClientView},
    };
    return list;
}

const FormOracle *findOracle(const QString &name)
{
    for (const FormOracle &o : oracles()) {
        if (o.formId == name)
            return &o;
    }
    return nullptr;
}

// Our form for an oracle: the JDBC oracles judge the one JDBC form, a driver each.
const Form *ourForm(const FormOracle &oracle)
{
    return findForm(oracle.formId.startsWith(QLatin1String("jdbc")) ? QStringLiteral("jdbc") : oracle.formId);
}

struct Disagreement
{
    QString text;
    QString detail;
};

struct Tally
{
    int agree = 0;
    int bothRefuse = 0;
    int weRefuse = 0;
    int named = 0;
    QList<Disagreement> disagreements;
    void add(const QString &text, const QString &detail) { disagreements.append({text, detail}); }
};

// The disagreements on the texts, both ways: our reading against the real one, and the real
// parser's reading of what we write for what we read against what we read.
Tally judge(const FormOracle &oracle, const QStringList &texts)
{
    const Form *form = ourForm(oracle);
    Tally tally;
    // A pasted text's blanks at its ends are the paste's, not the string's: every reader of ours
    // drops them, so the real parser is asked about the text without them.
    QStringList trimmed;
    for (const QString &text : texts)
        trimmed << text.trimmed();
    const QList<std::optional<Reading>> real = oracle.realReadings(trimmed);
    QList<FormResult> ours;
    QStringList written;
    QList<qsizetype> writtenFor;
    QList<QList<Omission>> omissions;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        ours.append(form->read(texts.at(i)));
        const FormResult &read = ours.constLast();
        if (!read.ok) {
            if (read.error.isEmpty())
                tally.add(texts.at(i), QStringLiteral("refused without a reason"));
            else if (real.at(i))
                ++tally.weRefuse;
            else
                ++tally.bothRefuse;
            continue;
        }
        // A key the real parser refuses the whole text over, which we name as not carried, is
        // said in words: what we write for it leaves the key out.
        if (!real.at(i) && read.settings.unmapped.isEmpty()) {
            tally.add(texts.at(i), QStringLiteral("the real parser refuses what we read"));
            continue;
        }
        if (!real.at(i)) {
            ++tally.named;
            continue;
        }
        const QStringList differing = differingFields(*real.at(i), oracle.view(read.settings), read.settings.unmapped.isEmpty()
                                                          ? QStringList()
                                                          : excusedFields({}, read.settings.unmapped));
        if (!differing.isEmpty()) {
            tally.add(texts.at(i), QStringLiteral("read differently: ") + differing.join(QStringLiteral("; ")));
            continue;
        }
        ++tally.agree;
        const FormText text = form->write(read.settings, WriteOptions{true});
        // An empty text is what a form with nothing to say writes (libpq's keywords), or what one
        // that cannot say the settings writes with its reasons.
        if (text.text.isEmpty() && !text.leftOut.isEmpty())
            continue;
        written << text.text;
        writtenFor << i;
        omissions << text.leftOut;
    }
    const QList<std::optional<Reading>> readBack = oracle.realReadings(written);
    for (qsizetype w = 0; w < written.size(); ++w) {
        const qsizetype i = writtenFor.at(w);
        if (!readBack.at(w)) {
            tally.add(texts.at(i), QStringLiteral("the real parser refuses what we write: ") + written.at(w));
            continue;
        }
        const QStringList differing = differingFields(*readBack.at(w), oracle.view(ours.at(i).settings),
                                                      excusedFields(omissions.at(w), ours.at(i).settings.unmapped));
        if (!differing.isEmpty())
            tally.add(texts.at(i), QStringLiteral("written as %1, read back differently: %2")
                                             .arg(written.at(w), differing.join(QStringLiteral("; "))));
    }
    return tally;
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

void keepFindings(const QString &oracle, const Tally &tally)
{
    const QString path = qEnvironmentVariable("QUORLIN_ORACLE_FINDINGS");
    if (path.isEmpty() || tally.disagreements.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    for (const Disagreement &d : tally.disagreements)
        file.write(QJsonDocument(QJsonObject{{"oracle", oracle}, {"text", d.text}, {"source", "oracle"}, {"found", d.detail}})
                       .toJson(QJsonDocument::Compact)
                   + '\n');
}

QString report(const Tally &tally)
{
    QStringList first;
    for (const Disagreement &d : tally.disagreements.mid(0, environmentNumber("QUORLIN_ORACLE_SHOW", 25)))
        first << QStringLiteral("%1\n    %2").arg(d.text, d.detail);
    return QStringLiteral("%1 disagreements, the first:\n%2").arg(tally.disagreements.size()).arg(first.join(u'\n'));
}

} // namespace

void TestFormsOracle::generatedTexts_data()
{
    QTest::addColumn<QString>("oracle");
    for (const FormOracle &o : oracles())
        QTest::newRow(qPrintable(o.formId)) << o.formId;
}

void TestFormsOracle::generatedTexts()
{
    QFETCH(QString, oracle);
    const FormOracle *o = findOracle(oracle);
    const int inputs = environmentNumber("QUORLIN_ORACLE_INPUTS", 400);
    const quint32 seed = quint32(environmentNumber("QUORLIN_ORACLE_SEED", 20261218));
    const QDeadlineTimer budget(qint64(environmentNumber("QUORLIN_ORACLE_SECONDS", 30)) * 1000);
    Generator generator(seed ^ quint32(qHash(oracle)));
    QStringList texts;
    while (texts.size() < inputs && !budget.hasExpired())
        texts << o->generate(generator);
    const Tally tally = judge(*o, texts);
    keepFindings(oracle, tally);
    qInfo("%s: %lld texts, %d read alike (each written and read back), %d refused by both, %d refused by us with a "
          "reason, %d refused by the real parser over a key we name as not carried, %lld disagreements",
          qPrintable(oracle), qsizetype(texts.size()), tally.agree, tally.bothRefuse, tally.weRefuse, tally.named,
          qsizetype(tally.disagreements.size()));
    QVERIFY2(tally.disagreements.isEmpty(), qPrintable(report(tally)));
}

// The kept cases, a row per oracle, asked of the real parser in one run.
void TestFormsOracle::keptCases_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QStringList>("texts");
    QMap<QString, QStringList> texts;
    for (const char *name : {"oracle/kept-cases.jsonl", "oracle/real-strings.jsonl"}) {
        QFile file(QFINDTESTDATA(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            const QByteArray bytes = file.readLine().trimmed();
            if (bytes.isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(bytes).object();
            const QString where = QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(line);
            QVERIFY2(findOracle(o.value(QLatin1String("oracle")).toString()), qPrintable(where + QStringLiteral(" names no oracle")));
            QVERIFY2(!o.value(QLatin1String("source")).toString().isEmpty(), qPrintable(where + QStringLiteral(" has no source")));
            texts[o.value(QLatin1String("oracle")).toString()] << o.value(QLatin1String("text")).toString();
        }
    }
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value();
}

void TestFormsOracle::keptCases()
{
    QFETCH(QString, oracle);
    QFETCH(QStringList, texts);
    const Tally tally = judge(*findOracle(oracle), texts);
    QVERIFY2(tally.disagreements.isEmpty(), qPrintable(report(tally)));
}

QTEST_GUILESS_MAIN(TestFormsOracle)
#include "tst_forms_oracle.moc"
