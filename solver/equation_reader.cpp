// SPDX-License-Identifier: GPL-3.0-or-later
#include "equation_reader.h"

#include "brief_text.h"
#include "exact_roots.h"
#include "pasted_text.h"

#include "dec.h"
#include "frc.h"
#include "white_space.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace nelmora {

namespace {

// ---------------------------------------------------------------------------------------------
// Characters.

enum class Sym : unsigned char {
    end,
    blank,
    digit,
    point,
    letter,
    name_part, ///< continues a name: '_', a combining mark, a subscript digit
    plus,
    minus,
    times,
    divide,
    caret,
    superscript, ///< a superscript digit, its value in Symbol::value
    open,
    close,
    equals, ///< '=', or a relation's sign ('<', '>', '≤', '≥'): what parts the sides
    comma,
    other, ///< anything else, broken UTF-8 included
};

struct Symbol {
    Sym kind;
    std::size_t size; ///< bytes
    int value = 0;
};

struct LetterRun {
    char32_t first, last;
    bool letter; ///< a letter, else a combining mark
};

constexpr LetterRun letter_runs[] = {
#include "unicode_letters.inc"
};

constexpr std::array<Sym, 128> ascii_symbols = [] {
    std::array<Sym, 128> t{};
    t.fill(Sym::other);
    for (const char c : ascii_white_space)
        t[static_cast<unsigned char>(c)] = Sym::blank;
    for (char c = '0'; c <= '9'; ++c)
        t[static_cast<unsigned char>(c)] = Sym::digit;
    for (char c = 'a'; c <= 'z'; ++c)
        t[static_cast<unsigned char>(c)] = Sym::letter;
    for (char c = 'A'; c <= 'Z'; ++c)
        t[static_cast<unsigned char>(c)] = Sym::letter;
    t['_'] = Sym::name_part;
    t['.'] = Sym::point;
    t['+'] = Sym::plus;
    t['-'] = Sym::minus;
    t['*'] = Sym::times;
    t['/'] = Sym::divide;
    t['^'] = Sym::caret;
    t['('] = Sym::open;
    t[')'] = Sym::close;
    t['='] = Sym::equals;
    t['<'] = Sym::equals;
    t['>'] = Sym::equals;
    t[','] = Sym::comma;
    return t;
}();

constexpr char32_t broken = 0xFFFFFFFF;

// The code point of the UTF-8 sequence at text[p] and its length in `size`; a broken sequence
// (a stray byte, an overlong form, a surrogate, a sequence cut short) is one byte of none.
char32_t decode(std::string_view text, std::size_t p, std::size_t& size) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(p);
    size = 1;
    std::size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return broken;
    }
    if (text.size() - p < length)
        return broken;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(p + i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
            return broken;
        cp = cp << 6 | (b & 0x3F);
    }
    size = length;
    return cp;
}

Symbol classify(char32_t cp, std::size_t size) {
    // The minus sign and the dashes documents and web pages put for one.
    if (is_pasted_minus(cp))
        return {Sym::minus, size};
    switch (cp) {
    case 0x00B7: // middle dot
    case 0x22C5: // dot operator
    case 0x2219: // bullet operator
    case 0x00D7: // multiplication sign
        return {Sym::times, size};
    case 0x00F7:
        return {Sym::divide, size};
    case 0x2264: // ≤
    case 0x2265: // ≥
        return {Sym::equals, size};
    case 0x2070:
        return {Sym::superscript, size, 0};
    case 0x00B9:
        return {Sym::superscript, size, 1};
    case 0x00B2:
        return {Sym::superscript, size, 2};
    case 0x00B3:
        return {Sym::superscript, size, 3};
    default:
        break;
    }
    if (cp >= 0x2074 && cp <= 0x2079)
        return {Sym::superscript, size, static_cast<int>(cp - 0x2070)};
    if (cp >= 0x2080 && cp <= 0x2089)
        return {Sym::name_part, size};
    if (is_unicode_white_space(cp))
        return {Sym::blank, size};
    const auto* run = std::upper_bound(std::begin(letter_runs), std::end(letter_runs), cp,
                                       [](char32_t c, const LetterRun& r) { return c < r.first; });
    if (run != std::begin(letter_runs) && cp <= (run - 1)->last)
        return {(run - 1)->letter ? Sym::letter : Sym::name_part, size};
    return {Sym::other, size};
}

// ---------------------------------------------------------------------------------------------
// Exact values.

// q × 10^e. While nothing is divided q is a whole number, and the pair is what the decimal kind
// holds, coefficient and exponent, as its arithmetic would make them without rounding: 2.50 × 2
// is 5.00, a sum takes the smaller exponent. So the coefficients keep the exponents they were
// written with, and a large or small power of ten costs nothing until two terms of very
// different exponents are added.
struct Exact {
    Frc q;
    std::int64_t e = 0;
};

Exact unit() {
    static const Frc one = Frc::from_integer(1);
    return {one, 0};
}

// What the arithmetic of one equation may cost, in bits of the operands it works on. A short
// text can ask for long numbers ("9e999999 ÷ 7"), and a term that is within range may still
// take a second to add to one of a very different exponent; the budget grows with the text, so
// that what is typed out in digits is always read, and bounds what exponents make of it.
class Budget {
public:
    explicit Budget(std::size_t text_size)
        : left_(static_cast<std::int64_t>(text_size) * 64 + 16'000'000) {}

    // False once spent; the operation is then skipped and its result is of no account.
    bool charge(std::int64_t bits) {
        left_ -= bits;
        return left_ >= 0;
    }
    bool spent() const { return left_ < 0; }

private:
    std::int64_t left_;
};

// A fraction's sum and product take greatest common divisors, several times the work of the
// integers' arithmetic on as many bits, and so does a fraction's scaling by a power of ten.
std::int64_t bits(const Exact& x) {
    const auto denominator = static_cast<std::int64_t>(x.q.denominator_bits());
    const auto all = static_cast<std::int64_t>(x.q.numerator_bits()) + denominator;
    return denominator > 1 ? 8 * all : all;
}

bool is_fraction(const Exact& x) {
    return x.q.denominator_bits() > 1;
}

Exact product(const Exact& x, const Exact& y, Budget& budget) {
    if (!budget.charge(bits(x) + bits(y)))
        return unit();
    return {x.q * y.q, x.e + y.e};
}

Exact quotient(const Exact& x, const Exact& y, Budget& budget) {
    if (!budget.charge(bits(x) + bits(y)))
        return unit();
    return {x.q / y.q, x.e - y.e};
}

Exact sum(const Exact& x, const Exact& y, Budget& budget) {
    const bool x_lower = x.e < y.e;
    const Exact& low = x_lower ? x : y;
    const Exact& high = x_lower ? y : x;
    // 10^k has about 3.33·k bits.
    const std::int64_t scaling = (high.e - low.e) * 3322 / 1000;
    if (!budget.charge(bits(x) + bits(y) +
                       (is_fraction(x) || is_fraction(y) ? 8 * scaling : scaling)))
        return unit();
    if (x.e == y.e)
        return {x.q + y.q, x.e};
    return {low.q + high.q.scaled_by_ten(high.e - low.e), low.e};
}

// Pairwise, so that many long numbers cost a logarithmic factor over their length, where one
// after the other would cost its square.
template <class Op> Exact reduce(std::vector<Exact>& values, Op op) {
    while (values.size() > 1) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i + 1 < values.size(); i += 2)
            values[kept++] = op(values[i], values[i + 1]);
        if (values.size() % 2 != 0)
            values[kept++] = std::move(values.back());
        values.resize(kept);
    }
    return std::move(values.front());
}

// Terms sorted by exponent meet their neighbours first: each round of the pairwise sum then
// scales by powers of ten that add up to the spread of the exponents, not to a multiple of it.
// A term that is 0 ("= 0", "+ 0x") lends its exponent only where no other term is there: the
// right side of "1E+9 + x^2 = 0" leaves c the 1E+9 that a b c would type.
std::optional<Exact> total(std::vector<Exact>& terms, Budget& budget) {
    if (terms.empty())
        return std::nullopt;
    const auto zero = [](const Exact& x) { return x.q.is_zero(); };
    if (!std::all_of(terms.begin(), terms.end(), zero))
        terms.erase(std::remove_if(terms.begin(), terms.end(), zero), terms.end());
    const auto by_exponent = [](const Exact& x, const Exact& y) { return x.e < y.e; };
    if (!std::is_sorted(terms.begin(), terms.end(), by_exponent))
        std::stable_sort(terms.begin(), terms.end(), by_exponent);
    return reduce(terms, [&](const Exact& x, const Exact& y) { return sum(x, y, budget); });
}

// Beyond 10^±2,000,000 no coefficient could be solved in either kind; the bound keeps the
// powers of ten that a sum must multiply out, and every text written, in proportion to what was
// typed. |v| lies within a factor of 10 of 10^magnitude.
constexpr std::int64_t magnitude_limit = 2'000'000;

bool in_range(const Exact& v) {
    std::int64_t magnitude = v.e;
    if (!v.q.is_zero())
        magnitude += (v.q.numerator_bits() - v.q.denominator_bits()) * 30103 / 100000;
    return magnitude >= -magnitude_limit && magnitude <= magnitude_limit;
}

// A polynomial of degree 2 at most. A coefficient no term gave is absent rather than 0, so that
// it lends no exponent to a sum.
struct Poly {
    std::array<std::optional<Exact>, 3> c;
};

void add_to(std::optional<Exact>& into, Exact&& value, Budget& budget) {
    if (into)
        *into = sum(*into, value, budget);
    else
        into = std::move(value);
}

Poly times(const Poly& x, const Poly& y, Budget& budget) {
    Poly out;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; i + j < 3; ++j)
            if (x.c[i] && y.c[j])
                add_to(out.c[i + j], product(*x.c[i], *y.c[j], budget), budget);
    return out;
}

// The terms of a sum gathered by the power of the variable, and the highest power written.
struct Terms {
    std::array<std::vector<Exact>, 3> of_power;
    int degree = 0;
    bool any = false;
};

// One term's factors until it ends: its numbers, the numbers it is divided by, the power of the
// variable and the brackets that hold the variable.
struct Product {
    bool negative = false;
    int degree = 0; ///< as written: x·x and (x + 1)² are 2
    int variable_power = 0;
    std::vector<Exact> numbers, divisors;
    std::vector<Poly> brackets;
};

// The decimal kind's text of a coefficient: its to-scientific-string, which reads back into the
// same coefficient and exponent.
std::string decimal_text(const Exact& v) {
    if (v.e == 0)
        return v.q.to_string();
    return Dec::from_integer(v.q.value().get_num()).scaled_by_ten(v.e).to_string();
}

std::string fraction_text(const Exact& v) {
    return v.q.scaled_by_ten(v.e).to_string();
}

bool is_whole(const std::optional<Exact>& v) {
    return !v || v->q.denominator_bits() == 1;
}

// ---------------------------------------------------------------------------------------------
// The reader.

constexpr int max_depth = InputFailure::deepest_brackets;
constexpr long max_exponent = 999'999; // as the fraction kind reads its texts

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text), budget_(text.size()) {}

    std::variant<WrittenEquation, InputFailure> read(bool fractions);

private:
    Symbol at(std::size_t p) const {
        if (p >= text_.size())
            return {Sym::end, 0};
        const auto byte = static_cast<unsigned char>(text_[p]);
        if (byte < 0x80)
            return {ascii_symbols[byte], 1};
        std::size_t size = 1;
        const char32_t cp = decode(text_, p, size);
        return cp == broken ? Symbol{Sym::other, 1} : classify(cp, size);
    }
    Symbol peek() const { return at(pos_); }

    void skip_blanks() {
        for (Symbol s = peek(); s.kind == Sym::blank; s = peek())
            pos_ += s.size;
    }

    // Signs before a term or a factor; true when they make a minus.
    bool read_signs() {
        bool negative = false;
        for (Symbol s = peek(); s.kind == Sym::plus || s.kind == Sym::minus; s = peek()) {
            negative ^= s.kind == Sym::minus;
            pos_ += s.size;
            skip_blanks();
        }
        return negative;
    }

    // Where a run of what cannot be read ends: at a blank, a sign, '=' or a bracket, but never
    // before one character.
    std::size_t run_end(std::size_t from) const {
        std::size_t p = from;
        for (Symbol s = at(p); s.kind != Sym::end; s = at(p)) {
            const bool stop = s.kind == Sym::blank || s.kind == Sym::plus || s.kind == Sym::minus ||
                              s.kind == Sym::equals || s.kind == Sym::open || s.kind == Sym::close;
            if (stop && p != from)
                break;
            p += s.size;
            if (stop)
                break;
        }
        return p;
    }

    bool fail(InputProblem problem, std::size_t begin, std::size_t end) {
        while (end > begin && (text_[end - 1] == ' ' || text_[end - 1] == '\t'))
            --end;
        InputFailure failure{problem, detail::quote_for_message(text_.substr(begin, end - begin))};
        failure.place = {begin, end};
        failure_ = std::move(failure);
        return false;
    }

    bool unreadable(std::size_t begin, std::size_t at) {
        return fail(InputProblem::unreadable, begin, run_end(at));
    }

    bool read_sum(Terms& terms, bool negate);
    bool read_term(Terms& terms, bool negative, std::size_t sign_at);
    bool read_factor(Product& p, std::size_t term_begin, std::size_t quote_from);
    bool read_divisor(Product& p, std::size_t op_at);
    bool read_number(Exact& out);
    bool read_comma_number(std::size_t begin);
    bool read_power(int& power, std::size_t factor_begin);
    bool read_name(std::size_t begin);
    bool read_bracket(Poly& out, int& degree);
    bool add_degree(Product& p, int degree, std::size_t term_begin, std::size_t factor_begin);
    bool finish_term(Product& p, Terms& terms, std::size_t begin);
    InputFailure cancelled(const std::optional<Exact>& b, const std::optional<Exact>& c) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::string_view variable_;
    bool divided_ = false;
    std::optional<InputFailure> failure_;
    Budget budget_;
};

bool Reader::read_sum(Terms& terms, bool negate) {
    skip_blanks();
    const Sym first = peek().kind;
    if (first == Sym::end || first == Sym::equals || first == Sym::close)
        return true;
    for (;;) {
        const std::size_t sign_at = pos_;
        const bool negative = read_signs() != negate;
        if (!read_term(terms, negative, sign_at))
            return false;
        terms.any = true;
        const Sym next = peek().kind;
        if (next != Sym::plus && next != Sym::minus)
            return true;
    }
}

// Reads factors while they go on: side by side (a name or a bracket), after a sign of
// multiplication or after one of division. Leaves the position after the term's blanks.
bool Reader::read_term(Terms& terms, bool negative, std::size_t sign_at) {
    const std::size_t begin = pos_;
    Product p;
    p.negative = negative;
    if (!read_factor(p, begin, sign_at))
        return false;
    for (;;) {
        skip_blanks();
        const Symbol s = peek();
        switch (s.kind) {
        case Sym::letter:
        case Sym::open:
            if (!read_factor(p, begin, pos_))
                return false;
            continue;
        case Sym::times: {
            const std::size_t op = pos_;
            pos_ += s.size;
            skip_blanks();
            p.negative ^= read_signs();
            if (!read_factor(p, begin, op))
                return false;
            continue;
        }
        case Sym::divide: {
            const std::size_t op = pos_;
            pos_ += s.size;
            divided_ = true;
            if (!read_divisor(p, op))
                return false;
            continue;
        }
        case Sym::end:
        case Sym::equals:
        case Sym::close:
        case Sym::plus:
        case Sym::minus:
            return finish_term(p, terms, begin);
        default:
            // A number after a factor ("2 3", "x 2", "1 000") or a character of no equation.
            return unreadable(begin, pos_);
        }
    }
}

bool Reader::read_factor(Product& p, std::size_t term_begin, std::size_t quote_from) {
    const std::size_t begin = pos_;
    const Sym kind = peek().kind;
    int power = 1;
    switch (kind) {
    case Sym::digit:
    case Sym::point: {
        Exact value;
        if (!read_number(value) || !read_power(power, begin))
            return false;
        if (power > 2)
            return fail(InputProblem::power_too_high, begin, pos_);
        for (int i = 0; i < power; ++i)
            p.numbers.push_back(value);
        return true;
    }
    case Sym::letter:
        if (!read_name(begin) || !read_power(power, begin))
            return false;
        p.variable_power += power;
        return add_degree(p, power, term_begin, begin);
    case Sym::open: {
        Poly bracket;
        int degree = 0;
        if (!read_bracket(bracket, degree) || !read_power(power, begin))
            return false;
        if (power > 2)
            return fail(InputProblem::power_too_high, begin, pos_);
        if (degree == 0) {
            for (int i = 0; i < power; ++i)
                p.numbers.push_back(*bracket.c[0]);
            return true;
        }
        for (int i = 0; i < power; ++i)
            p.brackets.push_back(bracket);
        return add_degree(p, degree * power, term_begin, begin);
    }
    case Sym::end:
    case Sym::equals:
    case Sym::close:
        // A sign with nothing after it: the sign is the place ("+ =").
        return unreadable(quote_from, pos_);
    default:
        return unreadable(term_begin, pos_);
    }
}

bool Reader::add_degree(Product& p, int degree, std::size_t term_begin, std::size_t factor_begin) {
    p.degree += degree;
    if (p.degree <= 2)
        return true;
    // The factor alone, where it is the power that is too high ("x³"); else the term so far
    // ("x·x·x").
    return fail(InputProblem::power_too_high, degree > 2 ? factor_begin : term_begin, pos_);
}

// After '/': a number or a bracket without the variable, to a power.
bool Reader::read_divisor(Product& p, std::size_t op_at) {
    skip_blanks();
    p.negative ^= read_signs();
    const std::size_t begin = pos_;
    const Sym kind = peek().kind;
    Exact value;
    int power = 1;
    if (kind == Sym::digit || kind == Sym::point) {
        if (!read_number(value))
            return false;
    } else if (kind == Sym::open) {
        Poly bracket;
        int degree = 0;
        if (!read_bracket(bracket, degree))
            return false;
        if (degree > 0)
            return fail(InputProblem::unreadable, op_at, pos_);
        value = std::move(*bracket.c[0]);
    } else {
        return unreadable(op_at, pos_);
    }
    if (!read_power(power, begin))
        return false;
    if (power > 2)
        return fail(InputProblem::power_too_high, begin, pos_);
    if (power > 0 && value.q.is_zero())
        return fail(InputProblem::zero_denominator, begin, pos_);
    for (int i = 0; i < power; ++i)
        p.divisors.push_back(value);
    return true;
}

// A number in the kinds' syntax, without a sign: digits, a point, digits, an exponent.
bool Reader::read_number(Exact& out) {
    const std::size_t begin = pos_;
    const auto digits = [&] {
        const std::size_t from = pos_;
        while (at(pos_).kind == Sym::digit)
            ++pos_;
        return text_.substr(from, pos_ - from);
    };
    const std::string_view whole = digits();
    std::string_view fraction;
    if (peek().kind == Sym::point) {
        ++pos_;
        fraction = digits();
    }
    if (whole.empty() && fraction.empty())
        return unreadable(begin, begin);
    if (peek().kind == Sym::comma && at(pos_ + 1).kind == Sym::digit)
        return read_comma_number(begin);
    std::int64_t exponent = 0;
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        std::size_t p = pos_ + 1;
        const bool negative = p < text_.size() && text_[p] == '-';
        if (p < text_.size() && (text_[p] == '-' || text_[p] == '+'))
            ++p;
        if (at(p).kind == Sym::digit) {
            for (; at(p).kind == Sym::digit; ++p)
                exponent = std::min<std::int64_t>(exponent * 10 + (text_[p] - '0'), 10'000'000);
            if (negative)
                exponent = -exponent;
            pos_ = p;
            if (exponent > max_exponent || exponent < -max_exponent)
                return fail(InputProblem::exponent_out_of_range, begin, pos_);
        }
    }
    // The digits as one whole number, the point moved into the exponent.
    InputProblem ignored{};
    std::optional<Frc> mantissa;
    if (fraction.empty()) {
        mantissa = Frc::read(whole, ignored);
    } else {
        std::string all;
        all.reserve(whole.size() + fraction.size());
        all.append(whole).append(fraction);
        mantissa = Frc::read(all, ignored);
    }
    out = {std::move(*mantissa), exponent - static_cast<std::int64_t>(fraction.size())};
    return true;
}

// "1,5": a number with the decimal comma, refused with the point shown where that makes one
// number, as a b c refuses it.
bool Reader::read_comma_number(std::size_t begin) {
    std::size_t end = pos_;
    int commas = 0, points = 0;
    for (Sym k = at(end).kind; k == Sym::digit || k == Sym::comma || k == Sym::point;
         k = at(end).kind) {
        commas += k == Sym::comma;
        points += k == Sym::point;
        ++end;
    }
    std::string text(text_.substr(begin, end - begin));
    if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
        std::size_t p = end + 1;
        if (p < text_.size() && (text_[p] == '-' || text_[p] == '+'))
            ++p;
        if (at(p).kind == Sym::digit) {
            while (at(p).kind == Sym::digit)
                ++p;
            text = text_.substr(begin, p - begin);
            end = p;
        }
    }
    fail(InputProblem::not_a_number, begin, end);
    if (commas == 1 && points == 0) {
        std::replace(text.begin(), text.end(), ',', '.');
        detail::quote_into(text, failure_->comma_hint);
    }
    return false;
}

// An optional power after a factor: superscript digits right after it, or '^' or '**' and
// digits, blanks allowed round the sign.
bool Reader::read_power(int& power, std::size_t factor_begin) {
    constexpr int saturated = 1000; // anything above 2 is refused, however large
    power = 1;
    if (peek().kind == Sym::superscript) {
        power = 0;
        for (Symbol s = peek(); s.kind == Sym::superscript; s = peek()) {
            power = std::min(power * 10 + s.value, saturated);
            pos_ += s.size;
        }
        return true;
    }
    const std::size_t after_factor = pos_;
    skip_blanks();
    std::size_t sign_size = 0;
    if (peek().kind == Sym::caret)
        sign_size = 1;
    else if (text_.substr(pos_, 2) == "**")
        sign_size = 2;
    if (sign_size == 0) {
        pos_ = after_factor;
        return true;
    }
    pos_ += sign_size;
    const std::size_t sign_end = pos_;
    skip_blanks();
    if (peek().kind != Sym::digit) {
        // "x^-1", "x^y": the power as typed, with its sign; "x^" alone where nothing follows.
        const Sym k = peek().kind;
        if (k == Sym::end || k == Sym::equals || k == Sym::close)
            return fail(InputProblem::unreadable, factor_begin, sign_end);
        const std::size_t from = pos_ + (k == Sym::plus || k == Sym::minus ? peek().size : 0);
        return fail(InputProblem::unreadable, factor_begin, run_end(from));
    }
    power = 0;
    while (peek().kind == Sym::digit)
        power = std::min(power * 10 + (text_[pos_++] - '0'), saturated);
    return true;
}

bool Reader::read_name(std::size_t begin) {
    pos_ += peek().size;
    for (Symbol s = peek();
         s.kind == Sym::letter || s.kind == Sym::name_part || s.kind == Sym::digit; s = peek())
        pos_ += s.size;
    const std::string_view name = text_.substr(begin, pos_ - begin);
    if (variable_.empty()) {
        variable_ = name;
        return true;
    }
    if (name == variable_)
        return true;
    fail(InputProblem::two_variables, begin, pos_);
    failure_->second_quoted = std::move(failure_->quoted);
    detail::quote_into(variable_, failure_->quoted);
    // "x2" beside "x" is most likely x² typed without its '^'.
    const auto squared = [](std::string_view longer, std::string_view shorter) {
        return longer.size() == shorter.size() + 1 && longer.starts_with(shorter) &&
               longer.back() == '2';
    };
    if (squared(name, variable_))
        detail::quote_into(variable_, failure_->square_of);
    else if (squared(variable_, name))
        detail::quote_into(name, failure_->square_of);
    return false;
}

bool Reader::read_bracket(Poly& out, int& degree) {
    const std::size_t open = pos_;
    if (depth_ == max_depth)
        return fail(InputProblem::brackets_too_deep, open, open + 1);
    ++depth_;
    ++pos_;
    Terms inner;
    if (!read_sum(inner, false))
        return false;
    --depth_;
    if (peek().kind != Sym::close)
        return fail(InputProblem::unclosed_bracket, open, pos_);
    ++pos_;
    if (!inner.any)
        return fail(InputProblem::unreadable, open, pos_);
    degree = inner.degree;
    for (std::size_t k = 0; k < 3; ++k)
        out.c[k] = total(inner.of_power[k], budget_);
    if (budget_.spent())
        return fail(InputProblem::term_out_of_range, open, pos_);
    return true;
}

bool Reader::finish_term(Product& p, Terms& terms, std::size_t begin) {
    const auto multiply = [&](const Exact& x, const Exact& y) { return product(x, y, budget_); };
    Exact value = p.numbers.empty() ? unit() : reduce(p.numbers, multiply);
    if (!p.divisors.empty())
        value = quotient(value, reduce(p.divisors, multiply), budget_);
    if (budget_.spent())
        return fail(InputProblem::term_out_of_range, begin, pos_);
    if (p.negative)
        value.q = -value.q;
    if (!in_range(value))
        return fail(InputProblem::term_out_of_range, begin, pos_);
    terms.degree = std::max(terms.degree, p.degree);
    if (p.brackets.empty()) {
        terms.of_power[static_cast<std::size_t>(p.variable_power)].push_back(std::move(value));
        return true;
    }
    Poly poly;
    poly.c[static_cast<std::size_t>(p.variable_power)] = std::move(value);
    for (const Poly& bracket : p.brackets) {
        poly = times(poly, bracket, budget_);
        if (budget_.spent())
            return fail(InputProblem::term_out_of_range, begin, pos_);
        for (const std::optional<Exact>& c : poly.c)
            if (c && !in_range(*c))
                return fail(InputProblem::term_out_of_range, begin, pos_);
    }
    for (std::size_t k = 0; k < 3; ++k)
        if (poly.c[k])
            terms.of_power[k].push_back(std::move(*poly.c[k]));
    return true;
}

// a = 0 once the terms are collected: what is left is linear, and its answer is told.
InputFailure Reader::cancelled(const std::optional<Exact>& b, const std::optional<Exact>& c) const {
    InputFailure failure{InputProblem::not_quadratic, {}};
    const auto value = [](const std::optional<Exact>& v) {
        return v ? v->q.scaled_by_ten(v->e).value() : mpq_class(0);
    };
    const mpq_class bv = value(b), cv = value(c);
    Remainder& r = failure.remainder;
    r.variable = std::string(variable_.empty() ? std::string_view("x") : variable_);
    r.equation = brief_polynomial_text(0, bv, cv, r.variable) + " = 0";
    if (sgn(bv) != 0) {
        r.kind = Remainder::Kind::one_root;
        r.root = rational_text(mpq_class(-cv / bv));
    } else {
        r.kind = sgn(cv) == 0 ? Remainder::Kind::every_x : Remainder::Kind::no_x;
    }
    return failure;
}

std::variant<WrittenEquation, InputFailure> Reader::read(bool fractions) {
    Terms terms;
    const auto stray_or = [&](InputProblem problem) -> InputFailure {
        if (peek().kind == Sym::close)
            unreadable(pos_, pos_);
        else
            fail(problem, pos_, pos_ + peek().size);
        return *std::move(failure_);
    };
    if (!read_sum(terms, false))
        return *std::move(failure_);
    // An expression without a relation's sign is the left side of "= 0", as a student means it.
    const bool equals = peek().kind == Sym::equals;
    if (!equals && peek().kind != Sym::end)
        return stray_or(InputProblem::no_equals);
    const RelationSign sign = equals ? relation_sign_at(text_.substr(pos_)) : RelationSign{};
    const bool inequality = is_inequality(sign.relation);
    const std::size_t sign_at = pos_;
    if (!terms.any) {
        if (!inequality)
            return stray_or(InputProblem::nothing_before_equals);
        fail(InputProblem::nothing_before_relation, sign_at, sign_at + sign.size);
        return *std::move(failure_);
    }
    const std::size_t left_squares = terms.of_power[2].size();
    if (equals) {
        pos_ += sign.size;
        terms.any = false;
        if (!read_sum(terms, true))
            return *std::move(failure_);
        if (peek().kind == Sym::equals) {
            const RelationSign second = relation_sign_at(text_.substr(pos_));
            if (inequality || is_inequality(second.relation)) {
                fail(inequality && is_inequality(second.relation)
                         ? InputProblem::two_relations
                         : InputProblem::relation_and_equals,
                     pos_, pos_ + second.size);
                return *std::move(failure_);
            }
        }
        if (peek().kind != Sym::end)
            return stray_or(InputProblem::several_equals);
        if (!terms.any) {
            if (!inequality)
                fail(InputProblem::nothing_after_equals, pos_, pos_);
            else
                fail(InputProblem::nothing_after_relation, sign_at, sign_at + sign.size);
            return *std::move(failure_);
        }
    }

    std::optional<Exact> a = total(terms.of_power[2], budget_);
    std::optional<Exact> b = total(terms.of_power[1], budget_);
    std::optional<Exact> c = total(terms.of_power[0], budget_);
    if (budget_.spent()) {
        // The sums of every side, where no one term is to blame: the equation is quoted.
        fail(InputProblem::term_out_of_range, 0, text_.size());
        return *std::move(failure_);
    }
    if (!a || a->q.is_zero())
        return inequality ? InputFailure{InputProblem::a_cancels, {}} : cancelled(b, c);
    // With x² on the right alone ("3 = x²", "4 > x²"), the terms are collected where x² is
    // positive, and an inequality's relation turns with the sides.
    Relation relation = sign.relation;
    if (left_squares == 0 && a->q.sign() < 0) {
        for (std::optional<Exact>* v : {&a, &b, &c})
            if (*v)
                (*v)->q = -(*v)->q;
        relation = turned(relation);
    }
    WrittenEquation eq;
    eq.variable = variable_;
    eq.relation = relation;
    // Only a division makes a coefficient that is no decimal; it asks for fractions anyway.
    eq.fractions = fractions || divided_ || !is_whole(a) || !is_whole(b) || !is_whole(c);
    const auto text = [&](const std::optional<Exact>& v) -> std::string {
        if (!v)
            return "0";
        return eq.fractions ? fraction_text(*v) : decimal_text(*v);
    };
    eq.a = text(a);
    eq.b = text(b);
    eq.c = text(c);
    return eq;
}

} // namespace

std::variant<WrittenEquation, InputFailure> read_equation(std::string_view text, bool fractions) {
    return Reader(text).read(fractions);
}

} // namespace nelmora
