/*
 * Formats numbers by way of a decimal digit string, so that rounding and layout work on decimal
 * digits and not on the binary value. Integers and floats are first converted to Decimal;
 * FormatDecimal then chooses between the caller's plain text, a standard form such as "N2", and a
 * custom pattern such as "#,##0.0". Rounding ends in Trim, which keeps zero recognisable as an
 * empty digit string. The sign is kept apart and written only if the rounded value is not zero.
 */
#include "engine/util/NumberFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// A number as decimal digits: value = 0.digits x 10^point, digits without
// leading or trailing zeros ("" is zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

// Restores the form the other helpers rely on. Leading zeros move the point, trailing ones do not:
// "0012" with point 4 becomes "12" with point 2, still 12.
void Trim(Decimal& d) {
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromInteger(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
    // fit the signed type.
    std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    // For 1200 the point is 4 and Trim leaves "12", so the two dropped zeros are still implied by
    // the point.
    d.point = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

// Scientific text "d.ddde+XX" to digits and point.
Decimal FromScientific(const char* begin, const char* end, bool negative) {
    Decimal d;
    d.negative = negative;
    std::string_view text(begin, static_cast<size_t>(end - begin));
    size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        // std::from_chars accepts a minus but not a plus, so the plus is removed first.
        if (!exp.empty() && exp[0] == '+') {
            exp.remove_prefix(1);
        }
        std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    }
    for (char c : mantissa) {
        if (c != '.') {
            d.digits.push_back(c);
        }
    }
    // The text has one digit before its point, while Decimal has none, hence the extra one:
    // "1.234e+02" becomes "1234" with point 3.
    d.point = exponent + 1;
    Trim(d);
    return d;
}

// A positive precision asks for that many significant digits; zero asks for the shortest text that
// reads back as the same value. The sign is taken from the sign bit, so negative zero is marked
// negative too and the writers must test IsZero before printing a minus.
template <typename Float> Decimal FromFloat(Float value, int precision) {
    char buffer[64];
    Float magnitude = std::fabs(value);
    auto result = precision > 0 ? std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                std::chars_format::scientific, precision - 1)
                                : std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                                std::chars_format::scientific);
    return FromScientific(buffer, result.ptr, std::signbit(value));
}

// Rounds to `decimals` places after the point, midpoints away from zero.
void RoundFraction(Decimal& d, int decimals) {
    // The number of leading digits that survive. It is 0 when the first digit alone decides the
    // rounding, as for 0.5 to no decimals, which becomes 1; below 0 the value is too small to
    // round up, as for 0.05.
    int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d.digits.clear();
        Trim(d);
        return;
    }
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        // The carry runs left through nines. 9.99 to one decimal keeps "99", turns it into "00",
        // and gets a new leading 1 with the point moved to 2, giving 10.
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    Trim(d);
}

void RoundSignificant(Decimal& d, int significant) {
    // Subtracting the point makes RoundFraction keep exactly this many digits; the decimals may be
    // negative, so 12345 to three digits becomes 12300.
    RoundFraction(d, significant - d.point);
}

// Pads with zeros up to the point, so "12" with point 4 gives "1200". Values below one give an
// empty string, and callers decide whether a 0 is shown.
std::string IntegerDigits(const Decimal& d) {
    std::string out;
    for (int i = 0; i < d.point; ++i) {
        out.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0');
    }
    return out;
}

std::string FractionDigits(const Decimal& d, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // Negative positions are the zeros between the point and the first digit: 0.05 is "5" with
        // point -1, and two places give "05".
        int at = d.point + i;
        out.push_back(at >= 0 && at < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(at)]
                                                                        : '0');
    }
    return out;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains, so 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

std::string Fixed(const Decimal& source, int decimals, bool group) {
    Decimal d = source;
    RoundFraction(d, decimals);
    std::string whole = IntegerDigits(d);
    if (whole.empty()) {
        whole = "0";
    }
    // Tested after rounding, so -0.004 to two decimals prints "0.00" without a minus.
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    out += group ? Grouped(whole) : whole;
    if (decimals > 0) {
        out += "." + FractionDigits(d, decimals);
    }
    return out;
}

// General form: fixed unless the exponent is large or very small.
std::string General(const Decimal& d, int scientificFrom) {
    if (d.IsZero()) {
        return "0";
    }
    std::string out = d.negative ? "-" : "";
    int exponent = d.point - 1;
    // The exponent is that of the form d.ddd. 0.0001 has -4 and stays fixed, while 0.00001 becomes
    // "1E-05"; the upper limit comes from the caller.
    if (exponent >= scientificFrom || exponent <= -5) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out += "." + d.digits.substr(1);
        }
        std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
        // The exponent has a sign and at least two digits.
        out += std::string("E") + (exponent < 0 ? "-" : "+") + (exp.size() < 2 ? "0" : "") + exp;
        return out;
    }
    std::string whole = IntegerDigits(d);
    out += whole.empty() ? "0" : whole;
    int decimals = static_cast<int>(d.digits.size()) - d.point;
    if (decimals > 0) {
        out += "." + FractionDigits(d, decimals);
    }
    return out;
}

// A precision of -1 means none was written, which differs from an explicit 0: "N" gives two
// decimals, "N0" gives none.
struct Standard {
    char kind = 0;
    int precision = -1;
};

// "N0", "F", "d2": a letter and up to two digits.
bool ParseStandard(std::string_view format, Standard& standard) {
    // Anything rejected here is treated as a custom pattern. A single letter is accepted even if
    // no standard form uses it, and FormatDecimal then returns the plain text.
    if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0]))) {
        return false;
    }
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') {
                return false;
            }
            precision = precision * 10 + (c - '0');
        }
    }
    standard.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    standard.precision = precision;
    return true;
}

enum class TokenKind { Zero, Hash, Point, Group, Percent, Literal };

// Digit places, the point and commas carry no text; literals and the percent sign carry what is to
// be printed.
struct Token {
    TokenKind kind;
    std::string text;
};

std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    bool seenPoint = false;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        switch (c) {
        case '0':
            tokens.push_back({TokenKind::Zero, {}});
            break;
        case '#':
            tokens.push_back({TokenKind::Hash, {}});
            break;
        case '.':
            // Only the first point counts; later ones are dropped.
            if (!seenPoint) {
                tokens.push_back({TokenKind::Point, {}});
                seenPoint = true;
            }
            break;
        case ',':
            tokens.push_back({TokenKind::Group, {}});
            break;
        case '%':
            tokens.push_back({TokenKind::Percent, "%"});
            break;
        case '\'':
        case '"': {
            // Both quote marks work, each closed by its own kind. An unclosed quote takes the rest
            // of the format, and a backslash at the very end is dropped.
            size_t close = format.find(c, i + 1);
            size_t end = close == std::string_view::npos ? format.size() : close;
            tokens.push_back({TokenKind::Literal, std::string(format.substr(i + 1, end - i - 1))});
            i = end;
            break;
        }
        case '\\':
            if (i + 1 < format.size()) {
                tokens.push_back({TokenKind::Literal, std::string(1, format[i + 1])});
                ++i;
            }
            break;
        default:
            tokens.push_back({TokenKind::Literal, std::string(1, c)});
            break;
        }
    }
    return tokens;
}

bool IsDigitToken(const Token& token) {
    return token.kind == TokenKind::Zero || token.kind == TokenKind::Hash;
}

// Works in two passes over the tokens: the first counts digit places and finds which zeros must
// show, then the number is rounded and split, and the second writes digits and literals in pattern
// order. A point index equal to the token count means the pattern has no point.
std::string Custom(Decimal d, std::string_view format) {
    std::vector<Token> tokens = Tokenize(format);
    size_t point = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Point) {
            point = i;
            break;
        }
    }

    int intPlaces = 0;
    int firstZero = -1;
    bool group = false;
    int fracPlaces = 0;
    int lastFracZero = -1;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == TokenKind::Percent) {
            d.point += 2;
        }
        if (i < point) {
            if (IsDigitToken(token)) {
                if (token.kind == TokenKind::Zero && firstZero < 0) {
                    firstZero = intPlaces;
                }
                ++intPlaces;
            } else if (token.kind == TokenKind::Group && intPlaces > 0) {
                // A comma between digit places groups thousands.
                for (size_t j = i + 1; j < point; ++j) {
                    group = group || IsDigitToken(tokens[j]);
                }
            }
        } else if (i > point && IsDigitToken(token)) {
            if (token.kind == TokenKind::Zero) {
                lastFracZero = fracPlaces;
            }
            ++fracPlaces;
        }
    }

    // Rounding must come before the whole digits are read, since a carry can add one: 9.99 under
    // "0.0" gives "10.0".
    RoundFraction(d, fracPlaces);
    std::string whole = IntegerDigits(d);
    // Each place from the first '0' to the point must show a digit, even a '#'. "#,##0" has four
    // places with the zero last, so one digit is the minimum.
    int minWhole = firstZero < 0 ? 0 : intPlaces - firstZero;
    if (static_cast<int>(whole.size()) < minWhole) {
        whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    }
    std::string fraction = FractionDigits(d, fracPlaces);
    size_t minFraction = static_cast<size_t>(lastFracZero + 1);
    // Trailing zeros are dropped only past the last '0' place: 1.5 under "0.0#" gives "1.5", and 2
    // under "0.##" loses its fraction altogether.
    while (fraction.size() > minFraction && fraction.back() == '0') {
        fraction.pop_back();
    }

    std::string out = d.negative && !d.IsZero() ? "-" : "";
    const int wholeSize = static_cast<int>(whole.size());
    // Positions count from the units digit at 0, so a comma follows a digit that has a multiple of
    // three digits after it.
    auto emitDigit = [&](int fromRight) {
        out.push_back(whole[static_cast<size_t>(wholeSize - 1 - fromRight)]);
        if (group && fromRight > 0 && fromRight % 3 == 0) {
            out.push_back(',');
        }
    };
    auto emitExtra = [&](int places) {
        for (int r = wholeSize - 1; r >= places; --r) {
            emitDigit(r);
        }
    };

    int place = 0;
    for (size_t i = 0; i < point; ++i) {
        const Token& token = tokens[i];
        if (IsDigitToken(token)) {
            if (place == 0) {
                // Digits that outnumber the places go before the first place, after any leading
                // literals. For 1234567 under "#,##0" this writes "1,23", and the four places then
                // add "4,567".
                emitExtra(intPlaces);
            }
            int fromRight = intPlaces - 1 - place;
            // Places to the left of the number's first digit print nothing; required zeros were
            // already padded into the whole part.
            if (fromRight < wholeSize) {
                emitDigit(fromRight);
            }
            ++place;
        } else if (token.kind != TokenKind::Group) {
            out += token.text;
        }
    }
    // With no place before the point the whole digits are still written, so 12.3 under ".00" gives
    // "12.30".
    if (intPlaces == 0) {
        emitExtra(0);
    }
    if (point < tokens.size()) {
        if (!fraction.empty()) {
            out.push_back('.');
        }
        size_t fracPlace = 0;
        for (size_t i = point + 1; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            if (IsDigitToken(token)) {
                if (fracPlace < fraction.size()) {
                    out.push_back(fraction[fracPlace]);
                }
                // The place is counted even if its zero was dropped, and literals among the
                // fraction places are still printed.
                ++fracPlace;
            } else if (token.kind != TokenKind::Group) {
                out += token.text;
            }
        }
    }
    return out;
}

std::string FormatDecimal(const Decimal& d, std::string_view format, bool integral,
                          const std::string& plain) {
    if (format.empty()) {
        return plain;
    }
    Standard standard;
    if (ParseStandard(format, standard)) {
        switch (standard.kind) {
        case 'N':
            return Fixed(d, standard.precision < 0 ? 2 : standard.precision, true);
        case 'F':
            return Fixed(d, standard.precision < 0 ? 2 : standard.precision, false);
        case 'D':
            if (integral) {
                std::string whole = IntegerDigits(d);
                // The default width of one makes zero print as "0", since its digit string is
                // empty; 7 under "D3" becomes "007".
                int width = standard.precision < 0 ? 1 : standard.precision;
                if (static_cast<int>(whole.size()) < width) {
                    whole.insert(0, static_cast<size_t>(width) - whole.size(), '0');
                }
                return (d.negative && !d.IsZero() ? "-" : "") + whole;
            }
            return plain;
        case 'G':
            if (standard.precision > 0) {
                Decimal rounded = d;
                RoundSignificant(rounded, standard.precision);
                // The precision is also the limit for scientific form, so 123 under "G2" becomes
                // "1.2E+02".
                return General(rounded, standard.precision);
            }
            return plain;
        default:
            return plain;
        }
    }
    return Custom(d, format);
}

template <typename Float>
std::string FormatFloat(Float value, std::string_view format, int customPrecision, int scientificFrom) {
    // These values have no decimal digits for FromScientific to read, so they are answered first,
    // whatever the format.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
    }
    // The plain text uses the shortest digits that read back exactly, while patterns see
    // customPrecision digits. 0.1 + 0.2 is thus "0.30000000000000004" plain, but 0.3 to a pattern.
    const std::string plain = General(FromFloat(value, 0), scientificFrom);
    return FormatDecimal(FromFloat(value, customPrecision), format, false, plain);
}

} // namespace

std::string NumberFormat::Format(std::int64_t value, std::string_view format) {
    return FormatDecimal(FromInteger(value), format, true, std::to_string(value));
}

std::string NumberFormat::Format(double value, std::string_view format) {
    // Fixed-point forms round from 15 significant digits.
    return FormatFloat(value, format, 15, 15);
}

std::string NumberFormat::Format(float value, std::string_view format) {
    // Zero keeps the float's own shortest digits for patterns too. Widening to double first would
    // expose binary noise, turning 0.1f into 0.10000000149011612. Plain text becomes scientific
    // from ten million up.
    return FormatFloat(value, format, 0, 7);
}

} // namespace engine
