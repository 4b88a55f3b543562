#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace server {

// Wall-clock time as the server sees it; tests replace the source. Every date
// text the server writes is Japan time, "yyyy-MM-dd HH:mm:ss".
class ServerClock {
public:
    using Source = std::function<std::chrono::system_clock::time_point()>;

    ServerClock();
    void SetSource(Source source) { source_ = std::move(source); }

    std::chrono::system_clock::time_point Now() const { return source_(); }
    std::int64_t NowSeconds() const;
    std::string NowJapanText() const { return JapanText(NowSeconds()); }

    static std::string JapanText(std::int64_t unixSeconds);
    // "yyyy-MM-dd HH:mm:ss" (any zone); false when the text has another form.
    static bool IsDateTimeText(const std::string& text);

private:
    Source source_;
};

} // namespace server
