// SPDX-License-Identifier: GPL-3.0-or-later
// Exact roots in surds. The square factors of a radicand are found by trial division with a
// remainder tree over the primes below the bound, so a radicand of hundreds of thousands of
// digits is reduced modulo products of primes rather than divided by each prime. Decimals come
// from integer square roots of scaled integers and are settled by exact comparisons.
#include "exact_roots.h"
#include "dec_internal.h"
#include "errors.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace nelmora {
namespace {

// Radicands longer than this are not searched for square factors: the remainder tree and the
// removal of the factors it finds stay within about a second below it (bench_exact_roots).
constexpr std::size_t simplify_bits_limit = 4'000'000;

// The smallest prime above the bound: every prime factor left after the trial division is at
// least this large.
constexpr unsigned long first_prime_above_bound = 1000003;

constexpr bool is_prime(unsigned long n) {
    if (n < 2)
        return false;
    for (unsigned long d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

constexpr bool no_prime_from_bound_to(unsigned long end) {
    for (unsigned long n = square_factor_bound; n < end; ++n)
        if (is_prime(n))
            return false;
    return true;
}

// The bound and the first prime above it must move together.
static_assert(is_prime(first_prime_above_bound) && no_prime_from_bound_to(first_prime_above_bound));

// How many primes one leaf of the remainder tree holds: small enough that the per-limb
// remainders of a leaf run over a short number, large enough to keep the tree shallow.
constexpr std::size_t primes_per_leaf = 256;

struct PrimeTable {
    // Primes whose product fits a limb, so one pass over a leaf's remainder tests them all.
    struct Group {
        unsigned long product;
        std::uint32_t begin, end; // into primes
    };
    struct Leaf {
        std::uint32_t group_begin, group_end;
        unsigned long first_prime;
    };
    std::vector<unsigned long> primes;
    std::vector<Group> groups;
    std::vector<Leaf> leaves;
    // products[0] holds the leaves' products, each level above the products of pairs below it.
    std::vector<std::vector<mpz_class>> products;
};

PrimeTable build_prime_table() {
    PrimeTable t;
    std::vector<bool> composite(square_factor_bound, false);
    for (unsigned long i = 2; i < square_factor_bound; ++i) {
        if (composite[i])
            continue;
        t.primes.push_back(i);
        for (unsigned long j = i * i; j < square_factor_bound; j += i)
            composite[j] = true;
    }
    std::vector<mpz_class> leaf_products;
    for (std::size_t start = 0; start < t.primes.size(); start += primes_per_leaf) {
        const std::size_t stop = std::min(t.primes.size(), start + primes_per_leaf);
        PrimeTable::Leaf leaf{static_cast<std::uint32_t>(t.groups.size()), 0, t.primes[start]};
        mpz_class product = 1;
        std::size_t i = start;
        while (i < stop) {
            PrimeTable::Group g{1, static_cast<std::uint32_t>(i), 0};
            while (i < stop && g.product <= ULONG_MAX / t.primes[i])
                g.product *= t.primes[i++];
            g.end = static_cast<std::uint32_t>(i);
            product *= g.product;
            t.groups.push_back(g);
        }
        leaf.group_end = static_cast<std::uint32_t>(t.groups.size());
        t.leaves.push_back(leaf);
        leaf_products.push_back(std::move(product));
    }
    t.products.push_back(std::move(leaf_products));
    while (t.products.back().size() > 1) {
        const std::vector<mpz_class>& below = t.products.back();
        std::vector<mpz_class> level;
        for (std::size_t i = 0; i < below.size(); i += 2)
            level.push_back(i + 1 < below.size() ? mpz_class(below[i] * below[i + 1]) : below[i]);
        t.products.push_back(std::move(level));
    }
    return t;
}

const PrimeTable& prime_table() {
    static const PrimeTable table = build_prime_table();
    return table;
}

// Products of primes, each fitting a limb, and the tree of their products: the remainders of
// one number modulo all of them at the cost of a few long divisions.
class RemainderTree {
public:
    explicit RemainderTree(const std::vector<unsigned long>& primes) : primes_(primes) {
        std::vector<mpz_class> level;
        for (std::size_t i = 0; i < primes.size();) {
            Group g{1, i, 0};
            while (i < primes.size() && g.product <= ULONG_MAX / primes[i])
                g.product *= primes[i++];
            g.end = i;
            groups_.push_back(g);
            level.emplace_back(g.product);
        }
        levels_.push_back(std::move(level));
        while (levels_.back().size() > 1) {
            const std::vector<mpz_class>& below = levels_.back();
            std::vector<mpz_class> up;
            for (std::size_t i = 0; i < below.size(); i += 2)
                up.push_back(i + 1 < below.size() ? mpz_class(below[i] * below[i + 1]) : below[i]);
            levels_.push_back(std::move(up));
        }
    }

    // The primes that divide v.
    std::vector<unsigned long> dividing(const mpz_class& v) const {
        std::vector<unsigned long> out;
        if (!groups_.empty())
            descend(levels_.size() - 1, 0, v, out);
        return out;
    }

private:
    struct Group {
        unsigned long product;
        std::size_t begin, end;
    };

    void descend(std::size_t level, std::size_t index, mpz_class r,
                 std::vector<unsigned long>& out) const {
        if (sgn(r) == 0) {
            // Every prime below divides a multiple of their product.
            collect_all(level, index, out);
            return;
        }
        const mpz_class& product = levels_[level][index];
        if (r >= product)
            mpz_tdiv_r(r.get_mpz_t(), r.get_mpz_t(), product.get_mpz_t());
        if (level == 0) {
            const Group& g = groups_[index];
            const unsigned long residue = mpz_fdiv_ui(r.get_mpz_t(), g.product);
            for (std::size_t i = g.begin; i < g.end; ++i)
                if (residue % primes_[i] == 0)
                    out.push_back(primes_[i]);
            return;
        }
        descend(level - 1, 2 * index, r, out);
        if (2 * index + 1 < levels_[level - 1].size())
            descend(level - 1, 2 * index + 1, std::move(r), out);
    }

    void collect_all(std::size_t level, std::size_t index, std::vector<unsigned long>& out) const {
        // The groups under a node of the tree are a run of consecutive groups.
        const std::size_t span = std::size_t{1} << level;
        const std::size_t first = index * span;
        const std::size_t last = std::min(groups_.size(), first + span);
        for (std::size_t g = first; g < last; ++g)
            for (std::size_t i = groups_[g].begin; i < groups_[g].end; ++i)
                out.push_back(primes_[i]);
    }

    const std::vector<unsigned long>& primes_;
    std::vector<Group> groups_;
    std::vector<std::vector<mpz_class>> levels_;
};

// n = root² · radicand, found by dividing out the primes below the bound.
class SquareSplitter {
public:
    explicit SquareSplitter(mpz_class n) : rest_(std::move(n)) {}

    // False when the search gave up: too many rounds of removal, which only a number built to
    // have a great many distinct exponents needs.
    bool run() {
        const PrimeTable& t = prime_table();
        const std::size_t top = t.products.size() - 1;
        visit(t, top, 0, rest_);
        if (!deferred_.empty() && !remove(deferred_))
            return false;
        if (done_)
            return true;
        if (rest_ == 1)
            return true;
        if (mpz_perfect_square_p(rest_.get_mpz_t())) {
            mpz_class r;
            mpz_sqrt(r.get_mpz_t(), rest_.get_mpz_t());
            root_ *= r;
            rest_ = 1;
            return true;
        }
        // Every prime factor left is at least first_prime_above_bound: below its cube the rest
        // has at most two of them, and as it is no square they are distinct.
        mpz_class cube;
        mpz_ui_pow_ui(cube.get_mpz_t(), first_prime_above_bound, 3);
        if (rest_ >= cube)
            state_ = Radicand::no_small_square;
        return true;
    }

    mpz_class root() const { return root_; }
    mpz_class radicand() const { return mpz_class(odd_part_ * rest_); }
    Radicand state() const { return state_; }

private:
    // Removals one leaf at a time cost a division of the whole rest each; above this size the
    // primes found are gathered and removed together at the end.
    static constexpr std::size_t per_leaf_bits = 1 << 16;
    static constexpr int max_rounds = 64;

    void visit(const PrimeTable& t, std::size_t level, std::size_t index, mpz_class r) {
        if (done_)
            return;
        const mpz_class& product = t.products[level][index];
        if (r >= product)
            mpz_tdiv_r(r.get_mpz_t(), r.get_mpz_t(), product.get_mpz_t());
        if (level == 0) {
            leaf(t, t.leaves[index], r);
            return;
        }
        const std::size_t child = 2 * index;
        visit(t, level - 1, child, r);
        if (child + 1 < t.products[level - 1].size())
            visit(t, level - 1, child + 1, std::move(r));
    }

    // r is the original number modulo the leaf's product, so it tells which of the leaf's
    // primes divide it; the removals of earlier primes do not change that.
    void leaf(const PrimeTable& t, const PrimeTable::Leaf& leaf, const mpz_class& r) {
        const bool gathering =
            !deferred_.empty() || mpz_sizeinbase(rest_.get_mpz_t(), 2) > per_leaf_bits;
        // Whatever is left has no prime factor below this leaf's first prime: below its square
        // it is 1 or a prime, and nothing further can be found.
        const unsigned long p0 = leaf.first_prime;
        if (!gathering && mpz_cmp_ui(rest_.get_mpz_t(), p0 * p0) < 0) {
            done_ = true;
            return;
        }
        std::vector<unsigned long> dividing;
        for (std::uint32_t g = leaf.group_begin; g < leaf.group_end; ++g) {
            const PrimeTable::Group& group = t.groups[g];
            const unsigned long residue = mpz_fdiv_ui(r.get_mpz_t(), group.product);
            for (std::uint32_t i = group.begin; i < group.end; ++i)
                if (residue % t.primes[i] == 0)
                    dividing.push_back(t.primes[i]);
        }
        if (gathering)
            deferred_.insert(deferred_.end(), dividing.begin(), dividing.end());
        else if (!dividing.empty())
            remove(dividing);
    }

    // Takes every power of the given primes (all of which divide the rest) out of the rest.
    // They go as powers of their product; each round keeps the primes whose power is not yet
    // exhausted, so it costs a few long divisions, not one per prime.
    bool remove(const std::vector<unsigned long>& primes) {
        std::vector<unsigned long> live = primes;
        std::vector<std::pair<unsigned long, unsigned long>> exponents; // prime, exponent
        unsigned long taken = 0;
        for (int round = 0; !live.empty(); ++round) {
            if (round == max_rounds)
                return false;
            const RemainderTree tree(live);
            mpz_class g = product_of(live);
            const unsigned long e = mpz_remove(rest_.get_mpz_t(), rest_.get_mpz_t(), g.get_mpz_t());
            taken += e;
            mpz_class left;
            mpz_tdiv_r(left.get_mpz_t(), rest_.get_mpz_t(), g.get_mpz_t());
            std::vector<unsigned long> still = tree.dividing(left);
            // The primes that dropped out now have their whole exponent.
            std::size_t j = 0;
            for (unsigned long p : live) {
                if (j < still.size() && still[j] == p)
                    ++j;
                else
                    exponents.emplace_back(p, taken);
            }
            live = std::move(still);
        }
        for (const auto& [p, e] : exponents) {
            mpz_class power;
            mpz_ui_pow_ui(power.get_mpz_t(), p, e / 2);
            root_ *= power;
            if (e % 2 == 1)
                odd_part_ *= p;
        }
        return true;
    }

    static mpz_class product_of(const std::vector<unsigned long>& primes) {
        std::vector<mpz_class> level;
        level.reserve(primes.size());
        for (unsigned long p : primes)
            level.emplace_back(p);
        while (level.size() > 1) {
            std::vector<mpz_class> up;
            for (std::size_t i = 0; i < level.size(); i += 2)
                up.push_back(i + 1 < level.size() ? mpz_class(level[i] * level[i + 1]) : level[i]);
            level = std::move(up);
        }
        return level.empty() ? mpz_class(1) : level[0];
    }

    mpz_class rest_;
    mpz_class root_ = 1;
    mpz_class odd_part_ = 1;
    std::vector<unsigned long> deferred_;
    Radicand state_ = Radicand::square_free;
    bool done_ = false;
};

mpz_class pow10(std::int64_t k) {
    return dec_detail::pow10(static_cast<std::uint64_t>(k));
}

// Digits of an integer's magnitude, or one more: enough for a first guess at a scale, never
// for the scale itself.
std::int64_t rough_digits(const mpz_class& v) {
    return sgn(v) == 0 ? 0 : static_cast<std::int64_t>(mpz_sizeinbase(v.get_mpz_t(), 10));
}

// Digits of an integer's magnitude, exactly, 0 for zero.
std::int64_t digits_of(const mpz_class& v) {
    if (sgn(v) == 0)
        return 0;
    return sgn(v) > 0 ? dec_detail::digit_count(v) : dec_detail::digit_count(mpz_class(-v));
}

// The sign of A + B√m for m ≥ 1, exactly.
int surd_sign(const mpz_class& A, const mpz_class& B, const mpz_class& m) {
    const int sa = sgn(A);
    const int sb = sgn(B);
    if (sb == 0)
        return sa;
    if (sa == 0 || sa == sb)
        return sb;
    // Opposite signs: the larger square wins.
    const int c = cmp(mpz_class(A * A), mpz_class(B * B * m));
    const int larger = (c > 0) - (c < 0);
    return sa > 0 ? larger : -larger;
}

std::int64_t checked_digits(std::int64_t digits) {
    // A bound on what a caller may ask, so that no request exhausts memory.
    constexpr std::int64_t max_digits = 1'000'000;
    if (digits < 1 || digits > max_digits)
        throw std::out_of_range("digits out of range: " + std::to_string(digits));
    return digits;
}

DecimalText written(bool negative, mpz_class coefficient, std::int64_t exponent, bool exact) {
    if (exact && sgn(coefficient) != 0) {
        // An exact value drops the zeros a decimal needs no more of, but keeps an integer whole.
        while (exponent < 0 && mpz_divisible_ui_p(coefficient.get_mpz_t(), 10)) {
            coefficient /= 10;
            ++exponent;
        }
    }
    return {DecAccess::finite(negative, std::move(coefficient), exponent).to_string(), exact};
}

// num/den (den > 0) to `digits` significant digits, half even. The scale k is the one that puts
// |v|·10^k in [10^(digits−1), 10^digits) before rounding; only then is the quotient rounded, and a
// carry into a new digit moves the scale by one. Rounding first and scaling after would take a
// value just below a power of ten, rounded up to it, for one at the next scale.
DecimalText rational_decimal(const mpq_class& v, std::int64_t digits) {
    if (sgn(v) == 0)
        return {"0", true};
    const mpz_class num = abs(v.get_num());
    const mpz_class& den = v.get_den();
    const mpz_class low = pow10(digits - 1);
    const mpz_class high = pow10(digits);
    // From exact digit counts |v|·10^k lies in (10^(digits−1), 10^(digits+1)): the truncated
    // quotient settles which of the two scales it is.
    std::int64_t k = digits - (digits_of(num) - digits_of(den));
    mpz_class c, rem, d;
    for (;;) {
        mpz_class n = num;
        d = den;
        if (k >= 0)
            n *= pow10(k);
        else
            d *= pow10(-k);
        mpz_tdiv_qr(c.get_mpz_t(), rem.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());
        if (c >= high)
            --k;
        else if (c < low)
            ++k;
        else
            break;
    }
    const int half = cmp(mpz_class(2 * rem), d);
    if (half > 0 || (half == 0 && mpz_odd_p(c.get_mpz_t()))) {
        ++c;
        if (c == high) {
            c = low;
            --k;
        }
    }
    return written(sgn(v) < 0, std::move(c), -k, sgn(rem) == 0);
}

// |x| = (P + Q√m)/L > 0 with m not a square.
struct PositiveSurd {
    mpz_class P, Q;
    const mpz_class& m;
    const mpz_class& L;
};

// sign(|x|·10^k − h/2), exactly; never 0, as |x| is irrational.
int versus_half(const PositiveSurd& x, std::int64_t k, const mpz_class& h) {
    mpz_class a = 2 * x.P;
    mpz_class b = 2 * x.Q;
    mpz_class hl = h * x.L;
    if (k >= 0) {
        const mpz_class s = pow10(k);
        a *= s;
        b *= s;
    } else {
        hl *= pow10(-k);
    }
    return surd_sign(mpz_class(a - hl), b, x.m);
}

// An integer within a few units of |x|·10^K, with at least digits + 2 digits, and its K.
mpz_class approximate(const PositiveSurd& x, std::int64_t digits, std::int64_t& K) {
    const mpz_class q2m = x.Q * x.Q * x.m;
    const bool cancels = sgn(x.P) < 0 || sgn(x.Q) < 0;
    // F = |P| + |Q|√m, the sum without cancellation; when P and Q differ in sign,
    // |x| = |P² − Q²m| / (L·F), which loses no digits either.
    const mpz_class absP = abs(x.P);
    const std::int64_t f_digits = std::max(rough_digits(absP), (rough_digits(q2m) + 1) / 2);
    mpz_class e_num;
    if (cancels)
        e_num = abs(mpz_class(x.P * x.P - q2m));

    // floor(F·10^j) for j ≥ 0, within one unit.
    const auto scaled_f = [&](std::int64_t j) {
        mpz_class s;
        const mpz_class t = q2m * pow10(2 * j);
        mpz_sqrt(s.get_mpz_t(), t.get_mpz_t());
        return mpz_class(absP * pow10(j) + s);
    };

    constexpr std::int64_t guard = 6;
    const std::int64_t estimate =
        cancels ? rough_digits(e_num) - rough_digits(x.L) - f_digits : f_digits - rough_digits(x.L);
    K = digits + guard - estimate;
    for (;;) {
        mpz_class y;
        if (!cancels) {
            // |x|·10^K = F·10^K / L
            if (K >= 0)
                y = scaled_f(K) / x.L;
            else
                y = scaled_f(0) / mpz_class(x.L * pow10(-K));
        } else {
            // |x|·10^K = e·10^(K+j) / (L·F·10^j), with F·10^j long enough to carry the digits.
            const std::int64_t j = std::max<std::int64_t>(0, digits + 2 * guard - f_digits);
            mpz_class den = x.L * scaled_f(j);
            mpz_class num = e_num;
            if (K + j >= 0)
                num *= pow10(K + j);
            else
                den *= pow10(-(K + j));
            y = num / den;
        }
        const std::int64_t have = digits_of(y);
        if (have >= digits + 2)
            return y;
        K += digits + guard - have;
    }
}

// The integer nearest |x|·10^k, from a guess near it.
mpz_class nearest(const PositiveSurd& x, std::int64_t k, mpz_class c) {
    for (;;) {
        if (versus_half(x, k, mpz_class(2 * c - 1)) < 0)
            --c;
        else if (versus_half(x, k, mpz_class(2 * c + 1)) > 0)
            ++c;
        else
            return c;
    }
}

// (P + Q√m)/L with m not a square, P and Q not both zero: irrational, so never at a rounding
// boundary; the digits are approximated, then settled by exact comparisons.
DecimalText irrational_decimal(const mpz_class& P, const mpz_class& Q, const mpz_class& m,
                               const mpz_class& L, std::int64_t digits) {
    const int sign = surd_sign(P, Q, m);
    const PositiveSurd x{sign < 0 ? mpz_class(-P) : P, sign < 0 ? mpz_class(-Q) : Q, m, L};
    std::int64_t K = 0;
    const mpz_class y = approximate(x, digits, K);
    const std::int64_t shift = digits_of(y) - digits;
    const mpz_class unit = pow10(shift);
    std::int64_t k = K - shift;
    mpz_class c = nearest(x, k, mpz_class((y + unit / 2) / unit));
    const mpz_class low = pow10(digits - 1);
    const mpz_class high = pow10(digits);
    // The scale is right when |x|·10^k lies in [low, high): c = low may have been rounded up
    // from below low, where the value has a digit more to show at the next scale; c = high is
    // the carry of a value rounded up from below it, written as low one scale down.
    for (;;) {
        if (c > high) {
            --k;
            c = nearest(x, k, mpz_class((c + 5) / 10));
        } else if (c < low || (c == low && versus_half(x, k, mpz_class(2 * low)) < 0)) {
            ++k;
            c = nearest(x, k, mpz_class(c * 10));
        } else {
            break;
        }
    }
    if (c == high) {
        c = low;
        --k;
    }
    return written(sign < 0, std::move(c), -k, false);
}

int sign_of_a(const ExactRoots& r) {
    return sgn(r.a);
}

// The signed surd coefficient of one root: x = p + s·q√m.
mpq_class signed_q(const ExactRoots& r, Root which) {
    const int s = which == Root::first ? sign_of_a(r) : -sign_of_a(r);
    return s < 0 ? mpq_class(-r.q) : r.q;
}

// Texts -----------------------------------------------------------------------------------

const std::string minus = "\u2212";

std::string unsigned_integer(const mpz_class& v) {
    return mpz_class(abs(v)).get_str();
}

std::string signed_integer(const mpz_class& v, bool latex) {
    return (sgn(v) < 0 ? (latex ? std::string("-") : minus) : std::string()) + unsigned_integer(v);
}

// k·√m·(i) for an integer k ≥ 0 in the notation; k = 0 is not written here.
std::string surd_term(const mpz_class& k, const mpz_class& m, bool imaginary, bool latex) {
    std::string t;
    if (k != 1 || (m == 1 && !imaginary))
        t = unsigned_integer(k);
    if (imaginary)
        t += "i";
    if (m != 1)
        t += latex ? "\\sqrt{" + m.get_str() + "}" : "\u221A" + m.get_str();
    return t;
}

enum class Op { plus_minus, plus, minus };

// (P op Q√m)/L written whole, Q ≥ 0.
std::string surd_sum(const mpz_class& P, const mpz_class& Q, const mpz_class& m, bool imaginary,
                     const mpz_class& L, Op op, bool latex) {
    const bool has_surd = sgn(Q) != 0;
    const bool has_rational = sgn(P) != 0 || !has_surd;
    std::string top;
    if (has_rational)
        top = signed_integer(P, latex);
    if (has_surd) {
        const std::string term = surd_term(Q, m, imaginary, latex);
        if (!has_rational) {
            if (op == Op::plus_minus)
                top = (latex ? "\\pm " : "\u00B1") + term;
            else
                top = (op == Op::minus ? (latex ? std::string("-") : minus) : std::string()) + term;
        } else {
            const std::string word = op == Op::plus_minus ? (latex ? "\\pm" : "\u00B1")
                                     : op == Op::plus     ? "+"
                                                          : (latex ? "-" : minus);
            top += " " + word + " " + term;
        }
    }
    if (L == 1)
        return top;
    if (latex)
        return "\\frac{" + top + "}{" + L.get_str() + "}";
    if (!has_rational || !has_surd)
        return top + "/" + L.get_str();
    return "(" + top + ")/" + L.get_str();
}

// A term's coefficient before the variable: nothing for 1, brackets round a fraction.
std::string coefficient_before(const mpq_class& magnitude, bool latex) {
    if (magnitude == 1)
        return {};
    if (magnitude.get_den() == 1)
        return magnitude.get_num().get_str();
    return latex ? rational_latex(magnitude) : "(" + rational_text(magnitude) + ")";
}

std::string latex_variable(const std::string& var) {
    const bool letter =
        var.size() == 1 && ((var[0] >= 'a' && var[0] <= 'z') || (var[0] >= 'A' && var[0] <= 'Z'));
    if (letter)
        return var;
    std::string t = "\\text{";
    for (char ch : var) {
        switch (ch) {
        case '\\':
            t += "\\textbackslash{}";
            break;
        case '^':
            t += "\\^{}";
            break;
        case '~':
            t += "\\~{}";
            break;
        case '{':
        case '}':
        case '_':
        case '#':
        case '$':
        case '%':
        case '&':
            t += '\\';
            t += ch;
            break;
        default:
            t += ch;
        }
    }
    return t + "}";
}

std::string equation_in(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                        const std::string& var, bool latex) {
    const std::string v = latex ? latex_variable(var) : var;
    const std::string square = latex ? v + "^{2}" : v + "\u00B2";
    std::string t;
    const auto term = [&](const mpq_class& k, const std::string& power) {
        if (sgn(k) == 0)
            return;
        const bool negative = sgn(k) < 0;
        const std::string sign_minus = latex ? "-" : minus;
        if (t.empty())
            t = negative ? sign_minus : "";
        else
            t += negative ? " " + sign_minus + " " : " + ";
        const mpq_class magnitude = abs(k);
        if (power.empty())
            t += latex ? rational_latex(magnitude) : rational_text(magnitude);
        else
            t += coefficient_before(magnitude, latex) + power;
    };
    term(a, square);
    term(b, v);
    term(c, "");
    return (t.empty() ? "0" : t) + " = 0";
}

struct Common {
    mpz_class P, Q, L;
};

// p and q over one denominator, which is then in lowest terms.
Common over_common(const mpq_class& p, const mpq_class& q) {
    Common c;
    mpz_lcm(c.L.get_mpz_t(), p.get_den_mpz_t(), q.get_den_mpz_t());
    c.P = p.get_num() * (c.L / p.get_den());
    c.Q = q.get_num() * (c.L / q.get_den());
    return c;
}

std::string roots_in(const ExactRoots& r, bool latex) {
    const Common c = over_common(r.p, r.q);
    return surd_sum(c.P, c.Q, r.sqrt_discr.radicand, r.kind == RootsKind::complex_pair, c.L,
                    Op::plus_minus, latex);
}

std::string root_in(const ExactRoots& r, Root which, bool latex) {
    const mpq_class sq = signed_q(r, which);
    if (r.kind != RootsKind::complex_pair && r.sqrt_discr.radicand == 1)
        return latex ? rational_latex(mpq_class(r.p + sq)) : rational_text(mpq_class(r.p + sq));
    const Common c = over_common(r.p, sq);
    return surd_sum(c.P, abs(c.Q), r.sqrt_discr.radicand, r.kind == RootsKind::complex_pair, c.L,
                    sgn(c.Q) < 0 ? Op::minus : Op::plus, latex);
}

} // namespace

Surd simplify_sqrt(const mpq_class& r) {
    Surd s;
    s.imaginary = sgn(r) < 0;
    if (sgn(r) == 0) {
        s.coefficient = 0;
        return s;
    }
    // √(n/d) = √(n·d)/d, so only an integer is ever split.
    const mpz_class& d = r.get_den();
    mpz_class n = abs(r.get_num()) * d;
    if (mpz_perfect_square_p(n.get_mpz_t())) {
        mpz_class root;
        mpz_sqrt(root.get_mpz_t(), n.get_mpz_t());
        s.coefficient = mpq_class(root, d);
        s.coefficient.canonicalize();
        return s;
    }
    if (mpz_sizeinbase(n.get_mpz_t(), 2) > simplify_bits_limit) {
        s.coefficient = mpq_class(1, d);
        s.coefficient.canonicalize();
        s.radicand = std::move(n);
        s.state = Radicand::unsimplified;
        return s;
    }
    SquareSplitter splitter(n);
    if (!splitter.run()) {
        s.coefficient = mpq_class(1, d);
        s.coefficient.canonicalize();
        s.radicand = std::move(n);
        s.state = Radicand::unsimplified;
        return s;
    }
    s.coefficient = mpq_class(splitter.root(), d);
    s.coefficient.canonicalize();
    s.radicand = splitter.radicand();
    s.state = splitter.state();
    return s;
}

ExactRoots exact_roots(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
    if (sgn(a) == 0)
        throw ArithmeticError(ArithmeticError::Kind::division_by_zero);
    ExactRoots r;
    r.a = a;
    r.b = b;
    r.c = c;
    r.discr = b * b - 4 * a * c;
    r.sqrt_discr = simplify_sqrt(r.discr);
    const int d = sgn(r.discr);
    r.kind = d > 0    ? RootsKind::two_real
             : d == 0 ? RootsKind::double_root
                      : RootsKind::complex_pair;
    r.p = -b / (2 * a);
    r.q = r.sqrt_discr.coefficient / (2 * abs(a));
    return r;
}

DecimalText surd_decimal(const mpq_class& p, const mpq_class& q, const mpz_class& m,
                         std::int64_t digits) {
    checked_digits(digits);
    if (sgn(m) <= 0)
        throw std::domain_error("radicand not positive: " + detail::quote_for_message(m.get_str()));
    if (sgn(q) == 0)
        return rational_decimal(p, digits);
    if (mpz_perfect_square_p(m.get_mpz_t())) {
        mpz_class root;
        mpz_sqrt(root.get_mpz_t(), m.get_mpz_t());
        return rational_decimal(mpq_class(p + q * root), digits);
    }
    const Common c = over_common(p, q);
    return irrational_decimal(c.P, c.Q, m, c.L, digits);
}

DecimalText root_decimal(const ExactRoots& r, Root which, Part part, std::int64_t digits) {
    const mpq_class sq = signed_q(r, which);
    if (r.kind != RootsKind::complex_pair) {
        if (part == Part::imaginary)
            return rational_decimal(0, checked_digits(digits));
        return surd_decimal(r.p, sq, r.sqrt_discr.radicand, digits);
    }
    if (part == Part::real)
        return rational_decimal(r.p, checked_digits(digits));
    return surd_decimal(0, sq, r.sqrt_discr.radicand, digits);
}

DecimalText sqrt_discr_decimal(const ExactRoots& r, std::int64_t digits) {
    return surd_decimal(0, r.sqrt_discr.coefficient, r.sqrt_discr.radicand, digits);
}

std::string rational_text(const mpq_class& v) {
    std::string t = signed_integer(v.get_num(), false);
    if (v.get_den() != 1)
        t += "/" + v.get_den().get_str();
    return t;
}

std::string rational_latex(const mpq_class& v) {
    if (v.get_den() == 1)
        return signed_integer(v.get_num(), true);
    return std::string(sgn(v) < 0 ? "-" : "") + "\\frac{" + unsigned_integer(v.get_num()) + "}{" +
           v.get_den().get_str() + "}";
}

std::string equation_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                          const std::string& var) {
    return equation_in(a, b, c, var, false);
}

std::string equation_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                           const std::string& var) {
    return equation_in(a, b, c, var, true);
}

std::string surd_text(const Surd& s) {
    const Common c = over_common(0, s.coefficient);
    return surd_sum(0, c.Q, s.radicand, s.imaginary, c.L, Op::plus, false);
}

std::string surd_latex(const Surd& s) {
    const Common c = over_common(0, s.coefficient);
    return surd_sum(0, c.Q, s.radicand, s.imaginary, c.L, Op::plus, true);
}

std::string roots_text(const ExactRoots& r) {
    return roots_in(r, false);
}

std::string roots_latex(const ExactRoots& r) {
    return roots_in(r, true);
}

std::string root_text(const ExactRoots& r, Root which) {
    return root_in(r, which, false);
}

std::string root_latex(const ExactRoots& r, Root which) {
    return root_in(r, which, true);
}

} // namespace nelmora
