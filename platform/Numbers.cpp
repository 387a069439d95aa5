/*
 * Does rounded 32-bit scaling, draws random numbers, reads a monotonic clock and expands Format
 * patterns. Random and TickCount first ask a replaceable source and use the standard generator or
 * clock only when that source is empty. FormatList walks its pattern once, taking one argument per
 * conversion, and raises when types or counts disagree. The generator and both sources are shared
 * by the whole program.
 */
#include "platform/Numbers.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/CodePage.h"
#include "platform/Errors.h"

int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return -1;
    // Widened before multiplying: the largest product of two 32-bit values is 2^62, which fits.
    int64_t product = static_cast<int64_t>(value) * numerator;
    int64_t d = denominator;
    // The sign moves to the product, so the rounding below has to look at one sign only.
    if (d < 0) {
        product = -product;
        d = -d;
    }
    // Half the divisor is added away from zero before the truncating division: 5 * 1 / 2 gives (5
    // + 1) / 2 = 3, and -5 * 1 / 2 gives (-5 - 1) / 2 = -3.
    const int64_t half = d / 2;
    const int64_t result = product >= 0 ? (product + half) / d : (product - half) / d;
    // The range is symmetric, so INT32_MIN counts as not fitting. As -1 is also an ordinary
    // result, a caller cannot tell failure from it by the value alone.
    if (result > INT32_MAX || result < -INT32_MAX)
        return -1;
    return static_cast<int32_t>(result);
}

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

// Held in a function so that it is constructed at its first use, even when that happens during the
// start-up of another file's globals.
std::function<int32_t(int32_t)>& RandomOverride()
{
    static std::function<int32_t(int32_t)> source;
    return source;
}

std::function<int64_t()>& ClockOverride()
{
    static std::function<int64_t()> clock;
    return clock;
}

}  // namespace

int32_t Random(int32_t n)
{
    if (n <= 0)
        return 0;
    // An installed source is asked only for n above 0, and its answer is returned without a range
    // check.
    if (RandomOverride())
        return RandomOverride()(n);
    // Both bounds of the distribution are inclusive, hence n - 1.
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Generator());
}

void SeedRandom(uint32_t seed) { Generator().seed(seed); }

void SetRandomSource(std::function<int32_t(int32_t)> source) { RandomOverride() = std::move(source); }

int64_t TickCount()
{
    if (ClockOverride())
        return ClockOverride()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetClock(std::function<int64_t()> clock) { ClockOverride() = std::move(clock); }

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    std::string out;
    auto next = args.begin();
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < pattern.size() && pattern[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        bool left = false;
        int width = -1;
        int precision = -1;
        if (i < pattern.size() && pattern[i] == '-') {
            left = true;
            ++i;
        }
        // Reads digits at the current place. -1 means "not given": the first digit replaces it by
        // 0 before adding, and without digits n stays as it was.
        auto readNumber = [&](int& n) {
            while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
                n = (n < 0 ? 0 : n) * 10 + (pattern[i++] - '0');
        };
        readNumber(width);
        if (i < pattern.size() && pattern[i] == '.') {
            ++i;
            // A point without digits means precision 0, so "%.f" prints no decimals, unlike "%f",
            // which gets two.
            precision = 0;
            readNumber(precision);
        }
        // Reached by a pattern that ends inside a conversion, such as "%5", or by one with more
        // conversions than arguments.
        if (i >= pattern.size() || next == args.end())
            throw EAssertionFailed("Format pattern does not match its arguments: " + std::string(pattern));
        const char kind = pattern[i++];
        const FormatArg& arg = *next++;
        std::string text;
        char buffer[64];
        switch (kind) {
        case 'd':
        case 'u':
        case 'x':
        case 'X': {
            const int64_t* v = std::get_if<int64_t>(&arg);
            if (!v)
                throw EAssertionFailed("Format expects an integer: " + std::string(pattern));
            // Both hexadecimal letters print upper case. Arguments are 64 bits wide by now, so -1
            // under %x prints sixteen F's, not eight.
            const char* spec = kind == 'd' ? "%.*lld" : (kind == 'u' ? "%.*llu" : "%.*llX");
            std::snprintf(buffer, sizeof buffer, spec, precision < 0 ? 1 : precision,
                          static_cast<long long>(*v));
            text = buffer;
            break;
        }
        case 'f': {
            const double* v = std::get_if<double>(&arg);
            // Integers are accepted too, so Format("%.1f", 3) gives "3.0".
            const int64_t* iv = std::get_if<int64_t>(&arg);
            if (!v && !iv)
                throw EAssertionFailed("Format expects a number: " + std::string(pattern));
            std::snprintf(buffer, sizeof buffer, "%.*f", precision < 0 ? 2 : precision,
                          v ? *v : static_cast<double>(*iv));
            text = buffer;
            break;
        }
        case 's': {
            const std::string* v = std::get_if<std::string>(&arg);
            if (!v)
                throw EAssertionFailed("Format expects a string: " + std::string(pattern));
            text = *v;
            if (precision >= 0) {
                // At most `precision` characters, never cut inside a UTF-8 sequence.
                size_t bytes = 0;
                // Each turn takes one lead byte and the continuation bytes (10xxxxxx) behind it:
                // "%.1s" of "été" keeps the two bytes of "é".
                for (int n = 0; bytes < text.size() && n < precision; ++n) {
                    ++bytes;
                    while (bytes < text.size() && (static_cast<uint8_t>(text[bytes]) & 0xC0) == 0x80)
                        ++bytes;
                }
                text.resize(bytes);
            }
            break;
        }
        default:
            throw EAssertionFailed("Unknown Format conversion: " + std::string(pattern));
        }
        // Measured in characters rather than bytes, or accented UTF-8 text would be padded too
        // little. A width never shortens a longer text.
        const size_t length = CodePageLength(text);
        if (width > 0 && length < static_cast<size_t>(width)) {
            const std::string pad(width - length, ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    if (next != args.end())
        throw EAssertionFailed("Format has more arguments than its pattern: " + std::string(pattern));
    return out;
}
