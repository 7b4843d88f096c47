// SPDX-License-Identifier: GPL-3.0-or-later
// Frc: exact rational numbers on GMP, always in lowest terms; nothing is ever rounded.
#pragma once

#include "errors.h"

#include <cstddef>
#include <cstdint>
#include <gmpxx.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace nelmora {

/// An exact fraction; zero is 0/1 and has no sign.
class Frc {
public:
    Frc() = default;
    explicit Frc(mpq_class value);
    Frc(const Frc& other)
        : num_(other.num_), den_(other.den_),
          big_(other.big_ ? std::make_unique<mpq_class>(*other.big_) : nullptr) {}
    Frc& operator=(const Frc& other) {
        if (this != &other) {
            num_ = other.num_;
            den_ = other.den_;
            big_ = other.big_ ? std::make_unique<mpq_class>(*other.big_) : nullptr;
        }
        return *this;
    }
    Frc(Frc&&) noexcept = default;
    Frc& operator=(Frc&&) noexcept = default;
    ~Frc() = default;

    static Frc from_integer(const mpz_class& value);
    /// "3", "-1/2", "4 / 6", "2.5", "1e+16"; a zero denominator is a division by zero.
    /// Exponents beyond ±999,999 are refused rather than expanded.
    static Frc from_text(std::string_view text);
    /// The same reading, quietly: nothing where the text is no fraction, with `problem` set to
    /// not_a_number, exponent_out_of_range or zero_denominator.
    static std::optional<Frc> read(std::string_view text, InputProblem& problem);
    /// The same, read straight into `out`, which is written only when the text is a fraction.
    static bool read_into(std::string_view text, Frc& out, InputProblem& problem);

    /// "3", "-1/2".
    std::string to_string() const;
    /// Appends exactly what to_string() returns.
    void append_to(std::string& out) const;
    /// Room enough for that text and GMP's terminating NUL: a bound on its length.
    std::size_t text_bound() const;
    /// Writes that text from p on, into at least text_bound() bytes; returns where it ends.
    char* write_to(char* p) const;
    /// The nearest double, ties to even; beyond the double range: RangeError.
    double to_double() const;

    /// The value as GMP's fraction, a copy of its own.
    mpq_class value() const;
    /// The numerator and the denominator where both fit a machine word, as nearly every fraction
    /// of a line does, so that a caller may work with them without GMP; nothing otherwise.
    std::optional<std::pair<std::int64_t, std::int64_t>> word_parts() const {
        if (big_)
            return std::nullopt;
        return std::pair{num_, den_};
    }
    /// Bits of the numerator's magnitude and of the denominator, as mpz_sizeinbase counts them.
    std::int64_t numerator_bits() const;
    std::int64_t denominator_bits() const;
    int sign() const { return big_ ? sgn(*big_) : (num_ > 0) - (num_ < 0); }
    bool is_zero() const { return sign() == 0; }

    friend Frc operator+(const Frc& a, const Frc& b);
    friend Frc operator-(const Frc& a, const Frc& b);
    friend Frc operator*(const Frc& a, const Frc& b);
    friend Frc operator/(const Frc& a, const Frc& b); ///< by zero: ArithmeticError
    Frc operator-() const;
    Frc square() const;
    Frc abs() const;
    /// This number times 10^k, exactly.
    Frc scaled_by_ten(std::int64_t k) const;
    /// The exact square root when the value is the square of a fraction (1/36 gives 1/6),
    /// otherwise nothing; negative values have none.
    std::optional<Frc> exact_sqrt() const;

private:
    friend struct FrcAccess;
    // A line's fractions are mostly small: a numerator and denominator that fit a machine word
    // live inline, in lowest terms with a positive denominator, and arithmetic on them touches
    // neither the heap nor GMP. Anything larger is a GMP fraction in big_, and only then.
    static Frc from_canonical(mpq_class&& value);
    static Frc small(std::int64_t num, std::int64_t den) {
        Frc f;
        f.num_ = num;
        f.den_ = den;
        return f;
    }

    std::int64_t num_ = 0;
    std::int64_t den_ = 1;
    std::unique_ptr<mpq_class> big_; ///< the value when it does not fit num_ and den_
};

} // namespace nelmora
