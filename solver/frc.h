// SPDX-License-Identifier: GPL-3.0-or-later
// Frc: exact rational numbers on GMP, always in lowest terms; nothing is ever rounded.
#pragma once

#include <gmpxx.h>
#include <optional>
#include <string>
#include <string_view>

namespace nelmora {

/// An exact fraction; zero is 0/1 and has no sign.
class Frc {
public:
    Frc() = default;
    explicit Frc(mpq_class value);

    static Frc from_integer(const mpz_class& value);
    /// "3", "-1/2", "4 / 6", "2.5", "1e+16"; a zero denominator is a division by zero.
    /// Exponents beyond ±999,999 are refused rather than expanded.
    static Frc from_text(std::string_view text);

    /// "3", "-1/2".
    std::string to_string() const;
    /// Appends exactly what to_string() returns.
    void append_to(std::string& out) const;
    /// The nearest double, ties to even; beyond the double range: RangeError.
    double to_double() const;

    const mpq_class& value() const { return value_; }
    int sign() const { return sgn(value_); }

    friend Frc operator+(const Frc& a, const Frc& b);
    friend Frc operator-(const Frc& a, const Frc& b);
    friend Frc operator*(const Frc& a, const Frc& b);
    friend Frc operator/(const Frc& a, const Frc& b); ///< by zero: ArithmeticError
    Frc operator-() const;
    Frc square() const;
    Frc abs() const;
    /// The exact square root when the value is the square of a fraction (1/36 gives 1/6),
    /// otherwise nothing; negative values have none.
    std::optional<Frc> exact_sqrt() const;

private:
    mpq_class value_;
};

} // namespace nelmora
