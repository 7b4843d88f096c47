// SPDX-License-Identifier: GPL-3.0-or-later
// The exact roots' record, and the arithmetic on it that its decimals and texts share.
#include "exact_roots_record.h"

#include "errors.h"
#include "exact_roots_detail.h"

namespace nelmora {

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

mpq_class roots_sum(const ExactRoots& r) {
    return 2 * r.p;
}

mpq_class roots_product(const ExactRoots& r) {
    // (p + q√m)(p − q√m) = p² − q²m; with i√m in place of √m, p² + q²m.
    const mpq_class q2m = r.q * r.q * r.sqrt_discr.radicand;
    return r.kind == RootsKind::complex_pair ? mpq_class(r.p * r.p + q2m)
                                             : mpq_class(r.p * r.p - q2m);
}

namespace detail {

mpq_class signed_q(const ExactRoots& r, Root which) {
    const int s = which == Root::first ? sgn(r.a) : -sgn(r.a);
    return s < 0 ? mpq_class(-r.q) : r.q;
}

Common over_common(const mpq_class& p, const mpq_class& q) {
    Common c;
    mpz_lcm(c.L.get_mpz_t(), p.get_den_mpz_t(), q.get_den_mpz_t());
    c.P = p.get_num() * (c.L / p.get_den());
    c.Q = q.get_num() * (c.L / q.get_den());
    return c;
}

} // namespace detail

} // namespace nelmora
