// SPDX-License-Identifier: GPL-3.0-or-later
// Frc on GMP's mpq_class: the fraction text grammar, exact arithmetic, and the correctly rounded
// conversion to double that the square root of the discriminant goes through.
#include "frc.h"

#include "errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace nelmora {

namespace {

// The decimal kind's exponent range; beyond it a fraction text would only build an integer of
// billions of digits.
constexpr long max_exponent = 999'999;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

class TextReader {
public:
    explicit TextReader(std::string_view text) : text_(text) {}

    bool at_end() const { return pos_ == text_.size(); }
    bool accept(char c) {
        if (!at_end() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool accept_sign() {
        if (!at_end() && (text_[pos_] == '+' || text_[pos_] == '-'))
            return text_[pos_++] == '-';
        return false;
    }
    std::string_view digits() {
        const std::size_t start = pos_;
        while (!at_end() && is_digit(text_[pos_]))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }
    void skip_blanks() {
        while (!at_end() && is_blank(text_[pos_]))
            ++pos_;
    }
    // Whether a slash follows, maybe after blanks; blanks anywhere else end the number.
    bool slash_ahead() const {
        std::size_t p = pos_;
        while (p < text_.size() && is_blank(text_[p]))
            ++p;
        return p < text_.size() && text_[p] == '/';
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Up to 19 digits fit a 64-bit word and need no detour through a C string.
constexpr std::size_t word_digits = 19;

std::uint64_t word_from_digits(std::string_view digits, std::uint64_t start = 0) {
    for (char c : digits)
        start = start * 10 + static_cast<unsigned>(c - '0');
    return start;
}

void set_from_digits(mpz_class& z, std::string_view digits) {
    if (digits.size() <= word_digits) {
        mpz_set_ui(z.get_mpz_t(), word_from_digits(digits));
        return;
    }
    // mpz_set_str needs a terminated string; GMP converts long strings subquadratically.
    mpz_set_str(z.get_mpz_t(), std::string(digits).c_str(), 10);
}

void set_power_of_ten(mpz_class& z, unsigned long n) {
    mpz_ui_pow_ui(z.get_mpz_t(), 10, n);
}

// The value of an exponent's digits, or nothing when it lies beyond max_exponent.
std::optional<long> exponent_value(std::string_view digits, bool negative) {
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() > 7)
        return std::nullopt;
    long e = 0;
    for (char c : digits)
        e = e * 10 + (c - '0');
    if (e > max_exponent)
        return std::nullopt;
    return negative ? -e : e;
}

// A ratio of two integers; blanks may stand round the slash, a sign only at the start.
void read_ratio(TextReader& in, std::string_view text, std::string_view whole, mpz_class& num,
                mpz_class& den) {
    in.skip_blanks();
    in.accept('/');
    in.skip_blanks();
    const std::string_view below = in.digits();
    if (whole.empty() || below.empty() || !in.at_end())
        throw ConversionError(text);
    set_from_digits(num, whole);
    set_from_digits(den, below);
}

// An optional exponent that ends the text; 0 when there is none.
long read_exponent(TextReader& in, std::string_view text) {
    if (!in.accept('e') && !in.accept('E'))
        return 0;
    const bool exponent_negative = in.accept_sign();
    const std::string_view exponent_digits = in.digits();
    if (exponent_digits.empty() || !in.at_end())
        throw ConversionError(text);
    const auto e = exponent_value(exponent_digits, exponent_negative);
    if (!e)
        throw ConversionError(text, ConversionError::Reason::exponent_out_of_range);
    return *e;
}

// num / den = whole.fraction × 10^exponent, den still 1 on entry.
void set_decimal(mpz_class& num, mpz_class& den, std::string_view whole, std::string_view fraction,
                 long exponent) {
    if (fraction.empty())
        set_from_digits(num, whole);
    else if (whole.size() + fraction.size() <= word_digits)
        mpz_set_ui(num.get_mpz_t(), word_from_digits(fraction, word_from_digits(whole)));
    else
        set_from_digits(num, std::string(whole).append(fraction));
    // Fraction lengths are bounded by the text itself, so this cannot overflow a long.
    const long scale = exponent - static_cast<long>(fraction.size());
    if (scale > 0) {
        mpz_class power;
        set_power_of_ten(power, static_cast<unsigned long>(scale));
        num *= power;
    } else if (scale < 0) {
        set_power_of_ten(den, static_cast<unsigned long>(-scale));
    }
}

// A decimal numeral: digits, an optional point and fraction, an optional exponent.
void read_decimal(TextReader& in, std::string_view text, std::string_view whole, mpz_class& num,
                  mpz_class& den) {
    std::string_view fraction;
    if (in.accept('.'))
        fraction = in.digits();
    if (whole.empty() && fraction.empty())
        throw ConversionError(text);
    const long exponent = read_exponent(in, text);
    if (!in.at_end())
        throw ConversionError(text);
    set_decimal(num, den, whole, fraction, exponent);
}

} // namespace

Frc::Frc(mpq_class value) : value_(std::move(value)) {
    if (sgn(value_.get_den()) == 0)
        throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
    value_.canonicalize();
}

Frc Frc::from_integer(const mpz_class& value) {
    Frc f;
    f.value_ = mpq_class(value);
    return f;
}

Frc Frc::from_text(std::string_view text) {
    TextReader in(text);
    const bool negative = in.accept_sign();
    const std::string_view whole = in.digits();

    Frc result;
    mpz_class& num = result.value_.get_num();
    mpz_class& den = result.value_.get_den();
    if (in.slash_ahead())
        read_ratio(in, text, whole, num, den);
    else
        read_decimal(in, text, whole, num, den);
    if (sgn(den) == 0)
        throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
    if (negative)
        mpz_neg(num.get_mpz_t(), num.get_mpz_t());
    if (den != 1)
        result.value_.canonicalize();
    return result;
}

std::string Frc::to_string() const {
    std::string out;
    append_to(out);
    return out;
}

namespace {

// GMP writes the digits straight into the text's own storage, sized first for the most digits
// mpz_sizeinbase allows (one more than there may be), a sign and the terminating NUL.
void append_integer(std::string& out, mpz_srcptr z) {
    if (mpz_fits_slong_p(z)) {
        // The usual small term: no detour through GMP's general conversion.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, mpz_get_si(z)).ptr;
        out.append(digits, end);
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + mpz_sizeinbase(z, 10) + 2);
    mpz_get_str(out.data() + at, 10, z);
    out.resize(at + std::char_traits<char>::length(out.data() + at));
}

} // namespace

void Frc::append_to(std::string& out) const {
    append_integer(out, value_.get_num_mpz_t());
    if (mpz_cmp_ui(value_.get_den_mpz_t(), 1) != 0) {
        out += '/';
        append_integer(out, value_.get_den_mpz_t());
    }
}

double Frc::to_double() const {
    const int s = sgn(value_);
    if (s == 0)
        return 0.0;
    const mpz_class& n = value_.get_num(); // its sign is s; only the magnitude is used below
    const mpz_class& d = value_.get_den();

    // Terms that doubles hold exactly: IEEE division is itself correctly rounded.
    if (mpz_sizeinbase(n.get_mpz_t(), 2) <= 53 && mpz_sizeinbase(d.get_mpz_t(), 2) <= 53)
        return n.get_d() / d.get_d();

    // Bit lengths bound the value: 2^(bits-1) <= n/d < 2^(bits+1).
    const long bits = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
                      static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 2));
    if (bits - 1 >= 1024)
        throw RangeError(RangeError::Kind::too_large_for_double);
    if (bits + 1 <= -1075) // below half the smallest subnormal, 2^-1075
        return s < 0 ? -0.0 : 0.0;

    // q = floor(n * 2^shift / d) holds 54 or 55 bits; the remainder only matters as a sticky bit.
    const long shift = 54 - bits;
    mpz_class scaled_n = n;
    mpz_abs(scaled_n.get_mpz_t(), scaled_n.get_mpz_t());
    mpz_class scaled_d = d;
    if (shift >= 0)
        mpz_mul_2exp(scaled_n.get_mpz_t(), scaled_n.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    else
        mpz_mul_2exp(scaled_d.get_mpz_t(), scaled_d.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    mpz_class q, r;
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), scaled_n.get_mpz_t(), scaled_d.get_mpz_t());
    const bool sticky = sgn(r) != 0;
    const long q_bits = static_cast<long>(mpz_sizeinbase(q.get_mpz_t(), 2));
    std::uint64_t quotient = 0;
    mpz_export(&quotient, nullptr, -1, sizeof quotient, 0, 0, q.get_mpz_t());

    // The value is quotient * 2^-shift. Keep 53 bits, or fewer where the result is subnormal:
    // no kept bit may weigh less than 2^-1074.
    const long top_exponent = q_bits - 1 - shift;
    const long low_exponent = std::max(top_exponent - 52, -1074L);
    // Bits of the quotient below the last kept one: 1 or 2 for a normal result, at most 55 for a
    // subnormal one, given the bounds checked above.
    const long drop = low_exponent + shift;
    const std::uint64_t kept = quotient >> drop;
    const std::uint64_t rest = quotient & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    // Ties go to the even neighbour; the remainder of the division breaks what looks like a tie.
    const bool round_up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    const double magnitude =
        std::ldexp(static_cast<double>(kept + (round_up ? 1 : 0)), static_cast<int>(low_exponent));
    if (std::isinf(magnitude))
        throw RangeError(RangeError::Kind::too_large_for_double);
    return s < 0 ? -magnitude : magnitude;
}

namespace {
// Whole numbers skip the cross products and the gcd of the general rule.
bool both_whole(const mpq_class& a, const mpq_class& b) {
    return mpz_cmp_ui(a.get_den_mpz_t(), 1) == 0 && mpz_cmp_ui(b.get_den_mpz_t(), 1) == 0;
}
} // namespace

Frc operator+(const Frc& a, const Frc& b) {
    Frc r;
    if (both_whole(a.value_, b.value_))
        r.value_.get_num() = a.value_.get_num() + b.value_.get_num();
    else
        r.value_ = a.value_ + b.value_;
    return r;
}

Frc operator-(const Frc& a, const Frc& b) {
    Frc r;
    if (both_whole(a.value_, b.value_))
        r.value_.get_num() = a.value_.get_num() - b.value_.get_num();
    else
        r.value_ = a.value_ - b.value_;
    return r;
}

Frc operator*(const Frc& a, const Frc& b) {
    Frc r;
    if (both_whole(a.value_, b.value_))
        r.value_.get_num() = a.value_.get_num() * b.value_.get_num();
    else
        r.value_ = a.value_ * b.value_;
    return r;
}

Frc operator/(const Frc& a, const Frc& b) {
    if (sgn(b.value_) == 0)
        throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
    Frc r;
    r.value_ = a.value_ / b.value_;
    return r;
}

Frc Frc::operator-() const {
    Frc r;
    r.value_ = -value_;
    return r;
}

Frc Frc::square() const {
    Frc r;
    r.value_ = value_ * value_;
    return r;
}

Frc Frc::abs() const {
    Frc r;
    r.value_ = value_;
    mpq_abs(r.value_.get_mpq_t(), r.value_.get_mpq_t());
    return r;
}

std::optional<Frc> Frc::exact_sqrt() const {
    // In lowest terms a fraction is a square exactly when its numerator and denominator both
    // are. GMP's test rejects almost every non-square by residues before any root is taken, so
    // a discriminant of millions of digits costs little here. The denominator, usually 1, goes
    // first.
    const mpz_class& num = value_.get_num();
    const mpz_class& den = value_.get_den();
    if (sgn(num) < 0 || !mpz_perfect_square_p(den.get_mpz_t()) ||
        !mpz_perfect_square_p(num.get_mpz_t()))
        return std::nullopt;
    Frc r;
    mpz_sqrt(r.value_.get_num_mpz_t(), num.get_mpz_t());
    mpz_sqrt(r.value_.get_den_mpz_t(), den.get_mpz_t());
    return r; // roots of coprime squares are coprime: already in lowest terms
}

} // namespace nelmora
