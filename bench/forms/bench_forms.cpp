// How long reading and writing each connection form takes for a typical string: a server, a
// port, a database, a user, a password with characters to escape, and a couple of parameters.
#include "Forms.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <time.h>

using namespace datalinks;

namespace {

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Microseconds per call: the best of a few rounds of many calls, in this thread's processor
// time, since the build machines are shared.
double microsecondsPerCall(const std::function<void()> &work, int calls = 2000, int rounds = 5)
{
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        const double start = threadCpuSeconds();
        for (int i = 0; i < calls; ++i)
            work();
        best = std::min(best, (threadCpuSeconds() - start) / calls);
    }
    return best * 1e6;
}

ConnectionSettings typical(DriverFamily family, const QString &port)
{
    ConnectionSettings s;
    s.family = family;
    s.hosts = {{QStringLiteral("db.example.com"), port}};
    s.database = QStringLiteral("sales");
    s.user = QStringLiteral("report_writer");
    s.password = QStringLiteral("p@ss;w0rd 'x'");
    s.parameters = {{QStringLiteral("application_name"), QStringLiteral("quarterly report"), QString()},
                    {QStringLiteral("connect_timeout"), QStringLiteral("10"), QString()}};
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "form              database      write µs   read µs   length\n";
    for (const Form &form : forms()) {
        for (const DriverFamily family : {DriverFamily::PostgreSQL, DriverFamily::FreeTDS}) {
            if (!formSupports(form, family))
                continue;
            const ConnectionSettings settings =
                typical(family, family == DriverFamily::PostgreSQL ? QStringLiteral("5432") : QStringLiteral("1433"));
            const WriteOptions options{true};
            const QString text = form.write(settings, options).text;
            volatile qsizetype sink = 0;
            const double write = microsecondsPerCall([&] { sink = sink + form.write(settings, options).text.size(); });
            const double read = microsecondsPerCall([&] { sink = sink + form.read(text).settings.hosts.size(); });
            out << QStringLiteral("%1%2%3%4%5\n")
                       .arg(form.id, -18)
                       .arg(databaseName(family), -12)
                       .arg(write, 10, 'f', 2)
                       .arg(read, 10, 'f', 2)
                       .arg(text.size(), 9);
        }
    }
    return 0;
}
