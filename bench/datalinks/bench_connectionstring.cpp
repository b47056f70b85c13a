// Throughput of the connection-string parser and writers, beside libpq's PQconninfoParse on a
// string of the same size and shape, and how the time grows: 1 MB (10,000 pairs), 10 MB
// (100,000) and 100 MB (1,000,000). Each figure is printed with its anchor and the ratio.
//
// Every timed run happens in a fresh process of its own, which builds its input untimed and then
// does the one thing once: that is how the program meets a string, and it gives every size and
// every parser the same allocator and cache state. A run repeated inside one process would find
// the small sizes' memory already mapped and cached but not the large ones', and would measure
// the allocator's history more than the parser. No allocator tuning anywhere.
#include "ConnectionString.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <time.h>

using namespace datalinks;

namespace {

// Pairs of about 100 characters, a quarter of them needing braces or quotes.
QString valueFor(int i)
{
    QString value = QStringLiteral("value-%1-").arg(i) + QString(70, u'x');
    if (i % 4 == 0)
        value += QStringLiteral(";with}braces");
    return value;
}

QString keywordFor(int i)
{
    return QStringLiteral("Keyword_%1").arg(i, 6, 10, QLatin1Char('0'));
}

PropertyList makeProperties(int pairs)
{
    PropertyList list;
    list.reserve(pairs);
    for (int i = 0; i < pairs; ++i)
        list.set(keywordFor(i), valueFor(i));
    return list;
}

// The text the writer gives for makeProperties(pairs), made directly, so that a parsing run does
// not first fill its heap with a property list.
QString makeText(Syntax syntax, int pairs)
{
    QString text;
    text.reserve(qsizetype(pairs) * 110);
    for (int i = 0; i < pairs; ++i) {
        if (i > 0)
            text += u';';
        text += keywordFor(i);
        text += u'=';
        const QString value = valueFor(i);
        if (i % 4 != 0)
            text += value;
        else if (syntax == Syntax::Odbc)
            text += u'{' + QString(value).replace(u'}', QStringLiteral("}}")) + u'}';
        else
            text += u'"' + value + u'"';
    }
    return text;
}

// The same pairs in libpq's keyword/value form: the same values, a quarter of them quoted as
// ours are braced. libpq knows a fixed set of keywords, so they come round in turn (a repeated
// keyword replaces the earlier value, so parsing still reads and stores every pair).
std::string makeLibpqText(int pairs)
{
    static const char *const keywords[] = {"application_name", "sslrootcert", "passfile", "sslcert",
                                           "sslkey", "dbname", "user", "options"};
    std::string text;
    text.reserve(std::size_t(pairs) * 110);
    for (int i = 0; i < pairs; ++i) {
        if (i > 0)
            text += ' ';
        text += keywords[i % 8];
        text += '=';
        const std::string value = valueFor(i).toStdString();
        text += i % 4 == 0 ? '\'' + value + '\'' : value;
    }
    return text;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

enum Work { ParseOdbc, ParseOleDb, ParseLibpq, WriteOdbc, WriteOleDb, WorkCount };
const char *const workNames[] = {"parse-odbc", "parse-oledb", "parse-libpq", "write-odbc", "write-oledb"};

// Timed runs in this process: the best of runs, in seconds of processor time (page faults
// included), and the size of the text in UTF-8 bytes. The input is built untimed first.
std::pair<double, qsizetype> runHere(Work work, int pairs, int runs)
{
    qsizetype sink = 0;
    qsizetype bytes = 0;
    std::function<void()> once;
    QString text;
    std::string libpqText;
    PropertyList properties;
    switch (work) {
    case ParseOdbc:
    case ParseOleDb: {
        const Syntax syntax = work == ParseOdbc ? Syntax::Odbc : Syntax::OleDb;
        text = makeText(syntax, pairs);
        bytes = text.toUtf8().size();
        once = [&, syntax] {
            const ParseResult r = syntax == Syntax::Odbc ? parseOdbc(text) : parseOleDb(text);
            if (!r.ok || r.properties.size() != pairs)
                qFatal("benchmark input did not parse");
            sink += r.properties.size();
        };
        break;
    }
    case ParseLibpq:
        libpqText = makeLibpqText(pairs);
        bytes = qsizetype(libpqText.size());
        once = [&] {
            char *error = nullptr;
            PQconninfoOption *options = PQconninfoParse(libpqText.c_str(), &error);
            if (!options)
                qFatal("libpq did not parse the benchmark input");
            sink += options[0].keyword != nullptr;
            PQconninfoFree(options);
        };
        break;
    case WriteOdbc:
    case WriteOleDb:
        properties = makeProperties(pairs);
        bytes = -1; // known only once written: measured after the timed runs
        once = [&] { sink += (work == WriteOdbc ? writeOdbc(properties) : writeOleDb(properties)).size(); };
        break;
    case WorkCount:
        break;
    }
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        const double start = threadCpuSeconds();
        once();
        best = std::min(best, threadCpuSeconds() - start);
    }
    if (bytes < 0)
        bytes = (work == WriteOdbc ? writeOdbc(properties) : writeOleDb(properties)).toUtf8().size();
    if (sink == 0)
        qFatal("nothing was measured");
    return {best, bytes};
}

struct Figure
{
    double seconds = 1e9; // the best run
    double megabytes = 0;
    double rate() const { return megabytes / seconds; }
};

struct Size
{
    int pairs;
    int runs;
    Figure work[WorkCount];
};

// Cold: each run in a fresh process, one timed run there. Warm: one process per kind of work,
// the best of its runs, so that later runs find memory that the earlier ones mapped and cached.
// Either way the kinds of work are taken in turns, so that a busy moment of the shared machine
// falls on all of them alike.
void measure(Size &size, bool warm)
{
    const int processes = warm ? 1 : size.runs;
    const int runsEach = warm ? size.runs : 1;
    for (int process = 0; process < processes; ++process) {
        for (int w = 0; w < WorkCount; ++w) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--run"), QString::fromLatin1(workNames[w]), QString::number(size.pairs),
                         QString::number(runsEach)});
            if (!child.waitForFinished(-1) || child.exitCode() != 0)
                qFatal("a measuring run failed: %s", child.readAllStandardError().constData());
            const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
            if (fields.size() != 2)
                qFatal("a measuring run gave no figure");
            Figure &figure = size.work[w];
            figure.seconds = std::min(figure.seconds, fields.at(0).toDouble());
            figure.megabytes = fields.at(1).toDouble() / 1e6;
        }
    }
}

QString verdict(double ratio, double limit, bool atMost)
{
    const bool met = atMost ? ratio <= limit : ratio >= limit;
    return QStringLiteral("goal %1 %2x: %3")
        .arg(atMost ? QStringLiteral("<=") : QStringLiteral(">="))
        .arg(limit, 0, 'f', 0)
        .arg(met ? QStringLiteral("met") : QStringLiteral("NOT met"));
}

void report(QTextStream &out, const Size &size)
{
    const Figure *f = size.work;
    const double anchor = f[ParseLibpq].rate();
    out.setRealNumberPrecision(1);
    out << f[ParseOdbc].megabytes << " MB, " << size.pairs << " pairs (libpq's text " << f[ParseLibpq].megabytes
        << " MB):\n";
    for (const Work w : {ParseOdbc, ParseOleDb}) {
        out.setRealNumberPrecision(1);
        out << (w == ParseOdbc ? "  parse ODBC   " : "  parse OLE DB ") << f[w].rate() << " MB/s, anchor libpq "
            << anchor << " MB/s, ratio ";
        out.setRealNumberPrecision(2);
        out << f[w].rate() / anchor << "x (" << verdict(f[w].rate() / anchor, 1, false) << ")\n";
    }
    out.setRealNumberPrecision(1);
    out << "  write ODBC   " << f[WriteOdbc].rate() << " MB/s, write OLE DB " << f[WriteOleDb].rate() << " MB/s\n";
    out.flush();
}

void reportGrowth(QTextStream &out, const Size (&sizes)[3])
{
    out.setRealNumberPrecision(2);
    const char *const labels[] = {"parse ODBC  ", "parse OLE DB", "libpq parse ", "write ODBC  ", "write OLE DB"};
    for (int w = 0; w < WorkCount; ++w) {
        for (int i = 1; i < 3; ++i) {
            const Figure &small = sizes[i - 1].work[w];
            const Figure &large = sizes[i].work[w];
            // Per the same growth of the data: the texts grow about, not exactly, tenfold.
            const double ratio = (large.seconds / small.seconds) / (large.megabytes / small.megabytes) * 10;
            out << "  " << labels[w] << ' ' << small.megabytes << " -> " << large.megabytes << " MB: "
                << large.seconds / small.seconds << "x the time; per 10x the data " << ratio << "x ("
                << verdict(ratio, 11, true) << ")\n";
        }
    }
    out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--run") == 0) {
        for (int w = 0; w < WorkCount; ++w) {
            if (std::strcmp(argv[2], workNames[w]) == 0) {
                const auto [seconds, bytes] = runHere(Work(w), std::atoi(argv[3]), std::atoi(argv[4]));
                std::printf("%.9f %lld\n", seconds, static_cast<long long>(bytes));
                return 0;
            }
        }
        return 2;
    }

    QCoreApplication app(argc, argv);
    if (makeText(Syntax::Odbc, 100) != writeOdbc(makeProperties(100))
        || makeText(Syntax::OleDb, 100) != writeOleDb(makeProperties(100)))
        qFatal("the benchmark's texts are not what the writers give");

    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "Connection-string grammar against libpq " << PQlibVersion() / 10000 << '.' << PQlibVersion() % 10000
        << " PQconninfoParse; processor time, page faults included; MB/s of UTF-8 text\n";
    for (const bool warm : {false, true}) {
        out << (warm ? "\nWARM: best run inside one process per kind of work (memory already mapped)\n"
                     : "\nCOLD: best of several runs, each in a fresh process (as the program meets one string)\n");
        Size sizes[] = {{10'000, 9, {}}, {100'000, 7, {}}, {1'000'000, 5, {}}};
        for (Size &size : sizes) {
            measure(size, warm);
            report(out, size);
        }
        reportGrowth(out, sizes);
    }
    return 0;
}
