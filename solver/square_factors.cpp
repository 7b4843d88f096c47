// SPDX-License-Identifier: GPL-3.0-or-later
// Square factors of a radicand. They are found among the primes below the bound through products
// of primes, never a division by each prime: a short radicand multiplies the primes' products
// modulo itself, a long one divides products of thousands of primes by itself, and a gcd picks
// out the primes that divide it; the longest go down a tree of the primes' products instead. Only
// the primes a radicand needs are sieved, a segment at a time: a small one needs none beyond the
// few made when compiling.
#include "square_factors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <mutex>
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
__extension__ typedef unsigned __int128 u128;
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

} // namespace nelmora
