#pragma once
// The original's arithmetic, in one place: rounding, MulDiv, clamping, modulo, random numbers,
// the millisecond clock and its Format patterns. Integer / and % truncate toward zero as the
// original's div and mod do.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// Rounds halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int64_t Round(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

// Truncates toward zero.
inline int64_t Trunc(double value) { return static_cast<int64_t>(std::trunc(value)); }

// Value * Numerator / Denominator with a 64-bit product, rounded to the nearest integer
// (halves away from zero). -1 when Denominator is 0 or the result does not fit 32 bits.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator);

// Min when Value < Min, Max when Value > Max, else Value.
template <typename T>
constexpr T Clamp(T value, T min, T max)
{
    return value < min ? min : (value > max ? max : value);
}

// The "true modulo": the result has the divisor's sign (FloorMod(-1, 4) = 3).
constexpr int64_t FloorMod(int64_t value, int64_t divisor)
{
    const int64_t r = value % divisor;
    return (r != 0 && ((r < 0) != (divisor < 0))) ? r + divisor : r;
}

// Uniform random integer in [0, n); 0 when n <= 0. Seeded std::mt19937 unless a test
// installs its own source.
int32_t Random(int32_t n);
void SeedRandom(uint32_t seed);
void SetRandomSource(std::function<int32_t(int32_t)> source);  // empty restores the default

// Milliseconds of a monotonic clock. Tests install their own clock.
int64_t TickCount();
void SetClock(std::function<int64_t()> clock);  // empty restores the default

// One argument of Format.
using FormatArg = std::variant<int64_t, double, std::string>;

// The original's Format: %d %u %x (upper-case hex) %s %f %% with an optional '-', width and
// precision ("%.4d" of -5 is "-0005", "%3d", "%-20s", "%.2f"). Widths count characters.
// A pattern that does not match its arguments raises EAssertionFailed.
std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    [[maybe_unused]] auto arg = [](const auto& a) -> FormatArg {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, bool>)
            return FormatArg(static_cast<int64_t>(a));
        else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
            return FormatArg(static_cast<int64_t>(a));
        else if constexpr (std::is_floating_point_v<A>)
            return FormatArg(static_cast<double>(a));
        else
            return FormatArg(std::string(a));
    };
    return FormatList(pattern, {arg(args)...});
}
