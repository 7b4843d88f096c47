// SPDX-License-Identifier: GPL-3.0-or-later
// Exact roots in surds. The square factors of a radicand are found among the primes below the
// bound through products of primes, never a division by each prime: a short radicand multiplies
// the primes' products modulo itself, a long one divides products of thousands of primes by
// itself, and a gcd picks out the primes that divide it; the longest go down a tree of the
// primes' products instead. Only the primes a radicand needs are sieved, a segment at a time: a
// small one needs none beyond the few made when compiling. Decimals come from integer square
// roots of scaled integers and are settled by exact comparisons.
#include "exact_roots.h"
#include "dec_internal.h"
#include "errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nelmora {
namespace {

// Radicands longer than this are not searched for square factors: the search and the removal of
// the factors it finds stay within about a second below it (bench_exact_roots).
constexpr std::size_t simplify_bits_limit = 4'000'000;

// The smallest prime above the bound: every prime factor left after the search is at least this
// large.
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

// Primes -------------------------------------------------------------------------------------

using limb = std::uint64_t;
using dec_detail::u128;
static_assert(sizeof(limb) == sizeof(mp_limb_t) && sizeof(limb) == sizeof(unsigned long));

// The primes are held as products of runs of consecutive primes, each product below 2^63 (three
// or four primes near the bound, a dozen near 100): what the search multiplies, a limb at a time.
constexpr limb group_limit = limb{1} << 63;

// The odd primes below this come with the program, made when compiling: a number below the cube
// of the next prime needs no others, and the sieve needs no others to sieve the rest.
constexpr unsigned long small_prime_bound = 4096;
static_assert(small_prime_bound * small_prime_bound > square_factor_bound);

constexpr std::size_t small_odd_prime_count = [] {
    std::size_t n = 0;
    for (unsigned long p = 3; p < small_prime_bound; p += 2)
        n += is_prime(p) ? 1 : 0;
    return n;
}();

constexpr std::array<unsigned long, small_odd_prime_count> small_odd_primes = [] {
    std::array<unsigned long, small_odd_prime_count> t{};
    std::size_t n = 0;
    for (unsigned long p = 3; p < small_prime_bound; p += 2)
        if (is_prime(p))
            t[n++] = p;
    return t;
}();

// Multiplies p into the open group, first handing that to `push` and opening a new one where the
// product would reach group_limit; a constant expression, so that the small primes' groups are
// made when compiling.
template <typename Push> constexpr void add_to_groups(limb& open, unsigned long p, Push push) {
    if (static_cast<u128>(open) * p >= group_limit) {
        push(open);
        open = 1;
    }
    open *= p;
}

constexpr std::size_t small_group_count = [] {
    std::size_t n = 0;
    limb open = 1;
    for (unsigned long p : small_odd_primes)
        add_to_groups(open, p, [&](limb) { ++n; });
    return n + 1;
}();

constexpr std::array<limb, small_group_count> small_groups = [] {
    std::array<limb, small_group_count> t{};
    std::size_t n = 0;
    limb open = 1;
    for (unsigned long p : small_odd_primes)
        add_to_groups(open, p, [&](limb g) { t[n++] = g; });
    t[n] = open;
    return t;
}();

// The primes from small_prime_bound to the bound come in segments, each sieved the first time a
// number needs it; a number short enough may never need any.
constexpr unsigned long segment_span = 1 << 15;
constexpr std::size_t segment_count = (square_factor_bound + segment_span - 1) / segment_span;
static_assert(small_prime_bound % 2 == 0 && segment_span % 2 == 0 && square_factor_bound % 2 == 0);

unsigned long segment_begin(std::size_t s) {
    return std::max(small_prime_bound, s * segment_span);
}

unsigned long segment_end(std::size_t s) {
    return std::min(square_factor_bound, (s + 1) * segment_span);
}

std::vector<limb> sieve_segment(std::size_t s) {
    const unsigned long begin = segment_begin(s);
    const unsigned long end = segment_end(s);
    // Bit i stands for the odd number begin + 1 + 2i, set when it is composite: the whole
    // segment in 2 KiB, and the primes read off a word at a time.
    const std::size_t count = (end - begin) / 2;
    std::vector<limb> composite((count + 63) / 64, 0);
    for (unsigned long p : small_odd_primes) {
        if (p * p >= end)
            break;
        unsigned long n = std::max(p * p, (begin + p) / p * p);
        if (n % 2 == 0)
            n += p;
        std::size_t i = (n - begin) / 2;
        if (p < 64) {
            // Several multiples to a word: the word's pattern at once, the pattern of every
            // p-th bit shifted to where the first multiple in the word falls.
            // Every segment starts above p², so the first multiple lies within p bits of it.
            static_assert(63 * 63 < small_prime_bound);
            limb comb = 0;
            for (unsigned long b = 0; b < 64; b += p)
                comb |= limb{1} << b;
            const unsigned long step_back = 64 % p;
            for (limb& word : composite) {
                word |= comb << i;
                i = i >= step_back ? i - step_back : i + p - step_back;
            }
            continue;
        }
        for (; i < count; i += p)
            composite[i / 64] |= limb{1} << (i % 64);
    }
    if (count % 64 != 0)
        composite.back() |= ~limb{0} << (count % 64);
    std::vector<limb> groups;
    groups.reserve(count / 16);
    limb open = 1;
    for (std::size_t w = 0; w < composite.size(); ++w)
        for (limb primes = ~composite[w]; primes != 0; primes &= primes - 1) {
            const unsigned long n = begin + 1 + 2 * (64 * w + std::countr_zero(primes));
            add_to_groups(open, n, [&](limb g) { groups.push_back(g); });
        }
    groups.push_back(open);
    return groups;
}

// The product of [begin, end) (limbs or numbers), by halves: with the levels of the tree
// (PrimeTable), the one product tree of this file.
template <typename T> mpz_class product_of(const T* begin, const T* end) {
    if (end - begin <= 16) {
        mpz_class p = 1;
        for (const T* v = begin; v != end; ++v)
            p *= *v;
        return p;
    }
    const T* middle = begin + (end - begin) / 2;
    return product_of(begin, middle) * product_of(middle, end);
}

// The primes' products as a tree: each leaf the product of a run of this many groups (about 200
// primes, sixty limbs), each level above the products of pairs below it, the top the product of
// every odd prime below the bound. A descent of the tree ends at the leaves with a remainder for
// each group, which short leaves keep cheap.
constexpr std::size_t leaf_groups = 64;

class PrimeTable {
public:
    // Segment s's groups, sieved the first time they are asked for.
    const std::vector<limb>& segment(std::size_t s) {
        std::call_once(sieved_[s], [&] { segments_[s] = sieve_segment(s); });
        return segments_[s];
    }

    // Level i of the tree (the top where there are fewer), made with those below it the first
    // time it is asked for: a number that needs only the lower levels never waits for the long
    // products above them.
    const std::vector<mpz_class>& level(std::size_t i) {
        const std::lock_guard lock(mutex_);
        if (levels_.empty())
            levels_.push_back(leaves());
        while (levels_.size() <= i && levels_.back().size() > 1) {
            const std::vector<mpz_class>& below = levels_.back();
            std::vector<mpz_class> products;
            for (std::size_t j = 0; j < below.size(); j += 2)
                products.push_back(j + 1 < below.size() ? mpz_class(below[j] * below[j + 1])
                                                        : below[j]);
            levels_.push_back(std::move(products));
        }
        return levels_[std::min(i, levels_.size() - 1)];
    }

    // The groups of leaf j, once level 0 is made.
    std::pair<const limb*, const limb*> leaf(std::size_t j) const {
        const std::size_t begin = j * leaf_groups;
        return {groups_.data() + begin,
                groups_.data() + std::min(groups_.size(), begin + leaf_groups)};
    }

private:
    std::vector<mpz_class> leaves() {
        groups_.assign(small_groups.begin(), small_groups.end());
        for (std::size_t s = 0; s < segment_count; ++s)
            groups_.insert(groups_.end(), segment(s).begin(), segment(s).end());
        std::vector<mpz_class> products;
        for (std::size_t j = 0; j < groups_.size(); j += leaf_groups) {
            const auto [begin, end] = leaf(j / leaf_groups);
            products.push_back(product_of(begin, end));
        }
        return products;
    }

    std::array<std::once_flag, segment_count> sieved_;
    std::array<std::vector<limb>, segment_count> segments_;
    std::mutex mutex_;
    std::vector<limb> groups_; // all of them in order, leaf j's from j·leaf_groups on
    std::deque<std::vector<mpz_class>> levels_; // references to them stay valid as more come
};

PrimeTable& prime_table() {
    static PrimeTable table;
    return table;
}

// The search for small primes ----------------------------------------------------------------

// The product of groups modulo an odd m of at most N limbs, its top bit clear, in Montgomery's
// form: each group costs 2N + 1 multiplications and no division, and four running products
// keep the multiplier busy. What comes out is that product times a power of 2^−64, a unit
// modulo m, so its gcd with m is that of the groups' product: the primes among them dividing m.
template <int N> class ProductModulo {
public:
    explicit ProductModulo(const mpz_class& m) : modulus_(m) {
        const std::size_t n = mpz_size(m.get_mpz_t());
        for (std::size_t i = 0; i < N; ++i)
            m_[i] = i < n ? mpz_getlimbn(m.get_mpz_t(), static_cast<mp_size_t>(i)) : 0;
        // m⁻¹ modulo 2^64 by Newton's iteration, each step doubling the bits right (three
        // from the start, as m·m ≡ 1 modulo 8 for every odd m).
        limb inverse = m_[0];
        for (int i = 0; i < 5; ++i)
            inverse *= 2 - m_[0] * inverse;
        neg_inverse_ = 0 - inverse;
        for (auto& a : running_)
            a[0] = 1;
    }

    void multiply(const limb* groups, std::size_t n) {
        // In local variables, the running products stay in registers.
        auto a = running_;
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            step(a[0], groups[i]);
            step(a[1], groups[i + 1]);
            step(a[2], groups[i + 2]);
            step(a[3], groups[i + 3]);
        }
        for (; i < n; ++i)
            step(a[0], groups[i]);
        running_ = a;
    }

    // gcd(m, the product of every group multiplied in).
    mpz_class common_primes() const {
        mpz_class product = 1;
        for (const auto& a : running_) {
            mpz_class v;
            mpz_import(v.get_mpz_t(), N, -1, sizeof(limb), 0, 0, a.data());
            product = product * v % modulus_;
        }
        mpz_class g;
        mpz_gcd(g.get_mpz_t(), product.get_mpz_t(), modulus_.get_mpz_t());
        return g;
    }

private:
    // a ← a·g·2^−64 modulo m, for a < 2m and g < 2^63, leaving a < 2m: (a·g + q·m)/2^64 is
    // below (2m·2^63 + 2^64·m)/2^64 = 2m. The product a·g and the multiple q·m that clears its
    // lowest limb are summed a limb at a time, each partial sum below 2^128.
    void step(std::array<limb, N>& a, limb g) const {
        u128 p = static_cast<u128>(a[0]) * g;
        const auto low = static_cast<limb>(p);
        const limb q = low * neg_inverse_;
        u128 r = static_cast<u128>(q) * m_[0] + low;
#pragma GCC unroll 4
        for (int i = 1; i < N; ++i) {
            p = static_cast<u128>(a[i]) * g + static_cast<limb>(p >> 64);
            r = static_cast<u128>(q) * m_[i] + static_cast<limb>(r >> 64) + static_cast<limb>(p);
            a[i - 1] = static_cast<limb>(r);
        }
        a[N - 1] = static_cast<limb>(p >> 64) + static_cast<limb>(r >> 64);
    }

    const mpz_class& modulus_;
    limb m_[N];
    limb neg_inverse_;
    std::array<std::array<limb, N>, 4> running_{};
};

// Which of the primes multiplied in by `feed` divide m (odd, at most 255 bits): their product,
// gcd(m, ∏ groups). `feed` is handed the ProductModulo for m's length and multiplies the groups
// into it.
template <typename Feed> mpz_class common_primes(const mpz_class& m, Feed feed) {
    const auto with = [&]<int N>() {
        ProductModulo<N> product(m);
        feed(product);
        return product.common_primes();
    };
    const std::size_t bits = mpz_sizeinbase(m.get_mpz_t(), 2);
    if (bits < 64)
        return with.template operator()<1>();
    if (bits < 128)
        return with.template operator()<2>();
    return with.template operator()<4>();
}

// The longest number the search multiplies group by group; a longer one is divided into
// products of many primes instead, where a long division does the work of many steps.
constexpr std::size_t stepwise_bits = 255;

// gcd(a, g) for an odd g, by Stein's binary method.
limb gcd_limb(limb a, limb g) {
    if (a == 0)
        return g;
    a >>= std::countr_zero(a);
    while (a != g) {
        if (a > g)
            std::swap(a, g);
        g -= a;
        g >>= std::countr_zero(g);
    }
    return a;
}

// gcd(m, ∏ primes) for an odd m at least two fifths as long as the product of all the primes,
// whose gcd with m would cost more than the rest of the search: m modulo the top of the tree,
// then down the tree, each node's remainder taken of its parent's, down to each group's.
mpz_class common_primes_descending(const mpz_class& m) {
    PrimeTable& table = prime_table();
    std::size_t top = 0;
    while (table.level(top).size() > 1)
        ++top;
    // Depth first, one remainder for each level reused from node to node, so that the long
    // numbers are not allocated afresh at every node.
    std::vector<mpz_class> residues(top + 1);
    std::vector<limb> common;
    const auto descend = [&](const auto& self, std::size_t i, std::size_t j,
                             const mpz_class& above) -> void {
        mpz_class& r = residues[i];
        mpz_tdiv_r(r.get_mpz_t(), above.get_mpz_t(), table.level(i)[j].get_mpz_t());
        if (i > 0) {
            self(self, i - 1, 2 * j, r);
            if (2 * j + 1 < table.level(i - 1).size())
                self(self, i - 1, 2 * j + 1, r);
            return;
        }
        // At a leaf, each group's remainder, a limb, and its gcd with the group.
        const auto [begin, end] = table.leaf(j);
        for (const limb* g = begin; g != end; ++g) {
            const limb left =
                mpz_size(r.get_mpz_t()) == 0
                    ? 0
                    : mpn_mod_1(mpz_limbs_read(r.get_mpz_t()), mpz_size(r.get_mpz_t()), *g);
            if (const limb c = gcd_limb(left, *g); c > 1)
                common.push_back(c);
        }
    };
    descend(descend, top, 0, m);
    return product_of(common.data(), common.data() + common.size());
}

// gcd(m, ∏ primes) for an odd m longer than stepwise_bits. Each product on a level of the tree
// is reduced modulo m, and the remainders multiplied together modulo m: the gcd of that with m is
// gcd(m, ∏ primes). The level is the lowest whose products are eight times as long as m, so that
// the divisions do most of the work, not the products of the remainders.
mpz_class common_primes_long(const mpz_class& m) {
    PrimeTable& table = prime_table();
    const std::size_t n = mpz_size(m.get_mpz_t());
    std::size_t i = 0;
    for (;; ++i) {
        const std::vector<mpz_class>& nodes = table.level(i);
        if (nodes.size() == 1 && 2 * mpz_size(nodes[0].get_mpz_t()) <= 5 * n)
            return common_primes_descending(m);
        std::size_t limbs = 0;
        for (const mpz_class& node : nodes)
            limbs += mpz_size(node.get_mpz_t());
        if (nodes.size() == 1 || limbs >= 8 * n * nodes.size())
            break;
    }
    // A divisor with its top bit set spares each division the shifting of its dividend; as m is
    // odd, the gcd with m is the same.
    const mpz_class d =
        m << std::countl_zero(mpz_getlimbn(m.get_mpz_t(), static_cast<mp_size_t>(n - 1)));
    mpz_class product = 1;
    mpz_class r;
    for (const mpz_class& node : table.level(i)) {
        mpz_tdiv_r(r.get_mpz_t(), node.get_mpz_t(), d.get_mpz_t());
        product *= r;
        mpz_tdiv_r(product.get_mpz_t(), product.get_mpz_t(), d.get_mpz_t());
    }
    return gcd(product, m);
}

// n = root² · radicand with the squares of all primes below the bound divided out.
class SquareSplitter {
public:
    explicit SquareSplitter(mpz_class n) : rest_(std::move(n)) {}

    void run() {
        // The power of 2 is a run of zero bits.
        const mp_bitcnt_t twos = mpz_scan1(rest_.get_mpz_t(), 0);
        rest_ >>= twos;
        record(2, twos);
        if (settled(3))
            return;
        if (mpz_sizeinbase(rest_.get_mpz_t(), 2) > stepwise_bits) {
            take_out(common_primes_long(rest_));
            settle_at_bound();
            return;
        }
        take_out(common_primes(rest_, [](auto& product) {
            product.multiply(small_groups.data(), small_groups.size());
        }));
        if (settled(small_prime_bound))
            return;
        search_segments();
        settle_at_bound();
    }

    mpz_class root() const { return root_; }
    mpz_class radicand() const { return mpz_class(odd_part_ * rest_); }
    Radicand state() const { return state_; }

private:
    // Segment by segment while what is left fits a limb, as it may fall below the cube of the
    // primes still to come. Longer, it cannot (the bound's cube is below 2^60) until primes are
    // found and taken out, so the segments go into one product in runs of doubling length, one
    // gcd after each: a factor found early shortens the rest of the search.
    void search_segments() {
        PrimeTable& table = prime_table();
        for (std::size_t s = 0; s < segment_count;) {
            const std::size_t end = mpz_sizeinbase(rest_.get_mpz_t(), 2) < 64
                                        ? s + 1
                                        : std::min(segment_count, 2 * s + 1);
            take_out(common_primes(rest_, [&](auto& product) {
                for (std::size_t t = s; t < end; ++t)
                    product.multiply(table.segment(t).data(), table.segment(t).size());
            }));
            if (settled(segment_end(end - 1)))
                return;
            s = end;
        }
    }

    // Every prime factor of the rest is at least `least`, so below least³ it has at most two,
    // and these are distinct unless the rest is their square.
    bool settled(unsigned long least) {
        mpz_class cube;
        mpz_ui_pow_ui(cube.get_mpz_t(), least, 3);
        if (rest_ >= cube)
            return false;
        take_square();
        return true;
    }

    // All primes below the bound are out: what is left may still hold the square of a larger
    // one, unless it is below the cube of the first prime above the bound.
    void settle_at_bound() {
        if (!settled(first_prime_above_bound)) {
            take_square();
            if (rest_ != 1)
                state_ = Radicand::no_small_square;
        }
    }

    void take_square() {
        if (rest_ > 1 && mpz_perfect_square_p(rest_.get_mpz_t())) {
            mpz_class r;
            mpz_sqrt(r.get_mpz_t(), rest_.get_mpz_t());
            root_ *= r;
            rest_ = 1;
        }
    }

    // Takes every power of the given primes (the product of distinct primes, each dividing the
    // rest) out of the rest. Each round divides out the whole product as often as it goes, which
    // exhausts the primes of the least exponent; the gcd with what is left keeps the others.
    // There are as many rounds as distinct exponents, however many that is.
    void take_out(mpz_class primes) {
        mp_bitcnt_t taken = 0;
        while (primes > 1) {
            taken += mpz_remove(rest_.get_mpz_t(), rest_.get_mpz_t(), primes.get_mpz_t());
            mpz_class left = gcd(rest_, primes);
            mpz_class done;
            mpz_divexact(done.get_mpz_t(), primes.get_mpz_t(), left.get_mpz_t());
            record(done, taken);
            primes = std::move(left);
        }
    }

    // The primes multiplied in `primes` divided the number `exponent` times each.
    void record(const mpz_class& primes, mp_bitcnt_t exponent) {
        if (exponent >= 2) {
            mpz_class power;
            mpz_pow_ui(power.get_mpz_t(), primes.get_mpz_t(), exponent / 2);
            root_ *= power;
        }
        if (exponent % 2 == 1)
            odd_part_ *= primes;
    }

    mpz_class rest_;
    mpz_class root_ = 1;
    mpz_class odd_part_ = 1;
    Radicand state_ = Radicand::square_free;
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

// a·x² + b·x + c with zero terms left out, a lone 0 for none.
std::string polynomial_in(const mpq_class& a, const mpq_class& b, const mpq_class& c,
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
    return t.empty() ? "0" : t;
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

// The working's steps -----------------------------------------------------------------------

std::string minus_in(bool latex) {
    return latex ? std::string("-") : minus;
}

std::string rational_in(const mpq_class& v, bool latex) {
    return latex ? rational_latex(v) : rational_text(v);
}

std::string squared_in(bool latex) {
    return latex ? "^{2}" : "\u00B2";
}

std::string bracketed(const std::string& t, bool latex) {
    return latex ? "\\left(" + t + "\\right)" : "(" + t + ")";
}

// " + t" or " − t" after a first term; a sign of 0 reads as +.
std::string then_term(int sign, const std::string& magnitude, bool latex) {
    return (sign < 0 ? " " + minus_in(latex) + " " : std::string(" + ")) + magnitude;
}

// A value put in for a letter, bracketed where it carries a sign or a fraction bar.
std::string put_in(const mpq_class& v, bool latex) {
    const std::string t = rational_in(v, latex);
    return sgn(v) < 0 || v.get_den() != 1 ? bracketed(t, latex) : t;
}

// The leading coefficient before a product: nothing for 1, a bare minus for −1.
std::string leading(const mpq_class& a, bool latex) {
    return (sgn(a) < 0 ? minus_in(latex) : std::string()) + coefficient_before(abs(a), latex);
}

std::string variable_in(const std::string& var, bool latex) {
    return latex ? latex_variable(var) : var;
}

// A decimal as Dec writes it, with the minus a person writes.
std::string number_in(const std::string& dec, bool latex) {
    if (latex) {
        // The exponent's sign is the number's, not an operation: "1.5\mathrm{E}{-9}".
        const std::size_t e_at = dec.find('E');
        if (e_at == std::string::npos)
            return dec;
        return dec.substr(0, e_at) + "\\mathrm{E}{" + dec.substr(e_at + 1) + "}";
    }
    std::string t;
    for (char ch : dec)
        t += ch == '-' ? minus : std::string(1, ch);
    return t;
}

std::string superscript(std::int64_t n) {
    static const char* const digits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                         "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string t = n < 0 ? "\u207B" : "";
    for (char ch : std::to_string(n < 0 ? -n : n))
        t += digits[ch - '0'];
    return t;
}

std::string radical_in(const mpq_class& v, bool latex) {
    if (latex)
        return "\\sqrt{" + rational_latex(v) + "}";
    const bool bare = sgn(v) >= 0 && v.get_den() == 1;
    return "\u221A" + (bare ? rational_text(v) : "(" + rational_text(v) + ")");
}

std::string discriminant_in(const ExactRoots& r, bool latex) {
    const std::string times = latex ? " \\cdot " : "\u00B7";
    const mpq_class b2 = r.b * r.b;
    const mpq_class four_ac = 4 * r.a * r.c;
    return put_in(r.b, latex) + squared_in(latex) + " " + minus_in(latex) + " 4" + times +
           put_in(r.a, latex) + times + put_in(r.c, latex) + " = " + rational_in(b2, latex) +
           then_term(-sgn(four_ac), rational_in(abs(four_ac), latex), latex) + " = " +
           rational_in(r.discr, latex);
}

std::string formula_in(const ExactRoots& r, bool latex) {
    const std::string top = rational_in(-r.b, latex) + (latex ? " \\pm " : " \u00B1 ") +
                            (latex ? surd_latex(r.sqrt_discr) : surd_text(r.sqrt_discr));
    const mpq_class two_a = 2 * r.a;
    if (two_a == 1)
        return top;
    const std::string under = rational_in(two_a, latex);
    if (latex)
        return "\\frac{" + top + "}{" + under + "}";
    const bool bare = sgn(two_a) > 0 && two_a.get_den() == 1;
    return "(" + top + ")/" + (bare ? under : "(" + under + ")");
}

DecimalText root_decimal_in(const ExactRoots& r, Root which, std::int64_t digits, bool latex) {
    const DecimalText re = root_decimal(r, which, Part::real, digits);
    if (r.kind != RootsKind::complex_pair)
        return {number_in(re.text, latex), re.exact};
    const DecimalText im = root_decimal(r, which, Part::imaginary, digits);
    const bool below = im.text.starts_with('-');
    const std::string magnitude = below ? im.text.substr(1) : im.text;
    return {number_in(re.text, latex) +
                then_term(below ? -1 : 1, number_in(magnitude, latex), latex) + "i",
            re.exact && im.exact};
}

// The factor (x − r) of a rational root as a person writes it: x for 0, (x + 3) for −3.
std::string rational_factor(const mpq_class& root, const std::string& v, bool latex) {
    if (sgn(root) == 0)
        return v;
    return bracketed(v + then_term(-sgn(root), rational_in(abs(root), latex), latex), latex);
}

// The factor (x − x₁) of a root with a surd. Over a denominator of 1 the bracket is opened:
// x − (−1 + √2) is written x + 1 − √2; a root without a rational part takes its sign into the
// factor: x − (−√15/5) is written x + √15/5.
std::string surd_factor(const ExactRoots& r, Root which, const std::string& v, bool latex) {
    const Common c = over_common(r.p, signed_q(r, which));
    const bool imaginary = r.kind == RootsKind::complex_pair;
    if (c.L == 1) {
        std::string inner = v;
        if (sgn(c.P) != 0)
            inner += then_term(-sgn(c.P), unsigned_integer(c.P), latex);
        inner += then_term(-sgn(c.Q), surd_term(abs(c.Q), r.sqrt_discr.radicand, imaginary, latex),
                           latex);
        return bracketed(inner, latex);
    }
    if (sgn(c.P) == 0)
        return bracketed(v + then_term(-sgn(c.Q),
                                       surd_sum(0, abs(c.Q), r.sqrt_discr.radicand, imaginary, c.L,
                                                Op::plus, latex),
                                       latex),
                         latex);
    return bracketed(v + " " + minus_in(latex) + " " + root_in(r, which, latex), latex);
}

std::string factored_in(const ExactRoots& r, const std::string& var, bool latex) {
    const std::string v = variable_in(var, latex);
    std::string t = leading(r.a, latex);
    if (r.kind == RootsKind::double_root)
        return t + rational_factor(r.p, v, latex) + squared_in(latex);
    const bool rational = r.kind == RootsKind::two_real && r.sqrt_discr.radicand == 1;
    for (Root which : {Root::first, Root::second})
        t += rational ? rational_factor(mpq_class(r.p + signed_q(r, which)), v, latex)
                      : surd_factor(r, which, v, latex);
    return t;
}

mpq_class vertex_height(const ExactRoots& r) {
    return -r.discr / (4 * r.a);
}

std::string vertex_form_in(const ExactRoots& r, const std::string& var, bool latex) {
    const std::string v = variable_in(var, latex);
    const std::string square =
        sgn(r.p) == 0
            ? v + squared_in(latex)
            : bracketed(v + then_term(-sgn(r.p), rational_in(abs(r.p), latex), latex), latex) +
                  squared_in(latex);
    const mpq_class k = vertex_height(r);
    std::string t = leading(r.a, latex) + square;
    if (sgn(k) != 0)
        t += then_term(sgn(k), rational_in(abs(k), latex), latex);
    return t;
}

std::string vertex_in(const ExactRoots& r, bool latex) {
    return bracketed(rational_in(r.p, latex) + ", " + rational_in(vertex_height(r), latex), latex);
}

// A positive decimal as Dec writes it ("6.7E-17", "34", "0.0034", "3.4E+2") as its significant
// digits without trailing zeros and the exponent of the first of them.
struct Figures {
    std::string digits;
    std::int64_t exponent;
};

Figures figures_of(const std::string& dec) {
    const std::size_t e_at = dec.find('E');
    const std::string mantissa = dec.substr(0, e_at);
    std::int64_t exponent = e_at == std::string::npos ? 0 : std::stoll(dec.substr(e_at + 1));
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::string all = mantissa;
    if (point < all.size())
        all.erase(point, 1);
    const std::size_t first = all.find_first_not_of('0');
    exponent += static_cast<std::int64_t>(point) - 1 - static_cast<std::int64_t>(first);
    std::string significant = all.substr(first);
    significant.erase(significant.find_last_not_of('0') + 1);
    return {significant, exponent};
}

// |v| to `digits` significant digits as m × 10^e, after v's sign.
std::string scientific_in(const mpq_class& v, std::int64_t digits, bool latex) {
    if (sgn(v) == 0)
        return "0";
    const Figures f = figures_of(rational_decimal(abs(v), checked_digits(digits)).text);
    std::string t = (sgn(v) < 0 ? minus_in(latex) : std::string()) + f.digits.substr(0, 1);
    if (f.digits.size() > 1)
        t += "." + f.digits.substr(1);
    if (f.exponent == 0)
        return t;
    if (latex)
        return t + " \\times 10^{" + std::to_string(f.exponent) + "}";
    return t + " \u00D7 10" + superscript(f.exponent);
}

// The sign of a + b√m, exactly.
int sign_of(const mpq_class& a, const mpq_class& b, const mpz_class& m) {
    const Common c = over_common(a, b);
    return surd_sign(c.P, c.Q, m);
}

mpq_class power_of_ten(std::int64_t k) {
    return k >= 0 ? mpq_class(pow10(k)) : mpq_class(mpz_class(1), pow10(-k));
}

// The exponent e of the leading digit of |a + b√m| ≠ 0: 10^e ≤ |a + b√m| < 10^(e+1).
std::int64_t leading_exponent(const mpq_class& a, const mpq_class& b, const mpz_class& m) {
    const int sign = sign_of(a, b, m);
    const mpq_class A = sign * a;
    const mpq_class B = sign * b;
    // A rounded decimal may carry into the next power of ten; exact comparisons settle it.
    std::int64_t e = figures_of(surd_decimal(A, B, m, 6).text).exponent;
    while (sign_of(A - power_of_ten(e), B, m) < 0)
        --e;
    while (sign_of(A - power_of_ten(e + 1), B, m) >= 0)
        ++e;
    return e;
}

// How many leading digits of x = p + s√m a value has right: the largest n ≤ most with
// |value − x| ≤ ½·10^(e − n + 1), e the exponent of x's leading digit.
std::int64_t digits_right_of(const mpq_class& p, const mpq_class& s, const mpz_class& m,
                             const mpq_class& value, std::int64_t most) {
    if (sign_of(p, s, m) == 0)
        return sgn(value) == 0 ? most : 0;
    const std::int64_t e = leading_exponent(p, s, m);
    // value − x = A + B√m.
    const mpq_class A = value - p;
    const mpq_class B = -s;
    if (sign_of(A, B, m) == 0)
        return most;
    const auto within = [&](std::int64_t n) {
        const mpq_class half_unit = power_of_ten(e - n + 1) / 2;
        return sign_of(mpq_class(A - half_unit), B, m) <= 0 &&
               sign_of(mpq_class(A + half_unit), B, m) >= 0;
    };
    std::int64_t n = std::clamp<std::int64_t>(e - leading_exponent(A, B, m), 0, most);
    while (n < most && within(n + 1))
        ++n;
    while (n > 0 && !within(n))
        --n;
    return n;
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
    splitter.run();
    s.coefficient = mpq_class(splitter.root(), d);
    s.coefficient.canonicalize();
    s.radicand = splitter.radicand();
    s.state = splitter.state();
    return s;
}

ExactRoots exact_roots(const mpq_class& a, const mpq_class& b, const mpq_class& c) {
    if (sgn(a) == 0)
        throw InputError({InputProblem::not_quadratic, {}});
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
    return polynomial_in(a, b, c, var, false) + " = 0";
}

std::string equation_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                           const std::string& var) {
    return polynomial_in(a, b, c, var, true) + " = 0";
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

std::string latex_escaped(const std::string& text) {
    std::string t;
    for (char ch : text) {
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
        case '<':
            t += "\\textless{}";
            break;
        case '>':
            t += "\\textgreater{}";
            break;
        case '|':
            t += "\\textbar{}";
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
            // A control character is nothing TeX can set.
            t += static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f ? ' ' : ch;
        }
    }
    return t;
}

std::string latex_variable(const std::string& var) {
    const bool letter =
        var.size() == 1 && ((var[0] >= 'a' && var[0] <= 'z') || (var[0] >= 'A' && var[0] <= 'Z'));
    if (letter)
        return var;
    // A long name is set in pieces between which TeX may break a line, as in a long number:
    // after an underscore, a hyphen or a space, else after every few characters; the pieces end
    // at whole UTF-8 characters.
    constexpr std::size_t piece = 12;
    if (var.size() <= piece)
        return "\\text{" + latex_escaped(var) + "}";
    std::string t;
    std::size_t start = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i <= var.size(); ++i) {
        const bool boundary =
            i == var.size() || (static_cast<unsigned char>(var[i]) & 0xC0) != 0x80;
        if (!boundary)
            continue;
        const bool after_separator =
            i > start && (var[i - 1] == '_' || var[i - 1] == '-' || var[i - 1] == ' ');
        if (i == var.size() || count == piece || (after_separator && i < var.size())) {
            t += (t.empty() ? "" : "\\allowbreak") + std::string("\\text{") +
                 latex_escaped(var.substr(start, i - start)) + "}";
            start = i;
            count = 0;
        }
        ++count;
    }
    return t;
}

std::string polynomial_text(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                            const std::string& var) {
    return polynomial_in(a, b, c, var, false);
}

std::string polynomial_latex(const mpq_class& a, const mpq_class& b, const mpq_class& c,
                             const std::string& var) {
    return polynomial_in(a, b, c, var, true);
}

std::string radical_text(const mpq_class& v) {
    return radical_in(v, false);
}

std::string radical_latex(const mpq_class& v) {
    return radical_in(v, true);
}

std::string discriminant_text(const ExactRoots& r) {
    return discriminant_in(r, false);
}

std::string discriminant_latex(const ExactRoots& r) {
    return discriminant_in(r, true);
}

std::string formula_text(const ExactRoots& r) {
    return formula_in(r, false);
}

std::string formula_latex(const ExactRoots& r) {
    return formula_in(r, true);
}

DecimalText root_decimal_text(const ExactRoots& r, Root which, std::int64_t digits) {
    return root_decimal_in(r, which, digits, false);
}

DecimalText root_decimal_latex(const ExactRoots& r, Root which, std::int64_t digits) {
    return root_decimal_in(r, which, digits, true);
}

mpq_class roots_sum(const ExactRoots& r) {
    return 2 * r.p;
}

mpq_class roots_product(const ExactRoots& r) {
    // (p + q√m)(p − q√m) = p² − q²m; with i√m in place of √m, p² + q²m.
    const mpq_class q2m = r.q * r.q * r.sqrt_discr.radicand;
    return r.kind == RootsKind::complex_pair ? mpq_class(r.p * r.p + q2m)
                                             : mpq_class(r.p * r.p - q2m);
}

std::string vertex_form_text(const ExactRoots& r, const std::string& var) {
    return vertex_form_in(r, var, false);
}

std::string vertex_form_latex(const ExactRoots& r, const std::string& var) {
    return vertex_form_in(r, var, true);
}

std::string vertex_text(const ExactRoots& r) {
    return vertex_in(r, false);
}

std::string vertex_latex(const ExactRoots& r) {
    return vertex_in(r, true);
}

std::string factored_text(const ExactRoots& r, const std::string& var) {
    return factored_in(r, var, false);
}

std::string factored_latex(const ExactRoots& r, const std::string& var) {
    return factored_in(r, var, true);
}

std::int64_t digits_right(const ExactRoots& r, const mpq_class& value, std::int64_t most) {
    if (r.kind == RootsKind::complex_pair)
        return 0;
    std::int64_t best = 0;
    for (Root which : {Root::first, Root::second})
        best = std::max(
            best, digits_right_of(r.p, signed_q(r, which), r.sqrt_discr.radicand, value, most));
    return best;
}

std::int64_t digits_right(const ExactRoots& r, Root which, const mpq_class& value,
                          std::int64_t most) {
    if (r.kind == RootsKind::complex_pair)
        return 0;
    return digits_right_of(r.p, signed_q(r, which), r.sqrt_discr.radicand, value, most);
}

std::int64_t sqrt_digits_right(const ExactRoots& r, const mpq_class& value, std::int64_t most) {
    if (sgn(r.discr) < 0)
        return 0;
    return digits_right_of(0, r.sqrt_discr.coefficient, r.sqrt_discr.radicand, value, most);
}

std::string scientific_text(const mpq_class& v, std::int64_t digits) {
    return scientific_in(v, digits, false);
}

std::string scientific_latex(const mpq_class& v, std::int64_t digits) {
    return scientific_in(v, digits, true);
}

} // namespace nelmora
