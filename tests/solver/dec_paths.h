// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one decimal operation both ways, through the two-limb fast path and through the general
// path, so that tests and the decimal fuzzer can hold each against the other. Compare has no
// fast path of its own: its other way is the sign of a fast difference. Rounding a number to
// the context is what reading a text with rounding does. The discriminant b² − 4ac, exact and
// rounded once, has three operands and a runner of its own.
#pragma once

#include "dec.h"
#include "dec_internal.h"

#include <string>

namespace nelmora::testing {

enum class DecOp { add, subtract, multiply, divide, square, compare, round };
inline constexpr DecOp all_dec_ops[] = {DecOp::add,    DecOp::subtract, DecOp::multiply,
                                        DecOp::divide, DecOp::square,   DecOp::compare,
                                        DecOp::round};

inline const char* op_name(DecOp op) {
    switch (op) {
    case DecOp::add:
        return "add";
    case DecOp::subtract:
        return "subtract";
    case DecOp::multiply:
        return "multiply";
    case DecOp::divide:
        return "divide";
    case DecOp::square:
        return "square";
    case DecOp::compare:
        return "compare";
    case DecOp::round:
        return "round";
    }
    return "?";
}

struct PathResult {
    std::string text;
    DecCondition conditions{};
    bool operator==(const PathResult&) const = default;
};

struct BothPaths {
    bool fast_answered = false; // when false, `fast` means nothing
    PathResult fast;
    PathResult general;
    bool agree() const { return !fast_answered || fast == general; }
};

// `b` is ignored by the operations of one operand.
inline BothPaths run_both(DecOp op, const Dec& a, const Dec& b, const DecContext& ctx) {
    using namespace dec_detail;
    Raised fast, general;
    Dec f, g;
    BothPaths both;
    switch (op) {
    case DecOp::add:
    case DecOp::subtract: {
        const bool negate = op == DecOp::subtract;
        both.fast_answered = add_fast(a, b, negate, ctx, fast, f);
        g = add_general(a, b, negate, ctx, general);
        break;
    }
    case DecOp::multiply:
        both.fast_answered = multiply_fast(a, b, ctx, fast, f);
        g = multiply_general(a, b, ctx, general);
        break;
    case DecOp::divide:
        both.fast_answered = divide_fast(a, b, ctx, fast, f);
        g = divide_general(a, b, ctx, general);
        break;
    case DecOp::square:
        both.fast_answered = square_fast(a, ctx, fast, f);
        g = square_general(a, ctx, general);
        break;
    case DecOp::compare: {
        // A fast difference is never zero (zeros go the general way) and rounding keeps its sign.
        Dec difference;
        both.fast_answered = add_fast(a, b, true, ctx, fast, difference);
        fast = {};
        if (both.fast_answered)
            f = Dec::from_integer(difference.sign());
        DecContext quiet = ctx;
        quiet.traps = {};
        quiet.flags = {};
        g = nelmora::compare(a, b, quiet);
        general.bits = quiet.flags;
        break;
    }
    case DecOp::round:
        both.fast_answered = round_fast(a, ctx, fast, f);
        if (a.is_finite())
            g = round_general(a, ctx, general);
        break;
    }
    if (both.fast_answered)
        both.fast = {f.to_string(), fast.bits};
    both.general = {g.to_string(), general.bits};
    return both;
}

// b² − 4ac both ways, for finite operands.
inline BothPaths run_discriminant(const Dec& a, const Dec& b, const Dec& c, const DecContext& ctx) {
    using namespace dec_detail;
    Raised fast, general;
    Dec f;
    BothPaths both;
    both.fast_answered = discriminant_fast(a, b, c, ctx, fast, f);
    const Dec g = discriminant_general(a, b, c, ctx, general);
    if (both.fast_answered)
        both.fast = {f.to_string(), fast.bits};
    both.general = {g.to_string(), general.bits};
    return both;
}

} // namespace nelmora::testing
