#include "tally/nearest_decimal.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// A non-negative integer in base 10^9, least significant limb first: just
// enough arithmetic to write a double's exact value in decimal.
class BigDecimalInteger {
public:
    explicit BigDecimalInteger(std::uint64_t value)
    {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void multiply(std::uint32_t factor)  // factor < 2^32, product per limb < 2^62
    {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }

    void multiplyByPowerOf(std::uint32_t base, std::uint32_t largestPower, int largestExponent,
                           int exponent)
    {
        for (; exponent >= largestExponent; exponent -= largestExponent)
            multiply(largestPower);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= base;
        multiply(rest);
    }

    std::string toString() const
    {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text += part;
        }
        return text;
    }

private:
    static constexpr std::uint64_t kBase = 1'000'000'000;
    std::vector<std::uint32_t> limbs_;
};

}  // namespace

Decimal nearestDecimal(double value, int significantDigits)
{
    // The rounding below reads the last digit kept: there must be one.
    if (significantDigits <= 0)
        throw std::invalid_argument("a decimal needs at least one significant digit");
    std::uint64_t bits;  // std::bit_cast is missing from some standard libraries we build with
    std::memcpy(&bits, &value, sizeof bits);
    Decimal result;
    result.negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0 && mantissa == 0) {
        result.digits = "0";
        return result;
    }
    int binaryExponent = biased - 1075;
    if (biased == 0)
        binaryExponent = -1074;  // subnormal: no hidden bit
    else
        mantissa |= std::uint64_t{1} << 52;

    // value = mantissa x 2^e exactly. For e < 0 that is mantissa x 5^-e / 10^-e,
    // so the digits are those of an integer either way.
    BigDecimalInteger exact(mantissa);
    int decimalShift = 0;
    if (binaryExponent >= 0) {
        exact.multiplyByPowerOf(2, std::uint32_t{1} << 29, 29, binaryExponent);
    } else {
        exact.multiplyByPowerOf(5, 1'220'703'125, 13, -binaryExponent);  // 5^13
        decimalShift = binaryExponent;
    }
    std::string digits = exact.toString();
    int exponent = static_cast<int>(digits.size()) - 1 + decimalShift;

    const auto n = static_cast<std::size_t>(significantDigits);
    if (digits.size() <= n) {
        digits.append(n - digits.size(), '0');
    } else {
        // Round at digit n: above half up, below down, an exact half to even.
        const char first = digits[n];
        const bool restIsZero = digits.find_first_not_of('0', n + 1) == std::string::npos;
        const bool lastIsOdd = (digits[n - 1] - '0') % 2 != 0;
        const bool up = first > '5' || (first == '5' && (!restIsZero || lastIsOdd));
        digits.resize(n);
        if (up) {
            std::size_t i = n;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits = "1" + std::string(n - 1, '0');  // 99.9 -> 100: one place up
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    result.digits = std::move(digits);
    result.exponent = exponent;
    return result;
}

}  // namespace tovalin
