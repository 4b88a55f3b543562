/*
 * Gathers event names, parameter keys and a status as C string constants; comparing two of them
 * with == compares pointers, so compare through std::string.
 */
#pragma once

namespace platform::AppStandardEvents {

// The app-analytics service's own names for its standard events and their
// parameters.
inline constexpr const char* Login = "login";
inline constexpr const char* TutorialBegin = "tutorial_begin";
inline constexpr const char* TutorialComplete = "tutorial_complete";
inline constexpr const char* Share = "share";
inline constexpr const char* Purchase = "purchase";

inline constexpr const char* ContentType = "content_type";
inline constexpr const char* ItemId = "item_id";
inline constexpr const char* Currency = "currency";
inline constexpr const char* Items = "items";
inline constexpr const char* PaymentType = "payment_type";
inline constexpr const char* Value = "value";

// DesktopAnalytics answers each dependency check with this text, so callers should test against
// this constant.
inline constexpr const char* StatusAvailable = "available";

} // namespace platform::AppStandardEvents
