// SPDX-License-Identifier: GPL-3.0-or-later
// What the files of the exact roots share and no caller reads: a root's signed surd part, two
// rationals over one denominator, a decimal's significant figures, and the pieces of the roots'
// notation that the working's steps write too.
#pragma once

#include "exact_roots_record.h"

#include <cstdint>
#include <gmpxx.h>
#include <string>

namespace nelmora::detail {

/// The signed surd coefficient of one root: x = p + s·q√m.
mpq_class signed_q(const ExactRoots& r, Root which);

/// p = P/L and q = Q/L over one denominator L, which is then in lowest terms.
struct Common {
    mpz_class P, Q, L;
};
Common over_common(const mpq_class& p, const mpq_class& q);

/// A positive decimal as Dec writes it ("6.7E-17", "34", "0.0034", "3.4E+2") as its significant
/// digits without trailing zeros and the exponent of the first of them.
struct Figures {
    std::string digits;
    std::int64_t exponent;
};
Figures figures_of(const std::string& dec);

// The roots' notation, plain or LaTeX.

/// "−" or "-".
std::string minus_in(bool latex);
std::string rational_in(const mpq_class& v, bool latex);
/// " + t" or " − t" after a first term; a sign of 0 reads as +.
std::string then_term(int sign, const std::string& magnitude, bool latex);
std::string unsigned_integer(const mpz_class& v);
/// k·√m·(i) for an integer k ≥ 0; k = 0 is not written here.
std::string surd_term(const mpz_class& k, const mpz_class& m, bool imaginary, bool latex);

enum class Op { plus_minus, plus, minus };
/// (P op Q√m)/L written whole, Q ≥ 0.
std::string surd_sum(const mpz_class& P, const mpz_class& Q, const mpz_class& m, bool imaginary,
                     const mpz_class& L, Op op, bool latex);
/// One root as root_text and root_latex write it.
std::string root_in(const ExactRoots& r, Root which, bool latex);

} // namespace nelmora::detail
