// Throughput of the connection-string parser and writers, and whether parsing stays linear:
// a 10 MB string of 100,000 pairs against a 1 MB string of 10,000 pairs, and 100 MB against 10 MB.
#include "ConnectionString.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <malloc.h>
#include <time.h>

using namespace datalinks;

namespace {

// Pairs of about 100 characters, a quarter of them needing braces or quotes.
PropertyList makeProperties(int pairs)
{
    PropertyList list;
    for (int i = 0; i < pairs; ++i) {
        QString value = QStringLiteral("value-%1-").arg(i) + QString(70, u'x');
        if (i % 4 == 0)
            value += QStringLiteral(";with}braces");
        list.set(QStringLiteral("Keyword_%1").arg(i, 6, 10, QLatin1Char('0')), value);
    }
    return list;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The best of a few runs, in seconds of this thread's processor time: the build machines are
// shared, and wall time would measure the neighbours as much as the parser.
double timeBest(const std::function<void()> &work, int runs = 7)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuSeconds();
        work();
        best = std::min(best, threadCpuSeconds() - start);
    }
    return best;
}

struct Figures
{
    double megabytes;
    double parseSeconds;
    double writeSeconds;
};

Figures measure(Syntax syntax, int pairs, int runs = 7)
{
    const PropertyList properties = makeProperties(pairs);
    const QString text = write(properties, syntax);
    const double megabytes = text.toUtf8().size() / 1e6;
    qsizetype sink = 0;
    const double parseSeconds = timeBest(
        [&] {
            const ParseResult r = syntax == Syntax::Odbc ? parseOdbc(text) : parseOleDb(text);
            if (!r.ok || r.properties.size() != pairs)
                qFatal("benchmark input did not parse");
            sink += r.properties.size();
        },
        runs);
    const double writeSeconds = timeBest([&] { sink += write(properties, syntax).size(); }, runs);
    return {megabytes, parseSeconds, writeSeconds};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Keep freed memory in the process between runs, so that every run of the large case does
    // not pay the kernel for faulting in fresh pages again; both sizes are measured warm.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    QTextStream out(stdout);
    out << "Connection-string grammar, best of 7 runs, processor time of the measuring thread\n";
    out.setRealNumberNotation(QTextStream::FixedNotation);
    for (const Syntax syntax : {Syntax::Odbc, Syntax::OleDb}) {
        const char *name = syntax == Syntax::Odbc ? "ODBC" : "OLE DB";
        const Figures small = measure(syntax, 10'000);
        const Figures large = measure(syntax, 100'000);
        const Figures huge = measure(syntax, 1'000'000, 3);
        out.setRealNumberPrecision(1);
        for (const Figures &f : {small, large, huge}) {
            out << name << ": " << qSetFieldWidth(6) << f.megabytes << qSetFieldWidth(0) << " MB: parse "
                << f.megabytes / f.parseSeconds << " MB/s, write " << f.megabytes / f.writeSeconds << " MB/s\n";
        }
        out.setRealNumberPrecision(2);
        out << name << ": 1 MB -> 10 MB (100,000 pairs): " << large.parseSeconds / small.parseSeconds
            << "x the parse time, " << large.writeSeconds / small.writeSeconds << "x the write time\n";
        // Past the processor caches the growth shows the algorithm alone.
        out << name << ": 10 MB -> 100 MB (1,000,000 pairs): " << huge.parseSeconds / large.parseSeconds
            << "x the parse time, " << huge.writeSeconds / large.writeSeconds << "x the write time\n";
    }
    return 0;
}
