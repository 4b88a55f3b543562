/*
 * Judges a request head by scanning its lines once, without copying them. The constructor takes
 * the method, walks the header lines and notes length and encoding, then decides on what it found.
 * Status 0 means accepted, so Ok doubles as the loop's stop signal once Refuse has set a status.
 * The views point into the caller's buffer and are used only during construction; what remains
 * afterwards is a number and an owned reason text.
 */
#include "server/RequestHead.h"

#include <charconv>
#include <strings.h>

namespace server {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameName(std::string_view name, const char* expected) {
    // The size is compared first because a view has no terminating zero, and a mere prefix must
    // not match.
    return name.size() == std::char_traits<char>::length(expected) &&
           ::strncasecmp(name.data(), expected, name.size()) == 0;
}

bool CarriesBody(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH";
}

} // namespace

// The 4 covers the blank line itself, so the result is the head's full length and the body's
// starting point.
size_t RequestHead::EndOf(std::string_view text) {
    size_t end = text.find("\r\n\r\n");
    return end == std::string_view::npos ? end : end + 4;
}

RequestHead::RequestHead(std::string_view head, size_t maxBody) {
    size_t lineEnd = head.find("\r\n");
    std::string_view requestLine = head.substr(0, lineEnd);
    std::string_view method = requestLine.substr(0, requestLine.find(' '));
    bool lengthSeen = false;
    bool encodingSeen = false;
    // Each round starts just after the previous line end. ReadLength can refuse as well, which is
    // why Ok is asked again every time.
    while (Ok() && lineEnd != std::string_view::npos) {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string_view line =
            head.substr(start, lineEnd == std::string_view::npos ? lineEnd : lineEnd - start);
        if (line.empty()) {
            break;
        }
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            Refuse(400, "header line without a name");
            break;
        }
        std::string_view name = line.substr(0, colon);
        if (SameName(name, "Content-Length")) {
            ReadLength(Trim(line.substr(colon + 1)), lengthSeen);
        } else if (SameName(name, "Transfer-Encoding")) {
            // Only noted here and judged after the loop, so a malformed line or length further
            // down is answered with 400 rather than 501.
            encodingSeen = true;
        }
    }
    if (!Ok()) {
        return;
    }
    if (encodingSeen) {
        // The game always sends a length; chunked bodies are not taken.
        Refuse(501, "Transfer-Encoding is not accepted");
    } else if (!lengthSeen && CarriesBody(method)) {
        // Only methods that normally carry a body need a length. A GET without one passes with a
        // length of 0.
        Refuse(411, "no Content-Length");
    } else if (contentLength_ > maxBody) {
        // A body of exactly maxBody bytes is accepted.
        Refuse(413, "body over " + std::to_string(maxBody) + " bytes");
    }
}

void RequestHead::ReadLength(std::string_view value, bool& seen) {
    // Decimal digits only: no sign, no list, and short enough not to overflow.
    size_t length = 0;
    // At most 18 digits stay below 10^18, which fits a 64-bit size_t; from_chars still reports a
    // value too large for a narrower one.
    bool digits = !value.empty() && value.size() <= 18 &&
                  value.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits || std::from_chars(value.data(), value.data() + value.size(), length).ec != std::errc()) {
        Refuse(400, "malformed Content-Length");
        return;
    }
    // A repeated header is accepted when it agrees: 5 and 5 pass, 5 and 6 are refused, since two
    // readers could otherwise disagree on where the body ends.
    if (seen && length != contentLength_) {
        Refuse(400, "conflicting Content-Length headers");
        return;
    }
    seen = true;
    contentLength_ = length;
}

void RequestHead::Refuse(int status, std::string reason) {
    status_ = status;
    reason_ = std::move(reason);
}

} // namespace server
