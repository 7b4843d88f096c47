// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom and pan without Qt: the point zoomed about keeps its place, a pan moves by what it says,
// heights far beyond a double change their power of ten and back, and a view a double could not
// draw is refused with its reason, the view left as it was.
#include "view_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using tarvexa::View;
using tarvexa::ViewLimit;

namespace {

// Where a point lies in a view, as shares of its width and height.
std::pair<double, double> share_of(const View& v, tarvexa::Point p) {
    return {(p.x - v.x_min) / (v.x_max - v.x_min), (p.y - v.y_min) / (v.y_max - v.y_min)};
}

TEST(Zoomed, ThePointKeepsItsPlace) {
    const View view{-1, 5, -2, 8, 0};
    for (const tarvexa::Point about :
         {tarvexa::Point{2, 3}, tarvexa::Point{-0.5, 7.5}, tarvexa::Point{4.9, -1.9}})
        for (const double factor : {1.2, 1.44, 1 / 1.2, 10.0}) {
            const tarvexa::ViewChange z = tarvexa::zoomed(view, factor, about);
            ASSERT_EQ(z.limit, ViewLimit::none);
            const auto [u0, v0] = share_of(view, about);
            const auto [u1, v1] = share_of(z.view, about);
            EXPECT_NEAR(u0, u1, 1e-12);
            EXPECT_NEAR(v0, v1, 1e-12);
            EXPECT_NEAR((view.x_max - view.x_min) / (z.view.x_max - z.view.x_min), factor, 1e-12);
            EXPECT_NEAR((view.y_max - view.y_min) / (z.view.y_max - z.view.y_min), factor, 1e-12);
        }
}

TEST(Panned, MovesByWhatItSays) {
    const View view{-1, 5, -2, 8, 0};
    const tarvexa::ViewChange p = tarvexa::panned(view, 0.6, -1);
    ASSERT_EQ(p.limit, ViewLimit::none);
    EXPECT_EQ(p.view, (View{-0.4, 5.6, -3, 7, 0}));
}

// Closer in than a double tells apart, further out than a double holds, or narrow and moved
// far from 0: refused, the view as it was.
TEST(ViewLimits, RefusedWithTheirReason) {
    const View near_one{1 - 1e-9, 1 + 1e-9, -1e-9, 1e-9, 0};
    tarvexa::ViewChange z = tarvexa::zoomed(near_one, 100, {1, 0});
    EXPECT_EQ(z.limit, ViewLimit::too_deep);
    EXPECT_EQ(z.view, near_one);
    // Near 0 a double reaches much further in: 1E-300 wide still draws, 1E-306 does not.
    const View near_zero{-1e-298, 1e-298, -1e-298, 1e-298, 0};
    EXPECT_EQ(tarvexa::zoomed(near_zero, 100, {0, 0}).limit, ViewLimit::none);
    EXPECT_EQ(tarvexa::zoomed(near_zero, 1e8, {0, 0}).limit, ViewLimit::too_deep);
    const View wide{-1e306, 1e306, -1, 1, 0};
    z = tarvexa::zoomed(wide, 1 / 100.0, {0, 0});
    EXPECT_EQ(z.limit, ViewLimit::too_far);
    EXPECT_EQ(z.view, wide);
    EXPECT_EQ(tarvexa::panned(wide, 1e307, 0).limit, ViewLimit::too_far);
    // Narrow and moved from 1 to 1E+10: more digits than a double has.
    EXPECT_EQ(tarvexa::panned({1, 1.01, 0, 0.01, 0}, 1e10, 0).limit, ViewLimit::too_far);
    EXPECT_EQ(tarvexa::panned({1, 1.01, 0, 0.01, 0}, 100, 0).limit, ViewLimit::none);
}

// Zoomed out far, heights are counted in a power of ten; zoomed back, in units of 1 again.
TEST(Rebased, HeightsKeepTheirMeaning) {
    View view{-1, 1, -1e150, 1e150, 0};
    tarvexa::ViewChange out = tarvexa::zoomed(view, 1e-60, {0, 0});
    ASSERT_EQ(out.limit, ViewLimit::none);
    EXPECT_EQ(out.view.y_exponent, 210);
    // The same heights: y_max · 10^exponent.
    EXPECT_NEAR(std::log10(out.view.y_max) + out.view.y_exponent, 210, 1e-9);
    // A few steps further the unit stays, so the numbers do not jump at every step.
    const tarvexa::ViewChange step = tarvexa::zoomed(out.view, 1 / 1.44, {0, 0});
    EXPECT_EQ(step.view.y_exponent, 210);
    const tarvexa::ViewChange back = tarvexa::zoomed(out.view, 1e60, {0, 0});
    ASSERT_EQ(back.limit, ViewLimit::none);
    EXPECT_EQ(back.view.y_exponent, 0);
    EXPECT_NEAR(back.view.y_max / 1e150, 1, 1e-9);
    // Far below 1 too.
    const View tiny{-1, 1, -1e-250, 1e-250, 0};
    EXPECT_EQ(tarvexa::rebased(tiny).y_exponent, -250);
    EXPECT_EQ(tarvexa::rebased(View{-1, 1, -1e-150, 1e-150, 0}).y_exponent, 0);
}

} // namespace
