#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace server {

// One request's view of a client socket. Reads stop at the request's end
// (head plus declared body) and at its deadline, so a client that sends
// slowly or sends more than it declared cannot hold a worker for longer than
// the deadline. Bytes read past the head wait in the connection's buffer.
class BoundedStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // What was received on the connection and not yet handed out; it outlives
    // one request when a keep-alive client sends the next one early.
    struct Buffer {
        std::string bytes;
        size_t pos = 0;
        size_t Available() const { return bytes.size() - pos; }
        std::string_view View() const { return std::string_view(bytes).substr(pos); }
        void Consume(size_t n);
    };

    BoundedStream(socket_t sock, Buffer& buffer, Clock::time_point deadline,
                  std::chrono::milliseconds writeTimeout);

    // Receives more bytes into the buffer, waiting until the deadline. False
    // on the deadline, an error or the peer's close.
    bool Fill();
    bool TimedOut() const { return timedOut_; }
    Buffer& ConnectionBuffer() { return buffer_; }

    // The request may read `bytes` in all from the moment of this call.
    void Allow(size_t bytes) { allowed_ = bytes; }
    // True when the request read everything it was allowed.
    bool ReadAll() const { return allowed_ == 0; }

    using httplib::Stream::write;
    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

private:
    int MillisecondsLeft() const;
    bool WaitReadable() const;

    socket_t sock_;
    Buffer& buffer_;
    Clock::time_point deadline_;
    std::chrono::milliseconds writeTimeout_;
    size_t allowed_ = 0;
    mutable bool timedOut_ = false;
};

} // namespace server
