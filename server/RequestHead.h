#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// The verdict on a request's head (request line and header lines, up to the
// blank line) before any of its body is read: a body length that is missing,
// malformed, conflicting or over the limit is refused at once instead of
// holding a worker while the server waits for bytes that never come.
class RequestHead {
public:
    // Parses head; maxBody is the largest body accepted.
    RequestHead(std::string_view head, size_t maxBody);

    bool Ok() const { return status_ == 0; }
    // The HTTP status of the refusal (400, 411, 413, 501); 0 when accepted.
    int Status() const { return status_; }
    const std::string& Reason() const { return reason_; }
    size_t ContentLength() const { return contentLength_; }

    // Position just past the blank line that ends the head in text, or npos
    // while the head is incomplete.
    static size_t EndOf(std::string_view text);

private:
    void Refuse(int status, std::string reason);
    void ReadLength(std::string_view value, bool& seen);

    int status_ = 0;
    std::string reason_;
    size_t contentLength_ = 0;
};

} // namespace server
