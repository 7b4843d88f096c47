// SPDX-License-Identifier: GPL-3.0-or-later
// Frc on GMP's mpq_class: the fraction text grammar, exact arithmetic, and the correctly rounded
// conversion to double that the square root of the discriminant goes through.
#include "frc.h"

#include "digit_count.h"
#include "errors.h"
#include "nearest_double.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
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

// A ratio of two integers; blanks may stand round the slash, a sign only at the start. Only
// checked here: `below` is the denominator's digits.
bool read_ratio(TextReader& in, std::string_view whole, std::string_view& below) {
    in.skip_blanks();
    in.accept('/');
    in.skip_blanks();
    below = in.digits();
    return !whole.empty() && !below.empty() && in.at_end();
}

// An optional exponent that ends the text, 0 when there is none.
std::optional<InputProblem> read_exponent(TextReader& in, long& exponent) {
    exponent = 0;
    if (!in.accept('e') && !in.accept('E'))
        return std::nullopt;
    const bool exponent_negative = in.accept_sign();
    const std::string_view exponent_digits = in.digits();
    if (exponent_digits.empty() || !in.at_end())
        return InputProblem::not_a_number;
    const auto e = exponent_value(exponent_digits, exponent_negative);
    if (!e)
        return InputProblem::exponent_out_of_range;
    exponent = *e;
    return std::nullopt;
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

// A decimal numeral: digits, an optional point and fraction, an optional exponent. Only
// checked here, so that a mistyped number costs no GMP number at all.
std::optional<InputProblem> read_decimal(TextReader& in, std::string_view whole,
                                         std::string_view& fraction, long& exponent) {
    if (in.accept('.'))
        fraction = in.digits();
    if (whole.empty() && fraction.empty())
        return InputProblem::not_a_number;
    if (const auto problem = read_exponent(in, exponent))
        return problem;
    if (!in.at_end())
        return InputProblem::not_a_number;
    return std::nullopt;
}

// The inline form's arithmetic: 128-bit intermediates hold any product or sum of two words.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;
constexpr i128 word_max = std::numeric_limits<std::int64_t>::max();

std::uint64_t magnitude(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

mpz_class integer_of(i128 v) {
    const bool negative = v < 0;
    const auto m = negative ? 0 - static_cast<u128>(v) : static_cast<u128>(v);
    mpz_class z = static_cast<unsigned long>(m >> 64);
    mpz_mul_2exp(z.get_mpz_t(), z.get_mpz_t(), 64);
    mpz_add_ui(z.get_mpz_t(), z.get_mpz_t(), static_cast<unsigned long>(m));
    if (negative)
        mpz_neg(z.get_mpz_t(), z.get_mpz_t());
    return z;
}

// gcd of two words. A whole number's denominator, 1, settles it at once, and so does a power of
// two, the denominator of every square root that comes from a binary double: the gcd is then
// the other's lowest set bit, at most that power.
std::uint64_t gcd_word(std::uint64_t a, std::uint64_t b) {
    if (a == 1 || b == 1)
        return 1;
    if (a != 0 && b != 0) {
        if ((b & (b - 1)) == 0)
            return std::min(a & (0 - a), b);
        if ((a & (a - 1)) == 0)
            return std::min(b & (0 - b), a);
    }
    return std::gcd(a, b);
}

// gcd(n, 10^k) for k ≤ 19: a decimal's denominator has no prime factors but two and five, so
// only those are counted off n, a few steps where the general gcd takes one for every few bits
// of the long fractions that square roots come in as.
std::uint64_t gcd_with_power_of_ten(std::uint64_t n, int k) {
    if (n == 0)
        return small_powers[static_cast<std::size_t>(k)];
    const int twos = std::min(std::countr_zero(n), k);
    std::uint64_t rest = n >> twos;
    int fives = 0;
    while (fives < k && rest % 5 == 0) {
        rest /= 5;
        ++fives;
    }
    // 5^fives is 10^fives without its twos.
    return (small_powers[static_cast<std::size_t>(fives)] >> fives) << twos;
}

// The nearest double of a fraction in lowest terms, ties to even; beyond the range: RangeError.
double value_to_double(const mpq_class& value) {
    const int s = sgn(value);
    if (s == 0)
        return 0.0;
    const mpz_class& n = value.get_num(); // its sign is s; only the magnitude is used below
    const mpz_class& d = value.get_den();

    // Terms that doubles hold exactly: IEEE division is itself correctly rounded.
    if (mpz_sizeinbase(n.get_mpz_t(), 2) <= 53 && mpz_sizeinbase(d.get_mpz_t(), 2) <= 53)
        return n.get_d() / d.get_d();

    mpz_class magnitude_n = n;
    mpz_abs(magnitude_n.get_mpz_t(), magnitude_n.get_mpz_t());
    const double magnitude = nearest_double(magnitude_n, d);
    if (std::isinf(magnitude))
        throw RangeError(RangeError::Kind::too_large_for_double);
    return s < 0 ? -magnitude : magnitude;
}

bool both_whole(const mpq_class& a, const mpq_class& b) {
    return mpz_cmp_ui(a.get_den_mpz_t(), 1) == 0 && mpz_cmp_ui(b.get_den_mpz_t(), 1) == 0;
}

std::uint64_t integer_sqrt(std::uint64_t v) {
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
    while (r > 0 && static_cast<u128>(r) * r > v)
        --r;
    while (static_cast<u128>(r + 1) * (r + 1) <= v)
        ++r;
    return r;
}

} // namespace

// The general form's operands, borrowed where they are big and made where they are small.
struct FrcAccess {
    static const mpq_class& ref(const Frc& f, mpq_class& scratch) {
        if (f.big_)
            return *f.big_;
        scratch = f.value();
        return scratch;
    }
    static bool is_small(const Frc& f) { return !f.big_; }
    // A fraction already in lowest terms with a positive denominator.
    static Frc of(i128 num, i128 den) {
        if (num >= -word_max && num <= word_max && den <= word_max)
            return Frc::small(static_cast<std::int64_t>(num), static_cast<std::int64_t>(den));
        return Frc::from_canonical(mpq_class(integer_of(num), integer_of(den)));
    }
    static Frc canonical(mpq_class&& value) { return Frc::from_canonical(std::move(value)); }
    static std::int64_t num(const Frc& f) { return f.num_; }
    static std::int64_t den(const Frc& f) { return f.den_; }
};

namespace {

Frc add_small(std::int64_t an, std::int64_t ad, std::int64_t bn, std::int64_t bd) {
    if (ad == 1 && bd == 1)
        return FrcAccess::of(static_cast<i128>(an) + bn, 1);
    // Knuth's rule: only the two denominators' common factor can cancel.
    const std::uint64_t g =
        gcd_word(static_cast<std::uint64_t>(ad), static_cast<std::uint64_t>(bd));
    const auto g_signed = static_cast<std::int64_t>(g);
    const i128 t =
        static_cast<i128>(an) * (bd / g_signed) + static_cast<i128>(bn) * (ad / g_signed);
    if (t == 0)
        return FrcAccess::of(0, 1);
    if (g == 1)
        return FrcAccess::of(t, static_cast<i128>(ad) * bd);
    const auto t_magnitude = t < 0 ? 0 - static_cast<u128>(t) : static_cast<u128>(t);
    const std::uint64_t g2 = gcd_word(static_cast<std::uint64_t>(t_magnitude % g), g);
    const auto g2_signed = static_cast<i128>(g2);
    return FrcAccess::of(t / g2_signed,
                         static_cast<i128>(ad / g_signed) * (bd / static_cast<std::int64_t>(g2)));
}

Frc multiply_small(std::int64_t an, std::int64_t ad, std::int64_t bn, std::int64_t bd) {
    // Cancelling across first leaves the product in lowest terms.
    const auto g1 =
        static_cast<std::int64_t>(gcd_word(magnitude(an), static_cast<std::uint64_t>(bd)));
    const auto g2 =
        static_cast<std::int64_t>(gcd_word(magnitude(bn), static_cast<std::uint64_t>(ad)));
    return FrcAccess::of(static_cast<i128>(an / g1) * (bn / g2),
                         static_cast<i128>(ad / g2) * (bd / g1));
}

// +, − or × on GMP's fractions, for operands that are not both small. Whole numbers skip the
// cross products and the gcd of the general rule.
template <class Op> Frc general(const Frc& a, const Frc& b, Op op) {
    mpq_class sa, sb;
    const mpq_class& x = FrcAccess::ref(a, sa);
    const mpq_class& y = FrcAccess::ref(b, sb);
    mpq_class r;
    if (both_whole(x, y))
        r.get_num() = op(x.get_num(), y.get_num());
    else
        r = op(x, y);
    return FrcAccess::canonical(std::move(r));
}

} // namespace

Frc Frc::from_canonical(mpq_class&& value) {
    const mpz_class& n = value.get_num();
    const mpz_class& d = value.get_den();
    if (mpz_fits_slong_p(n.get_mpz_t()) && mpz_fits_slong_p(d.get_mpz_t())) {
        const long num = mpz_get_si(n.get_mpz_t());
        if (num != std::numeric_limits<long>::min())
            return small(num, mpz_get_si(d.get_mpz_t()));
    }
    Frc f;
    f.big_ = std::make_unique<mpq_class>(std::move(value));
    return f;
}

Frc::Frc(mpq_class value) {
    if (sgn(value.get_den()) == 0)
        throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
    value.canonicalize();
    *this = from_canonical(std::move(value));
}

mpq_class Frc::value() const {
    if (big_)
        return *big_;
    mpq_class q;
    mpz_set_si(q.get_num_mpz_t(), num_);
    mpz_set_si(q.get_den_mpz_t(), den_);
    return q;
}

std::int64_t Frc::numerator_bits() const {
    if (big_)
        return static_cast<std::int64_t>(mpz_sizeinbase(big_->get_num_mpz_t(), 2));
    const std::uint64_t m = magnitude(num_);
    return m == 0 ? 1 : 64 - __builtin_clzll(m);
}

std::int64_t Frc::denominator_bits() const {
    if (big_)
        return static_cast<std::int64_t>(mpz_sizeinbase(big_->get_den_mpz_t(), 2));
    return 64 - __builtin_clzll(static_cast<std::uint64_t>(den_));
}

Frc Frc::from_integer(const mpz_class& value) {
    return from_canonical(mpq_class(value));
}

Frc Frc::from_text(std::string_view text) {
    InputProblem problem{};
    if (std::optional<Frc> value = read(text, problem))
        return *std::move(value);
    if (problem == InputProblem::zero_denominator)
        throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
    throw ConversionError(text, problem == InputProblem::exponent_out_of_range
                                    ? ConversionError::Reason::exponent_out_of_range
                                    : ConversionError::Reason::not_a_number);
}

std::optional<Frc> Frc::read(std::string_view text, InputProblem& problem) {
    if (Frc out; read_into(text, out, problem))
        return out;
    return std::nullopt;
}

bool Frc::read_into(std::string_view text, Frc& out, InputProblem& problem) {
    TextReader in(text);
    const bool negative = in.accept_sign();
    const std::string_view whole = in.digits();
    const bool ratio = in.slash_ahead();
    std::string_view below;
    std::string_view fraction;
    long exponent = 0;
    if (ratio) {
        if (!read_ratio(in, whole, below)) {
            problem = InputProblem::not_a_number;
            return false;
        }
    } else if (const auto found = read_decimal(in, whole, fraction, exponent)) {
        problem = *found;
        return false;
    }

    // Nearly every text a line holds ("3", "-1/2", "2.5", √D's "1.4142135623730951") has digits
    // that fit a word: its value is put in lowest terms there, without a GMP number.
    constexpr std::size_t max_digits = 18; // 10^18 < 2^63
    if (ratio ? whole.size() <= max_digits && below.size() <= max_digits
              : exponent == 0 && whole.size() + fraction.size() <= max_digits) {
        const std::uint64_t n = word_from_digits(fraction, word_from_digits(whole));
        const std::uint64_t d = ratio ? word_from_digits(below) : small_powers[fraction.size()];
        if (d == 0) {
            problem = InputProblem::zero_denominator;
            return false;
        }
        const std::uint64_t g =
            ratio ? gcd_word(n, d) : gcd_with_power_of_ten(n, static_cast<int>(fraction.size()));
        out.num_ = static_cast<std::int64_t>(n / g);
        out.den_ = static_cast<std::int64_t>(d / g);
        if (negative)
            out.num_ = -out.num_;
        out.big_.reset();
        return true;
    }

    mpq_class result;
    mpz_class& num = result.get_num();
    mpz_class& den = result.get_den();
    if (ratio) {
        set_from_digits(num, whole);
        set_from_digits(den, below);
    } else {
        set_decimal(num, den, whole, fraction, exponent);
    }
    if (sgn(den) == 0) {
        problem = InputProblem::zero_denominator;
        return false;
    }
    if (negative)
        mpz_neg(num.get_mpz_t(), num.get_mpz_t());
    if (den != 1)
        result.canonicalize();
    out = FrcAccess::canonical(std::move(result));
    return true;
}

Frc Frc::scaled_by_ten(std::int64_t k) const {
    if (k == 0 || sign() == 0)
        return *this;
    mpz_class power;
    set_power_of_ten(power, static_cast<unsigned long>(k < 0 ? -k : k));
    mpq_class v = value();
    if (k > 0)
        v.get_num() *= power;
    else
        v.get_den() *= power;
    v.canonicalize();
    return from_canonical(std::move(v));
}

std::string Frc::to_string() const {
    std::string out;
    append_to(out);
    return out;
}

std::size_t Frc::text_bound() const {
    // A digit for every three bits and more, two signs' room, the slash and GMP's NUL.
    return static_cast<std::size_t>((numerator_bits() + denominator_bits()) * 30103 / 100000) + 8;
}

char* Frc::write_to(char* p) const {
    if (!big_) {
        p = std::to_chars(p, p + 24, num_).ptr;
        if (den_ != 1) {
            *p++ = '/';
            p = std::to_chars(p, p + 24, den_).ptr;
        }
        return p;
    }
    mpz_get_str(p, 10, big_->get_num_mpz_t());
    p += std::char_traits<char>::length(p);
    if (mpz_cmp_ui(big_->get_den_mpz_t(), 1) != 0) {
        *p++ = '/';
        mpz_get_str(p, 10, big_->get_den_mpz_t());
        p += std::char_traits<char>::length(p);
    }
    return p;
}

void Frc::append_to(std::string& out) const {
    const std::size_t at = out.size();
    out.resize(at + text_bound());
    out.resize(static_cast<std::size_t>(write_to(out.data() + at) - out.data()));
}

double Frc::to_double() const {
    constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
    if (!big_ && magnitude(num_) <= exact_limit && static_cast<std::uint64_t>(den_) <= exact_limit)
        return static_cast<double>(num_) / static_cast<double>(den_);
    mpq_class scratch;
    return value_to_double(FrcAccess::ref(*this, scratch));
}

Frc operator+(const Frc& a, const Frc& b) {
    if (FrcAccess::is_small(a) && FrcAccess::is_small(b))
        return add_small(FrcAccess::num(a), FrcAccess::den(a), FrcAccess::num(b),
                         FrcAccess::den(b));
    return general(a, b, std::plus<>());
}

Frc operator-(const Frc& a, const Frc& b) {
    if (FrcAccess::is_small(a) && FrcAccess::is_small(b))
        return add_small(FrcAccess::num(a), FrcAccess::den(a), -FrcAccess::num(b),
                         FrcAccess::den(b));
    return general(a, b, std::minus<>());
}

Frc operator*(const Frc& a, const Frc& b) {
    if (FrcAccess::is_small(a) && FrcAccess::is_small(b))
        return multiply_small(FrcAccess::num(a), FrcAccess::den(a), FrcAccess::num(b),
                              FrcAccess::den(b));
    return general(a, b, std::multiplies<>());
}

Frc operator/(const Frc& a, const Frc& b) {
    if (b.sign() == 0)
        throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
    if (FrcAccess::is_small(a) && FrcAccess::is_small(b)) {
        // Times the reciprocal, which is in lowest terms as b is.
        const std::int64_t bn = FrcAccess::num(b);
        const std::int64_t bd = FrcAccess::den(b);
        return multiply_small(FrcAccess::num(a), FrcAccess::den(a), bn < 0 ? -bd : bd,
                              bn < 0 ? -bn : bn);
    }
    mpq_class sa, sb;
    mpq_class r = FrcAccess::ref(a, sa) / FrcAccess::ref(b, sb);
    return FrcAccess::canonical(std::move(r));
}

Frc Frc::operator-() const {
    if (!big_)
        return small(-num_, den_);
    return from_canonical(mpq_class(-*big_));
}

Frc Frc::square() const {
    if (!big_)
        return FrcAccess::of(static_cast<i128>(num_) * num_, static_cast<i128>(den_) * den_);
    return from_canonical(mpq_class(*big_ * *big_));
}

Frc Frc::abs() const {
    if (!big_)
        return small(num_ < 0 ? -num_ : num_, den_);
    mpq_class r = *big_;
    mpq_abs(r.get_mpq_t(), r.get_mpq_t());
    return from_canonical(std::move(r));
}

std::optional<Frc> Frc::exact_sqrt() const {
    if (!big_) {
        if (num_ < 0)
            return std::nullopt;
        const std::uint64_t rn = integer_sqrt(static_cast<std::uint64_t>(num_));
        const std::uint64_t rd = integer_sqrt(static_cast<std::uint64_t>(den_));
        if (rn * rn != static_cast<std::uint64_t>(num_) ||
            rd * rd != static_cast<std::uint64_t>(den_))
            return std::nullopt;
        return small(static_cast<std::int64_t>(rn), static_cast<std::int64_t>(rd));
    }
    // In lowest terms a fraction is a square exactly when its numerator and denominator both
    // are. GMP's test rejects almost every non-square by residues before any root is taken, so
    // a discriminant of millions of digits costs little here. The denominator, usually 1, goes
    // first.
    const mpz_class& num = big_->get_num();
    const mpz_class& den = big_->get_den();
    if (sgn(num) < 0 || !mpz_perfect_square_p(den.get_mpz_t()) ||
        !mpz_perfect_square_p(num.get_mpz_t()))
        return std::nullopt;
    mpq_class r;
    mpz_sqrt(r.get_num_mpz_t(), num.get_mpz_t());
    mpz_sqrt(r.get_den_mpz_t(), den.get_mpz_t());
    return from_canonical(std::move(r)); // roots of coprime squares are coprime: in lowest terms
}

} // namespace nelmora
