#pragma once

#include <QMutex>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

// A loopback port that plays a TDS server just far enough to read what a client logs on to: it
// answers PRELOGIN saying it has no encryption, so the client sends its LOGIN7 in the clear, and
// records the database named there. Then it hangs up. No server is needed to see which database
// FreeTDS asks for.
class TdsLoginRecorder
{
public:
    TdsLoginRecorder()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::listen(m_fd, 8) == 0 && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~TdsLoginRecorder()
    {
        m_stop = true;
        m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TdsLoginRecorder(const TdsLoginRecorder &) = delete;
    TdsLoginRecorder &operator=(const TdsLoginRecorder &) = delete;
    int port() const { return m_port; }
    // The database of the last log-on received; empty when none came.
    QString database() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_database;
    }

private:
    static bool readable(int fd, int milliseconds)
    {
        pollfd watch{fd, POLLIN, 0};
        return ::poll(&watch, 1, milliseconds) == 1;
    }
    // One TDS packet: 8-byte header, its length at bytes 2-3, big-endian.
    static std::vector<unsigned char> readPacket(int fd)
    {
        std::vector<unsigned char> packet;
        unsigned char buffer[4096];
        while (packet.size() < 8 || packet.size() < std::size_t(packet[2] << 8 | packet[3])) {
            if (!readable(fd, 2000))
                return {};
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return {};
            packet.insert(packet.end(), buffer, buffer + n);
        }
        return packet;
    }
    void serve()
    {
        while (!m_stop) {
            if (m_fd < 0 || !readable(m_fd, 50))
                continue;
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            record(client);
            ::close(client);
        }
    }
    void record(int client)
    {
        if (readPacket(client).empty())
            return;
        // PRELOGIN reply: VERSION and ENCRYPTION (2: not supported), then the terminator.
        static const unsigned char reply[] = {0x04, 0x01, 0x00, 0x1a, 0x00, 0x00, 0x01, 0x00,
                                              0x00, 0x00, 0x0b, 0x00, 0x06, 0x01, 0x00, 0x11, 0x00, 0x01, 0xff,
                                              0x0c, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
        if (::send(client, reply, sizeof reply, MSG_NOSIGNAL) != ssize_t(sizeof reply))
            return;
        const std::vector<unsigned char> login = readPacket(client);
        // LOGIN7: ibDatabase and cchDatabase (little-endian) at 68 in the body, in UTF-16LE.
        if (login.size() < 8 + 72 || login[0] != 0x10)
            return;
        const unsigned char *body = login.data() + 8;
        const std::size_t offset = body[68] | body[69] << 8;
        const std::size_t characters = body[70] | body[71] << 8;
        if (8 + offset + 2 * characters > login.size())
            return;
        QString name;
        for (std::size_t i = 0; i < characters; ++i)
            name += QChar(char16_t(body[offset + 2 * i] | body[offset + 2 * i + 1] << 8));
        const QMutexLocker lock(&m_mutex);
        m_database = name;
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop = false;
    mutable QMutex m_mutex;
    QString m_database;
    std::thread m_thread;
};
