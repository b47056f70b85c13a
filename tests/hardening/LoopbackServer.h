#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A server on 127.0.0.1 for connection tests, run on a thread of its own:
// - NeverAnswers accepts every connection, reads what comes, and never says a word, so a
//   client waits until its own timeout (and the connection-test child stays alive meanwhile);
// - RefusesPassword speaks just enough of the PostgreSQL protocol to ask for a clear-text
//   password, keeps the password it receives, and refuses it as a server does ("28P01");
// - RefusesQuotingPassword does the same and quotes the password in its refusal.
// It only ever listens on loopback, stops when destroyed, and gives up on a client after a
// few seconds, so no test can leave it running.
class LoopbackServer
{
public:
    enum class Mode { NeverAnswers, RefusesPassword, RefusesQuotingPassword };

    explicit LoopbackServer(Mode mode) : m_mode(mode)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (const int fd : m_clients)
            ::close(fd);
        if (m_listener >= 0)
            ::close(m_listener);
    }

    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // 0 when the server could not listen.
    int port() const { return m_port; }
    int connectionCount() const { return m_connections; }
    // The password a client sent (RefusesPassword), as bytes on the wire.
    QByteArray receivedPassword() const
    {
        const std::lock_guard lock(m_mutex);
        return m_password;
    }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd listener{m_listener, POLLIN, 0};
            if (::poll(&listener, 1, 50) <= 0)
                continue;
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++m_connections;
            if (m_mode == Mode::NeverAnswers)
                m_clients.push_back(client); // held open, unanswered, until the server stops
            else {
                speakPostgres(client);
                ::close(client);
            }
        }
    }

    // Reads exactly n bytes, waiting at most a few seconds in all.
    bool readExactly(int fd, char *buffer, std::size_t n)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::size_t done = 0;
        while (done < n && !m_stop && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t got = ::read(fd, buffer + done, n - done);
            if (got <= 0)
                return false;
            done += std::size_t(got);
        }
        return done == n;
    }

    static quint32 bigEndian(const char *bytes)
    {
        const auto *b = reinterpret_cast<const unsigned char *>(bytes);
        return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
    }

    static QByteArray withLength(char type, const QByteArray &body)
    {
        const quint32 length = quint32(body.size() + 4);
        QByteArray message(1, type);
        for (int shift = 24; shift >= 0; shift -= 8)
            message.append(char((length >> shift) & 0xFF));
        return message + body;
    }

    static void send(int fd, const QByteArray &bytes) { (void)!::write(fd, bytes.constData(), std::size_t(bytes.size())); }

    void speakPostgres(int fd)
    {
        constexpr quint32 sslRequest = 80877103;
        constexpr quint32 gssRequest = 80877104;
        // The start-up packet, after any number of requests for encryption, which we decline.
        for (;;) {
            char header[8];
            if (!readExactly(fd, header, sizeof header))
                return;
            const quint32 length = bigEndian(header);
            const quint32 code = bigEndian(header + 4);
            if (code == sslRequest || code == gssRequest) {
                send(fd, "N");
                continue;
            }
            if (length < 8 || length > 65536)
                return;
            QByteArray rest(int(length - 8), '\0');
            if (!readExactly(fd, rest.data(), std::size_t(rest.size())))
                return;
            break;
        }
        // AuthenticationCleartextPassword.
        send(fd, withLength('R', QByteArray("\0\0\0\3", 4)));
        char header[5];
        if (!readExactly(fd, header, sizeof header) || header[0] != 'p')
            return;
        const quint32 length = bigEndian(header + 1);
        if (length < 4 || length > 65536)
            return;
        QByteArray body(int(length - 4), '\0');
        if (!readExactly(fd, body.data(), std::size_t(body.size())))
            return;
        if (body.endsWith('\0'))
            body.chop(1);
        {
            const std::lock_guard lock(m_mutex);
            m_password = body;
        }
        QByteArray error;
        error += QByteArray("SFATAL", 7);
        error += QByteArray("VFATAL", 7);
        error += QByteArray("C28P01", 7);
        QByteArray text("Mpassword authentication failed for user \"quorlin\"");
        // As a careless server might: the refusal quotes the password it was given.
        if (m_mode == Mode::RefusesQuotingPassword)
            text += " with password \"" + body + '"';
        error += text + '\0';
        error += '\0';
        send(fd, withLength('E', error));
    }

    const Mode m_mode;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::vector<int> m_clients;
    mutable std::mutex m_mutex;
    QByteArray m_password;
    std::thread m_thread;
};
