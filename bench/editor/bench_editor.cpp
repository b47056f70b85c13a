// Opening the editor over large data-link directories, the memory its list holds, and the cost of
// one completed key, each beside its anchor and measured in the same run:
//   open   / (empty open + readdir and sort by the same rule, the plain way)   goal <= 1.5
//   memory held by the open editor / bytes of the names                        goal <= 2
//   the peak while the list was sorted / bytes of the names                    goal <= 2
//   one completed key                                                          goal <= 1 ms
// Names are 20 to 40 bytes, some with accented letters. Runs under C.UTF-8 (folded code point
// order) and de_DE.UTF-8 (the locale's collation) when the system has it. Prints figures; it
// judges nothing. Run: build/default/bin/bench_editor [max-files]
#include "TConnEditForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
const char *const stems[] = {"customer-orders", "Ärger-tickets", "inventory", "éclair-bakery", "Billing-Archive",
                             "Zürich-branch", "sales-reporting", "Émile-personal", "warehouse-stock", "naïve-bayes-lab"};
const char *const regions[] = {"eu-west", "US-East", "ap-south", "Île-de-France"};

// The name of file i: 20 to 40 bytes, about two in five with a non-ASCII letter.
std::string fixtureName(int i)
{
    char name[64];
    snprintf(name, sizeof name, "%s-%s-%d.udl", stems[i % 10], regions[(i / 10) % 4], (i * 7919) % 1000003);
    return name;
}

QString fixtureDirectory(int files)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/quorlin-bench/names-20-40/%1").arg(files);
    const QString done = dir + "/.complete";
    if (QFile::exists(done))
        return dir;
    QDir().mkpath(dir);
    const QByteArray prefix = QFile::encodeName(dir) + "/";
    for (int i = 0; i < files; ++i) {
        const int fd = ::open((prefix + fixtureName(i).c_str()).constData(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0)
            ::close(fd);
    }
    QFile(done).open(QIODevice::WriteOnly);
    return dir;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long residentKb()
{
    FILE *statm = fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (statm) {
        if (fscanf(statm, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Starts a new peak of resident memory for the process (Linux's clear_refs), and reads it.
void resetPeakResident()
{
    if (FILE *refs = fopen("/proc/self/clear_refs", "w")) {
        fputs("5", refs);
        fclose(refs);
    }
}

long peakResidentKb()
{
    long peak = 0;
    if (FILE *status = fopen("/proc/self/status", "r")) {
        char line[256];
        while (fgets(line, sizeof line, status)) {
            if (sscanf(line, "VmHWM: %ld kB", &peak) == 1)
                break;
        }
        fclose(status);
    }
    return peak;
}

bool isFoldedOrder()
{
    const char *name = setlocale(LC_COLLATE, nullptr);
    return !name || strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0 || strncmp(name, "C.", 2) == 0;
}

// The plain way to list and sort by the same rule: a string per name and per key (the case
// folding, or the locale's strxfrm key), then a sort of the rows by key.
double floorReaddirAndSortMs(const QString &directory, size_t *nameBytes)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<std::string> names;
    DIR *dir = opendir(QFile::encodeName(directory).constData());
    while (const dirent *entry = readdir(dir)) {
        const size_t length = strlen(entry->d_name);
        if (length >= 4 && memcmp(entry->d_name + length - 4, ".udl", 4) == 0)
            names.emplace_back(entry->d_name, length);
    }
    closedir(dir);
    std::vector<std::string> keys;
    keys.reserve(names.size());
    const bool folded = isFoldedOrder();
    for (const std::string &name : names) {
        if (folded && std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; })) {
            std::string key = name;
            for (char &c : key)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            keys.push_back(std::move(key));
        } else if (folded) {
            keys.push_back(QString::fromUtf8(name).toCaseFolded().toStdString());
        } else {
            std::string key(strxfrm(nullptr, name.c_str(), 0), '\0');
            strxfrm(key.data(), name.c_str(), key.size() + 1);
            keys.push_back(std::move(key));
        }
    }
    std::vector<unsigned> order(names.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return keys[a] < keys[b]; });
    const double ms = timer.nsecsElapsed() / 1e6;
    *nameBytes = 0;
    for (const std::string &name : names)
        *nameBytes += name.size();
    return ms;
}

struct Open
{
    double ms = 0;
    long heldKb = 0; // resident growth while the editor is open
    long peakKb = 0; // the highest it reached while opening
};

Open openEditor(const QString &directory)
{
    Open result;
    const long before = residentKb();
    resetPeakResident();
    QElapsedTimer timer;
    timer.start();
    {
        TConnEditForm form(nullptr, [&] { return directory; });
        form.show();
        QCoreApplication::processEvents();
        result.heldKb = residentKb() - before;
        result.peakKb = peakResidentKb() - before;
        form.close();
    }
    result.ms = timer.nsecsElapsed() / 1e6;
    return result;
}

struct Keys
{
    double medianMs = 0;
    double slowestMs = 0;
};

Keys completedKeys(const QString &directory)
{
    TConnEditForm form(nullptr, [&] { return directory; });
    form.UseDataLinkFile->setChecked(true);
    form.show();
    QLineEdit *edit = form.DataLinkFile->lineEdit();
    std::vector<double> times;
    const QString keys = QStringLiteral("eéizÉcq-w");
    for (int i = 0; i < 45; ++i) {
        edit->clear();
        QElapsedTimer timer;
        timer.start();
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(keys[i % keys.size()]), Qt::NoModifier);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return {median(times), *std::max_element(times.begin(), times.end())};
}

void runUnder(const char *locale, int maxFiles)
{
    if (!setlocale(LC_COLLATE, locale)) {
        std::printf("\n%s: not on this system (scripts/setup.sh generates it)\n", locale);
        return;
    }
    std::printf("\nLC_COLLATE=%s\n%9s %9s %9s %7s %8s %8s %8s %6s %6s %9s %9s\n", locale, "files", "open ms", "floor ms",
                "ratio", "held MB", "peak MB", "names MB", "held", "peak", "key ms", "worst ms");
    double emptyOpen = 0;
    long emptyHeld = 0;
    for (const int files : {0, 100000, 1000000}) {
        if (files > maxFiles)
            break;
        const QString dir = fixtureDirectory(files);
        const int runs = files >= 1000000 ? 3 : files ? 5 : 9;
        std::vector<double> open, floor;
        std::vector<double> held, peak;
        size_t nameBytes = 0;
        for (int r = 0; r < runs; ++r) {
            floor.push_back(floorReaddirAndSortMs(dir, &nameBytes));
            const Open o = openEditor(dir);
            open.push_back(o.ms);
            held.push_back(double(o.heldKb));
            peak.push_back(double(o.peakKb));
        }
        const double openMs = median(open), floorMs = median(floor), heldKb = median(held), peakKb = median(peak);
        if (files == 0) {
            emptyOpen = openMs;
            emptyHeld = long(heldKb);
            std::printf("%9d %9.1f %9.1f %7s %8s %8s %8s %6s %6s %9s %9s\n", files, openMs, floorMs, "-", "-", "-", "-", "-",
                        "-", "-", "-");
            continue;
        }
        const double heldMb = (heldKb - double(emptyHeld)) / 1024.0;
        const double peakMb = (peakKb - double(emptyHeld)) / 1024.0;
        const double namesMb = double(nameBytes) / (1024.0 * 1024.0);
        const Keys keys = completedKeys(dir);
        std::printf("%9d %9.1f %9.1f %7.2f %8.1f %8.1f %8.1f %6.2f %6.2f %9.4f %9.3f\n", files, openMs, floorMs,
                    openMs / (emptyOpen + floorMs), heldMb, peakMb, namesMb, heldMb / namesMb, peakMb / namesMb,
                    keys.medianMs, keys.slowestMs);
        std::fflush(stdout);
    }
}
// The load average, so that figures taken on a shared machine say how shared it was.
void printLoad(const char *when)
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    if (loadavg.open(QIODevice::ReadOnly))
        std::printf("load average %s: %s\n", when, loadavg.readLine().trimmed().constData());
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int maxFiles = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::printf("ratio: open / (empty open + floor), goal <= 1.5; held and peak / names, goal <= 2; "
                "key ms (median) goal <= 1\n");
    printLoad("at the start");
    for (const char *locale : {"C.UTF-8", "de_DE.UTF-8"})
        runUnder(locale, maxFiles);
    printLoad("at the end");
    return 0;
}
