// SPDX-License-Identifier: GPL-3.0-or-later
// The trace without Qt: steps land on the multiples of the step with y = f(x) worked out
// exactly, a step onto a special point names it, jumps go between the special points in order
// and round, points at one place are one stop, and the pointer's x is rounded to a round step.
#include "trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tarvexa::Mark;
using tarvexa::TracePoint;

namespace {

const std::string minus = "\u2212";

tarvexa::Shape shape(const char* a, const char* b, const char* c) {
    mpq_class qa(a), qb(b), qc(c);
    qa.canonicalize();
    qb.canonicalize();
    qc.canonicalize();
    return tarvexa::shape_of({qa, qb, qc, "x"});
}

std::string said(const tarvexa::Shape& s, const TracePoint& p) {
    if (p.feature) {
        const Mark& m = s.features[*p.feature].mark;
        const char* kinds[] = {"root", "vertex", "y-intercept"};
        return std::string(kinds[static_cast<int>(m.kind)]) + " " + m.x.text;
    }
    return p.x_text.text + " " + (p.y_text.decimal.exact ? "= " : "~ ") + p.y_text.decimal.text;
}

TEST(Trace, StepsOnTheMultiplesOfTheStep) {
    const tarvexa::Shape s = shape("1", "-5", "6");
    const tarvexa::Step tenth{0.2, 2, -1};
    TracePoint p = tarvexa::trace_start(s);
    EXPECT_EQ(said(s, p), "vertex 5/2");
    std::vector<std::string> right, left;
    TracePoint q = p;
    for (int i = 0; i < 4; ++i)
        right.push_back(said(s, q = tarvexa::trace_step(s, q, 1, tenth)));
    EXPECT_EQ(right, (std::vector<std::string>{"2.6 = " + minus + "0.24", "2.8 = " + minus + "0.16",
                                               "root 3", "3.2 = 0.24"}));
    q = p;
    for (int i = 0; i < 3; ++i)
        left.push_back(said(s, q = tarvexa::trace_step(s, q, -1, tenth)));
    EXPECT_EQ(left, (std::vector<std::string>{"2.4 = " + minus + "0.24", "2.2 = " + minus + "0.16",
                                              "root 2"}));
    // Exactly on a multiple, a step goes to the next one, both ways.
    const TracePoint at = tarvexa::trace_step(s, q, 1, {5, 5, 0});
    EXPECT_EQ(said(s, at), "5 = 6");
    EXPECT_EQ(said(s, tarvexa::trace_step(s, at, -1, {5, 5, 0})), "y-intercept 0");
}

TEST(Trace, HeightsExactThenRounded) {
    const tarvexa::Shape s = shape("1/3", "-1/2", "1/7");
    const TracePoint p = tarvexa::trace_step(s, tarvexa::trace_start(s), 1, {1, 1, 0});
    // 1/3 − 1/2 + 1/7 = −1/42.
    EXPECT_EQ(p.x_text.text, "1");
    EXPECT_FALSE(p.y_text.decimal.exact);
    EXPECT_EQ(p.y_text.decimal.text, minus + "0.0238095");
    const tarvexa::Point at = tarvexa::trace_position(s, p, 0);
    EXPECT_DOUBLE_EQ(at.y, -1.0 / 42);
    // Heights counted in a power of ten where the view counts them so.
    EXPECT_DOUBLE_EQ(tarvexa::trace_position(s, p, -2).y, -100.0 / 42);
}

TEST(Trace, JumpsBetweenTheSpecialPointsInOrderAndRound) {
    const tarvexa::Shape s = shape("1", "-5", "6");
    TracePoint p = tarvexa::trace_start(s);
    std::vector<std::string> forward;
    for (int i = 0; i < 5; ++i)
        forward.push_back(said(s, p = tarvexa::trace_jump(s, p, 1)));
    EXPECT_EQ(forward, (std::vector<std::string>{"root 3", "y-intercept 0", "root 2", "vertex 5/2",
                                                 "root 3"}));
    std::vector<std::string> back;
    for (int i = 0; i < 4; ++i)
        back.push_back(said(s, p = tarvexa::trace_jump(s, p, -1)));
    EXPECT_EQ(back, (std::vector<std::string>{"vertex 5/2", "root 2", "y-intercept 0", "root 3"}));
    // From a point between them, the next one along.
    const TracePoint between = tarvexa::trace_step(s, tarvexa::trace_start(s), -1, {1, 1, 0});
    EXPECT_EQ(said(s, between), "root 2");
    const TracePoint off = tarvexa::trace_step(s, between, -1, {1, 1, 0});
    EXPECT_EQ(said(s, tarvexa::trace_jump(s, off, 1)), "root 2");
    EXPECT_EQ(said(s, tarvexa::trace_jump(s, off, -1)), "y-intercept 0");
}

// A double root is a root and the vertex at one place: one stop, its first point standing for
// both.
TEST(Trace, PointsAtOnePlaceAreOneStop) {
    const tarvexa::Shape s = shape("1", "-2", "1");
    TracePoint p = tarvexa::trace_start(s);
    std::vector<std::string> stops;
    for (int i = 0; i < 3; ++i)
        stops.push_back(said(s, p = tarvexa::trace_jump(s, p, 1)));
    EXPECT_EQ(stops, (std::vector<std::string>{"y-intercept 0", "root 1", "y-intercept 0"}));
}

TEST(Trace, ThePointerRoundedToARoundStep) {
    const tarvexa::Shape s = shape("1", "-5", "6");
    const TracePoint p = tarvexa::trace_at(s, 4.5123, {0.01, 1, -2});
    EXPECT_EQ(said(s, p), "4.51 = 3.7901");
    EXPECT_EQ(tarvexa::round_step_above(0.013).value, 0.02);
    EXPECT_EQ(tarvexa::round_step_above(0.013).digit, 2);
    EXPECT_EQ(tarvexa::round_step_above(0.013).power, -2);
    EXPECT_EQ(tarvexa::round_step_above(3).digit, 5);
    EXPECT_EQ(tarvexa::round_step_above(6).power, 1);
}

} // namespace
