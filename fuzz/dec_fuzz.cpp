// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: two decimal texts (split at the first line end), every operation between them in
// the calculator's context and in a context picked by the first byte, and the invariants that
// must hold whatever the input: texts read back to themselves, failures are our own exceptions,
// and wherever the fast path answers, the general path gives the same text and conditions.
#include "dec.h"
#include "dec_internal.h"
#include "dec_paths.h"
#include "errors.h"
#include "number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using nelmora::Dec;

void check(bool ok) {
    if (!ok)
        std::abort();
}

// A finite or infinite result's text must read back to the same text.
void check_round_trip(const Dec& d) {
    if (d.is_nan())
        return;
    const std::string text = d.to_string();
    check(Dec::from_text(text).to_string() == text);
}

template <class F> void guarded(F&& f) {
    try {
        f();
    } catch (const nelmora::ArithmeticError&) {
    } catch (const nelmora::ConversionError&) {
    }
}

void both_paths_agree(const Dec& a, const Dec& b, const nelmora::DecContext& ctx) {
    for (const nelmora::testing::DecOp op : nelmora::testing::all_dec_ops)
        check(nelmora::testing::run_both(op, a, b, ctx).agree());
    if (a.is_finite() && b.is_finite()) {
        // b² − 4ac with the two numbers in each place, so that a square and a product meet.
        check(nelmora::testing::run_discriminant(a, b, a, ctx).agree());
        check(nelmora::testing::run_discriminant(b, a, b, ctx).agree());
        check(nelmora::testing::run_discriminant(a, b, b, ctx).agree());
    }
}

void system_context_ops(const Dec& a, const Dec& b) {
    guarded([&] { check_round_trip(a + b); });
    guarded([&] { check_round_trip(a - b); });
    guarded([&] { check_round_trip(a * b); });
    guarded([&] { check_round_trip(a / b); });
    guarded([&] { check_round_trip(-a); });
    guarded([&] { check_round_trip(a.square()); });
    guarded([&] { check_round_trip(a.abs()); });
    guarded([&] {
        const int s = a.sign();
        check(s >= -1 && s <= 1);
    });
    guarded([&] {
        const double v = a.to_double();
        check(!std::isnan(v) || a.is_nan());
    });
}

// What a system-context operation gives: its text, or its failure's words.
template <class F> std::string outcome(F&& f) {
    try {
        return f().to_string();
    } catch (const nelmora::ArithmeticError& e) {
        return std::string("failure: ") + e.what();
    }
}

// The operators take shortcuts past the context; they must give what the operations in an
// explicit system context give. The nearest double's shortcuts must give what the general
// conversion gives, and a number's shown text must be what the trimming rule makes of it.
void shortcuts_agree(const Dec& a, const Dec& b) {
    using nelmora::DecContext;
    const auto in_system = [](auto op) {
        return outcome([&] {
            DecContext ctx = DecContext::system();
            return op(ctx);
        });
    };
    check(outcome([&] { return a + b; }) == in_system([&](DecContext& c) { return add(a, b, c); }));
    check(outcome([&] { return a - b; }) ==
          in_system([&](DecContext& c) { return subtract(a, b, c); }));
    check(outcome([&] { return a * b; }) ==
          in_system([&](DecContext& c) { return multiply(a, b, c); }));
    check(outcome([&] { return a / b; }) ==
          in_system([&](DecContext& c) { return divide(a, b, c); }));
    check(outcome([&] { return -a; }) == in_system([&](DecContext& c) { return minus(a, c); }));
    check(outcome([&] { return discriminant_of(a, b, a); }) ==
          in_system([&](DecContext& c) { return discriminant_of(a, b, a, c); }));
    if (double fast = 0;
        a.is_finite() && !a.is_zero() && nelmora::dec_detail::to_double_fast(a, fast))
        check(fast == nelmora::dec_detail::to_double_general(a));
    std::string shown;
    nelmora::append_trimmed(shown, a);
    check(shown == nelmora::trim_number(a.to_string()));
    check(a.to_string().size() <= a.text_bound());
}

void explicit_context_ops(const Dec& a, const Dec& b, std::uint8_t selector) {
    nelmora::DecContext ctx;
    ctx.precision = 1 + selector % 40;
    ctx.rounding = static_cast<nelmora::Rounding>((selector / 40) % 8);
    ctx.traps = {};
    check_round_trip(add(a, b, ctx));
    check_round_trip(subtract(a, b, ctx));
    check_round_trip(multiply(a, b, ctx));
    check_round_trip(divide(a, b, ctx));
    check_round_trip(minus(a, ctx));
    check_round_trip(plus(a, ctx));
    check_round_trip(abs(a, ctx));
    check_round_trip(square(a, ctx));
    check_round_trip(compare(a, b, ctx));
    both_paths_agree(a, b, ctx);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = input.find('\n');
    const std::string_view first = input.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? "1" : input.substr(cut + 1);

    Dec a, b;
    try {
        a = Dec::from_text(first);
        b = Dec::from_text(second);
    } catch (const nelmora::ConversionError&) {
        return 0;
    }
    system_context_ops(a, b);
    shortcuts_agree(a, b);
    both_paths_agree(a, b, nelmora::DecContext::system());
    explicit_context_ops(a, b, selector);
    return 0;
}
