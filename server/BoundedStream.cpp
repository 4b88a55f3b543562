/*
 * Reads and writes one socket under limits: reads stop at a fixed deadline and at a byte
 * allowance, while each write waits for at most its own timeout. Received bytes can be held in a
 * Buffer that the caller owns and that must outlive the stream. Fill appends to that buffer, and
 * read empties it before it turns to the socket, so bytes keep their order.
 */
#include "server/BoundedStream.h"

#include <algorithm>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace server {

namespace {

constexpr size_t kReceiveChunk = 16 * 1024;

// A signal restarts the wait with the full time. poll also returns a positive count for a hang-up
// or socket error, so true means the next recv or send will not block, not that it will succeed. A
// negative time would wait forever, hence the max.
bool Poll(socket_t sock, short events, int milliseconds) {
    pollfd fd{sock, events, 0};
    int rc = 0;
    do {
        rc = ::poll(&fd, 1, std::max(milliseconds, 0));
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

// For another address family ip becomes empty and port keeps its value.
void AddressOf(const sockaddr_storage& addr, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(addr);
        ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(addr);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

// Moves a read position instead of shifting the remaining bytes; the storage is reset only once
// everything has been taken.
void BoundedStream::Buffer::Consume(size_t n) {
    pos += n;
    if (pos >= bytes.size()) {
        bytes.clear();
        pos = 0;
    }
}

BoundedStream::BoundedStream(socket_t sock, Buffer& buffer, Clock::time_point deadline,
                             std::chrono::milliseconds writeTimeout)
    : sock_(sock), buffer_(buffer), deadline_(deadline), writeTimeout_(writeTimeout) {}

// A deadline 90 s away gives 60,000 and one that has passed gives 0, so the result fits an int and
// is never negative.
int BoundedStream::MillisecondsLeft() const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

bool BoundedStream::WaitReadable() const {
    int left = MillisecondsLeft();
    if (left > 0 && Poll(sock_, POLLIN, left)) {
        return true;
    }
    // The wait can also fail because of a poll error, so a timeout is recorded only when no time
    // is left.
    timedOut_ = MillisecondsLeft() == 0;
    return false;
}

bool BoundedStream::Fill() {
    if (!WaitReadable()) {
        return false;
    }
    size_t old = buffer_.bytes.size();
    // Makes room first and then cuts back to what arrived: with 100 bytes held and 500 received,
    // the size goes to 16,484 and then 600. On a close or an error it returns to 100.
    buffer_.bytes.resize(old + kReceiveChunk);
    ssize_t n = ::recv(sock_, buffer_.bytes.data() + old, kReceiveChunk, 0);
    buffer_.bytes.resize(old + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    return n > 0;
}

// Buffered bytes must be checked separately, since poll sees only what is still in the socket.
// With the allowance used up the answer is false, even if bytes are buffered.
bool BoundedStream::is_readable() const {
    return allowed_ > 0 && (buffer_.Available() > 0 || WaitReadable());
}

bool BoundedStream::is_writable() const {
    return Poll(sock_, POLLOUT, static_cast<int>(writeTimeout_.count()));
}

ssize_t BoundedStream::read(char* ptr, size_t size) {
    size = std::min(size, allowed_);
    // A used-up allowance looks like the end of the stream to the caller.
    if (size == 0) {
        return 0;
    }
    // Returns what is buffered without waiting for more: a request for 1000 bytes with 300 held
    // gets 300, and the caller has to ask again.
    if (buffer_.Available() > 0) {
        size_t n = std::min(size, buffer_.Available());
        std::memcpy(ptr, buffer_.bytes.data() + buffer_.pos, n);
        buffer_.Consume(n);
        allowed_ -= n;
        return static_cast<ssize_t>(n);
    }
    if (!WaitReadable()) {
        return -1;
    }
    // Straight into the caller's buffer: a body is not copied twice.
    ssize_t n = ::recv(sock_, ptr, size, 0);
    // Neither a closed connection (0) nor an error (-1) uses up the allowance.
    if (n > 0) {
        allowed_ -= static_cast<size_t>(n);
    }
    return n;
}

ssize_t BoundedStream::write(const char* ptr, size_t size) {
    if (!is_writable()) {
        return -1;
    }
    // May send fewer bytes than asked, so the caller has to check the count. MSG_NOSIGNAL turns a
    // write to a closed connection into an error result instead of a SIGPIPE, which would end the
    // process by default.
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
}

void BoundedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    // If the lookup fails, ip and port keep the caller's values.
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
        AddressOf(addr, ip, port);
    }
}

void BoundedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
        AddressOf(addr, ip, port);
    }
}

} // namespace server
