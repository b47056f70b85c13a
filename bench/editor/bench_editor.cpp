// Opening the editor over large data-link directories, and the cost of one completed key.
// Prints medians; it judges nothing. Run: build/default/bin/bench_editor [max-files]
#include "TConnEditForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
QString fixtureDirectory(int files)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/quorlin-bench/%1").arg(files);
    const QString done = dir + "/.complete";
    if (QFile::exists(done))
        return dir;
    QDir().mkpath(dir);
    for (int i = 0; i < files; ++i) {
        // Mixed case and a spread of prefixes, as real names have.
        const char first = char((i % 2 ? 'A' : 'a') + i % 26);
        const QByteArray name = QFile::encodeName(dir) + "/" + first + "conn" + QByteArray::number(i) + ".udl";
        const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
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

double bareReaddirAndSortMs(const QString &directory)
{
    QElapsedTimer timer;
    timer.start();
    std::vector<std::string> names;
    DIR *dir = opendir(QFile::encodeName(directory).constData());
    while (const dirent *entry = readdir(dir))
        names.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return timer.nsecsElapsed() / 1e6;
}

double openEditorMs(const QString &directory)
{
    QElapsedTimer timer;
    timer.start();
    {
        TConnEditForm form(nullptr, [&] { return directory; });
        form.show();
        QCoreApplication::processEvents();
        form.close();
    }
    return timer.nsecsElapsed() / 1e6;
}

double keyMs(const QString &directory)
{
    TConnEditForm form(nullptr, [&] { return directory; });
    form.UseDataLinkFile->setChecked(true);
    form.show();
    QLineEdit *edit = form.DataLinkFile->lineEdit();
    std::vector<double> times;
    const char keys[] = "bkqzm";
    for (int i = 0; i < 50; ++i) {
        edit->clear();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(edit, keys[i % 5]);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int maxFiles = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::printf("%10s %14s %14s %12s %10s\n", "files", "open ms", "readdir+sort", "ms/file", "key ms");
    double emptyOpen = 0;
    for (const int files : {0, 1000, 100000, 1000000}) {
        if (files > maxFiles)
            break;
        const QString dir = fixtureDirectory(files);
        const int runs = files >= 1000000 ? 3 : 7;
        std::vector<double> open, bare;
        for (int r = 0; r < runs; ++r) {
            bare.push_back(bareReaddirAndSortMs(dir));
            open.push_back(openEditorMs(dir));
        }
        const double openMedian = median(open);
        const double bareMedian = median(bare);
        if (files == 0)
            emptyOpen = openMedian;
        std::printf("%10d %14.2f %14.2f %12.5f %10.4f\n", files, openMedian, bareMedian,
                    files ? (openMedian - emptyOpen) / files : 0.0, keyMs(dir));
        if (files == 100000)
            std::printf("%10s open / (empty open + readdir+sort) = %.2f (goal <= 1.5)\n", "", openMedian / (emptyOpen + bareMedian));
    }
    return 0;
}
