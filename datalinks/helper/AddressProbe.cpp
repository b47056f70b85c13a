#include "AddressProbe.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <time.h>

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Resolves within the deadline: a resolver that waits on an unreachable name server must not
// hold the test past its timeout, so the lookup runs asynchronously and is given up on.
addrinfo *resolve(const std::string &host, const std::string &port, Clock::time_point deadline)
{
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The request lives on the heap and is never freed: a lookup given up on may still write to it.
    auto *request = new gaicb{};
    auto *hintsCopy = new addrinfo(hints);
    request->ar_name = strdup(host.c_str());
    request->ar_service = strdup(port.c_str());
    request->ar_request = hintsCopy;
    gaicb *list[] = {request};
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0)
        return nullptr;
    for (;;) {
        const int left = millisecondsLeft(deadline);
        const timespec wait{left / 1000, long(left % 1000) * 1000000L};
        const gaicb *const waitList[] = {request};
        const int rc = gai_suspend(waitList, 1, &wait);
        if (rc == EAI_AGAIN && left == 0)
            return nullptr;
        if (rc == EAI_INTR || (rc == EAI_AGAIN && left > 0 && gai_error(request) == EAI_INPROGRESS))
            continue;
        break;
    }
    if (gai_error(request) == EAI_INPROGRESS)
        return nullptr;
    return gai_error(request) == 0 ? request->ar_result : nullptr;
}

enum class Reach { Connected, Refused, Silent };

Reach connectWithin(const addrinfo *address, Clock::time_point deadline, int *socketOut)
{
    const int fd = socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          address->ai_protocol);
    if (fd < 0)
        return Reach::Silent;
    if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
        *socketOut = fd;
        return Reach::Connected;
    }
    if (errno != EINPROGRESS) {
        const bool refused = errno == ECONNREFUSED;
        close(fd);
        return refused ? Reach::Refused : Reach::Silent;
    }
    pollfd watch{fd, POLLOUT, 0};
    int ready = 0;
    do {
        ready = poll(&watch, 1, millisecondsLeft(deadline));
    } while (ready < 0 && errno == EINTR);
    int error = 0;
    socklen_t length = sizeof error;
    if (ready <= 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        close(fd);
        return Reach::Silent;
    }
    if (error != 0) {
        close(fd);
        return error == ECONNREFUSED ? Reach::Refused : Reach::Silent;
    }
    *socketOut = fd;
    return Reach::Connected;
}

bool sendAll(int fd, const unsigned char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// The first bytes the server sends, up to size; fewer when it closes or the time is up.
std::size_t receiveSome(int fd, unsigned char *buffer, std::size_t size, Clock::time_point deadline)
{
    std::size_t got = 0;
    while (got < size) {
        pollfd watch{fd, POLLIN, 0};
        const int ready = poll(&watch, 1, millisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t n = recv(fd, buffer + got, size - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    return got;
}

// Asks in the protocol's own first words and judges the first bytes of the reply:
// PostgreSQL: an SSLRequest, answered by one byte, 'S' or 'N' (or 'E' from a server too old for it);
// MariaDB: nothing to ask, the server greets first with protocol version 10 after a 4-byte header;
// TDS: a PRELOGIN packet (type 0x12), answered by a packet of type 0x04.
std::string speaksProtocol(int fd, ProbeProtocol protocol, Clock::time_point deadline)
{
    static const unsigned char sslRequest[] = {0, 0, 0, 8, 0x04, 0xd2, 0x16, 0x2f};
    static const unsigned char preLogin[] = {0x12, 0x01, 0x00, 0x14, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                             0x06, 0x00, 0x06, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    unsigned char reply[8] = {};
    switch (protocol) {
    case ProbeProtocol::None:
        return "speaks";
    case ProbeProtocol::PostgreSQL: {
        if (!sendAll(fd, sslRequest, sizeof sslRequest))
            return "other";
        // A MariaDB server greets before it reads: more than one byte is not PostgreSQL's answer.
        const std::size_t got = receiveSome(fd, reply, 1, deadline);
        if (got == 0)
            return millisecondsLeft(deadline) == 0 ? "silent" : "other";
        if (reply[0] != 'S' && reply[0] != 'N' && reply[0] != 'E')
            return "other";
        pollfd more{fd, POLLIN, 0};
        if (reply[0] != 'E' && poll(&more, 1, 50) > 0 && recv(fd, reply, 1, MSG_PEEK | MSG_DONTWAIT) > 0)
            return "other";
        return "speaks";
    }
    case ProbeProtocol::MariaDB: {
        // A server of another protocol may wait for the client to speak first, as PostgreSQL's
        // does: when no greeting comes in the first half of the time, speak, and any reply or a
        // close is another protocol's; only a port that stays silent throughout is silent.
        const Clock::time_point greetingDeadline = Clock::now() + (deadline - Clock::now()) / 2;
        std::size_t got = receiveSome(fd, reply, 5, greetingDeadline);
        if (got == 0) {
            if (!sendAll(fd, sslRequest, sizeof sslRequest))
                return "other";
            got = receiveSome(fd, reply, 1, deadline);
            return got == 0 && millisecondsLeft(deadline) == 0 ? "silent" : "other";
        }
        // An error packet (0xff) in place of the greeting is the server's too: it refuses this host.
        return got == 5 && (reply[4] == 10 || reply[4] == 0xff) ? "speaks" : "other";
    }
    case ProbeProtocol::Tds: {
        if (!sendAll(fd, preLogin, sizeof preLogin))
            return "other";
        const std::size_t got = receiveSome(fd, reply, 1, deadline);
        if (got == 0)
            return millisecondsLeft(deadline) == 0 ? "silent" : "other";
        return reply[0] == 0x04 ? "speaks" : "other";
    }
    }
    return "speaks";
}

} // namespace

ProbeProtocol probeProtocolByName(const std::string &name)
{
    if (name == "postgresql")
        return ProbeProtocol::PostgreSQL;
    if (name == "mariadb")
        return ProbeProtocol::MariaDB;
    if (name == "tds")
        return ProbeProtocol::Tds;
    return ProbeProtocol::None;
}

std::string probeAddress(const std::string &host, const std::string &port, ProbeProtocol protocol,
                         int timeoutMilliseconds)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    addrinfo *addresses = resolve(host, port, deadline);
    // A name server that does not answer in time leaves the name unresolved, as a refusal does.
    if (!addresses)
        return "unresolved";
    bool anyRefused = false;
    bool anySilent = false;
    for (const addrinfo *address = addresses; address; address = address->ai_next) {
        int fd = -1;
        switch (connectWithin(address, deadline, &fd)) {
        case Reach::Connected: {
            const std::string verdict = speaksProtocol(fd, protocol, deadline);
            close(fd);
            return verdict;
        }
        case Reach::Refused:
            anyRefused = true;
            break;
        case Reach::Silent:
            anySilent = true;
            break;
        }
    }
    return anySilent || !anyRefused ? "silent" : "refused";
}
