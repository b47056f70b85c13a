#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Sets an environment variable for a scope (a null value unsets it) and puts back what was there.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_saved(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
    {
        set(value);
    }
    ~ScopedEnvironment() { set(m_wasSet ? m_saved : QByteArray()); }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    void set(const QByteArray &value) const
    {
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, value);
    }

    const char *m_name;
    QByteArray m_saved;
    bool m_wasSet;
};

// A FIFO that tells whether anyone opened it to read, and never lets such a reader wait: a thread
// keeps trying to open its writing end without waiting, which succeeds only while a reader holds
// it open, and closes it again at once, so the reader sees the end of the file. A test that puts
// a FIFO where a file belongs thus fails on wasOpened() instead of hanging.
class WatchedFifo
{
public:
    explicit WatchedFifo(const QString &path)
        : m_path(QFile::encodeName(path)), m_made(::mkfifo(m_path.constData(), 0600) == 0)
    {
        m_watcher = std::thread([this] { watch(); });
    }
    ~WatchedFifo()
    {
        m_stop = true;
        m_watcher.join();
    }
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool made() const { return m_made; }
    bool wasOpened() const { return m_opened; }

private:
    void watch()
    {
        while (!m_stop) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    QByteArray m_path;
    bool m_made;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watcher;
};
