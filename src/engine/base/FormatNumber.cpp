#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

/// A number as decimal digits: 0.DIGITS times ten to the power of `point`. Zero has no digits and no sign.
class Decimal {
public:
    template <std::integral T>
    explicit Decimal(T value) : m_digits(std::to_string(value)) {
        TakeSign();
        m_point = DigitCount();
        Normalize();
    }

    template <std::floating_point T>
    Decimal(T value, int significantDigits) : m_digits(fmt::format("{:.{}e}", value, significantDigits - 1)) {
        TakeSign();
        const size_t exponent = m_digits.find('e');
        m_point = std::stoi(m_digits.substr(exponent + 1)) + 1;
        m_digits.resize(exponent);
        std::erase(m_digits, '.');
        Normalize();
    }

    const char* Sign() const { return m_negative ? "-" : ""; }
    int DigitCount() const { return static_cast<int>(m_digits.size()); }
    int Exponent() const { return m_digits.empty() ? 0 : m_point - 1; }
    int FractionLength() const { return std::max(0, DigitCount() - m_point); }

    void ScaleByPowerOfTen(int power) { m_point += m_digits.empty() ? 0 : power; }
    void RoundToDecimals(int decimals) { RoundToDigits(m_point + decimals); }

    void RoundToDigits(int count) {
        const bool roundsUp = Digit(count) >= '5';
        m_digits.resize(std::clamp(count, 0, DigitCount()));
        if (roundsUp) {
            m_digits.resize(Text::TrimEnd(m_digits, "9").size());
            if (m_digits.empty()) {
                m_digits = "0";
                ++m_point;
            }
            ++m_digits.back();
        }
        Normalize();
    }

    std::string Whole(int leastDigits) const { return Digits(std::min(0, m_point - leastDigits), m_point); }
    std::string Fraction(int length) const { return Digits(m_point, m_point + length); }

private:
    char Digit(int index) const { return index >= 0 && index < DigitCount() ? m_digits[index] : '0'; }

    std::string Digits(int from, int to) const {
        std::string digits;
        for (int index = from; index < to; ++index) {
            digits += Digit(index);
        }
        return digits;
    }

    void TakeSign() {
        m_negative = m_digits.starts_with('-');
        m_digits.erase(0, m_negative ? 1 : 0);
    }

    void Normalize() {
        m_digits.resize(Text::TrimEnd(m_digits, "0").size());
        if (m_digits.empty()) {
            m_negative = false;
            m_point = 0;
        }
    }

    std::string m_digits;
    int m_point = 0;
    bool m_negative = false;
};

/// A letter with an optional precision, such as "F2".
struct StandardFormat {
    char letter = 'G';
    bool lowerCase = false;
    std::optional<int> precision;
};

std::optional<StandardFormat> ReadStandardFormat(std::string_view format) {
    if (format.empty()) {
        return StandardFormat{};
    }
    const auto first = static_cast<unsigned char>(format[0]);
    if (!std::isalpha(first) || format.size() > 3 || format.find_first_not_of("0123456789", 1) != kNowhere) {
        return std::nullopt;
    }
    return StandardFormat{static_cast<char>(std::toupper(first)), std::islower(first) != 0,
                          Text::TryParse<int>(format.substr(1))};
}

bool StartsGroup(size_t digitsLeft) {
    return digitsLeft > 0 && digitsLeft % 3 == 0;
}

std::string Grouped(std::string_view digits) {
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        text += digits[i];
        text += StartsGroup(digits.size() - 1 - i) ? "," : "";
    }
    return text;
}

std::string Fixed(Decimal number, int decimals, bool grouped = false) {
    number.RoundToDecimals(decimals);
    const std::string whole = number.Whole(1);
    return number.Sign() + (grouped ? Grouped(whole) : whole) + (decimals > 0 ? "." + number.Fraction(decimals) : "");
}

std::string Scientific(Decimal number, int decimals, int exponentDigits, bool lowerCase) {
    number.RoundToDigits(decimals + 1);
    const int exponent = number.Exponent();
    number.ScaleByPowerOfTen(-exponent);
    return fmt::format("{}{}{:+0{}}", Fixed(number, decimals), lowerCase ? 'e' : 'E', exponent, exponentDigits + 1);
}

std::string General(Decimal number, int digits, bool lowerCase) {
    constexpr int kSmallestPlainExponent = -4;
    number.RoundToDigits(digits);
    if (number.Exponent() < kSmallestPlainExponent || number.Exponent() >= digits) {
        return Scientific(number, number.DigitCount() - 1, 2, lowerCase);
    }
    return Fixed(number, number.FractionLength());
}

std::string Standard(Decimal number, const StandardFormat& format, int naturalDigits) {
    constexpr int kUsualDecimals = 2;
    constexpr int kUsualScientificDecimals = 6;
    switch (format.letter) {
        case 'E':
            return Scientific(number, format.precision.value_or(kUsualScientificDecimals), 3, format.lowerCase);
        case 'F':
            return Fixed(number, format.precision.value_or(kUsualDecimals));
        case 'G':
        case 'R':
            return General(number, format.precision > 0 ? *format.precision : naturalDigits, format.lowerCase);
        case 'N':
            return Fixed(number, format.precision.value_or(kUsualDecimals), true);
        case 'P':
            number.ScaleByPowerOfTen(2);
            return Fixed(number, format.precision.value_or(kUsualDecimals), true) + " %";
        default:
            throw Error("The number format '{}' is unknown, or does not suit this kind of number.", format.letter);
    }
}

bool IsPlace(char symbol) {
    return symbol == '0' || symbol == '#';
}

int CountPlaces(std::string_view picture) {
    return static_cast<int>(std::ranges::count_if(picture, IsPlace));
}

/// The first place takes all digits that the picture has no room for.
std::string FillWholePlaces(std::string_view picture, const Decimal& number) {
    const std::string digits = number.Whole(CountPlaces(picture.substr(std::min(picture.find('0'), picture.size()))));
    const size_t comma = picture.find(',', picture.find_first_of("0#"));
    const bool grouped = comma != kNowhere && CountPlaces(picture.substr(comma)) > 0;
    size_t placesLeft = CountPlaces(picture);
    size_t digitsLeft = digits.size();
    std::string text;
    for (const char symbol : picture) {
        if (IsPlace(symbol)) {
            for (--placesLeft; digitsLeft > placesLeft;) {
                text += digits[digits.size() - digitsLeft--];
                text += grouped && StartsGroup(digitsLeft) ? "," : "";
            }
        } else if (symbol != ',') {
            text += symbol;
        }
    }
    return text + digits.substr(digits.size() - digitsLeft);
}

std::string FillFractionPlaces(std::string_view picture, const Decimal& number) {
    const size_t lastZero = picture.rfind('0');
    const int leastDigits = lastZero == kNowhere ? 0 : CountPlaces(picture.substr(0, lastZero + 1));
    const std::string digits = number.Fraction(std::max(leastDigits, number.FractionLength()));
    std::string text = digits.empty() ? "" : ".";
    size_t next = 0;
    for (const char symbol : picture) {
        if (!IsPlace(symbol)) {
            text += symbol;
        } else if (next < digits.size()) {
            text += digits[next++];
        }
    }
    return text;
}

std::string Pictured(Decimal number, std::string_view picture) {
    if (CountPlaces(picture) == 0) {
        return std::string(picture);
    }
    const size_t point = picture.find('.');
    const std::string_view fraction = point == kNowhere ? "" : picture.substr(point + 1);
    number.ScaleByPowerOfTen(Text::Contains(picture, "%") ? 2 : 0);
    number.RoundToDecimals(CountPlaces(fraction));
    return number.Sign() + FillWholePlaces(picture.substr(0, point), number) + FillFractionPlaces(fraction, number);
}

template <std::integral T>
std::string IntegerText(T value, int bytes, std::string_view formatText) {
    if (formatText.empty()) {
        return std::to_string(value);
    }
    const Decimal number(value);
    const std::optional<StandardFormat> format = ReadStandardFormat(formatText);
    if (!format) {
        return Pictured(number, formatText);
    }
    const int leastDigits = std::max(1, format->precision.value_or(1));
    if (format->letter == 'D') {
        return number.Sign() + number.Whole(leastDigits);
    }
    if (format->letter == 'X') {
        const uint64_t bits = static_cast<uint64_t>(value) & UINT64_MAX >> (64 - 8 * bytes);
        return format->lowerCase ? fmt::format("{:0{}x}", bits, leastDigits)
                                 : fmt::format("{:0{}X}", bits, leastDigits);
    }
    return Standard(number, *format, std::numeric_limits<uint64_t>::digits10 + 1);
}

template <std::floating_point T>
std::string RealText(T value, std::string_view formatText) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    }
    constexpr int kShownDigits = std::is_same_v<T, float> ? 7 : 15;
    constexpr int kExactDigits = std::numeric_limits<T>::max_digits10;
    const Decimal shown(value, kShownDigits);
    const std::optional<StandardFormat> format = ReadStandardFormat(formatText);
    if (!format) {
        return Pictured(shown, formatText);
    }
    const bool asksForMore = (format->letter == 'G' && format->precision > kShownDigits) ||
                             (format->letter == 'E' && format->precision >= kShownDigits) ||
                             (format->letter == 'R' && Text::TryParse<T>(General(shown, kShownDigits, false)) != value);
    return asksForMore ? Standard(Decimal(value, kExactDigits), *format, kExactDigits)
                       : Standard(shown, *format, kShownDigits);
}

}  // namespace

std::string FormatArgument::ToText(std::string_view format) const {
    const auto write = [&]<class T>(T value) -> std::string {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return {value};
        } else if constexpr (std::is_integral_v<T>) {
            return IntegerText(value, m_bytes, format);
        } else if constexpr (std::is_floating_point_v<T>) {
            return RealText(value, format);
        } else {
            return std::string(value);
        }
    };
    return std::visit(write, m_value);
}

}  // namespace engine
