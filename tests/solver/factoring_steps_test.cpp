// SPDX-License-Identifier: GPL-3.0-or-later
// Factoring's lines for equations a class meets, one row for each road, and rows at the borders
// where one road gives way to the next: each road is taken exactly where it applies.
#include "exact_roots.h"
#include "factoring_steps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace nelmora;

// A coefficient as typed: "3", "-1/6" or the decimal "0.25", exactly.
mpq_class q(const std::string& text) {
    // The position of the point decides the route: a text without one goes to GMP whole, as an
    // integer or as a fraction with a slash.
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        mpq_class v(text);
        // GMP reads the two terms as they stand, and its comparison and arithmetic expect lowest
        // terms with a positive denominator, so the fraction is reduced before it leaves.
        v.canonicalize();
        return v;
    }
    mpz_class scale;
    // The power of ten has as many zeros as there are digits after the point. For "-2.5" the size
    // is 4 and the point is at 2, so 4 − 2 − 1 = 1 and the scale is 10; the digits joined without
    // the point are "-25", and −25/10 reduces to −5/2.
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, text.size() - point - 1);
    mpq_class v(mpz_class(text.substr(0, point) + text.substr(point + 1)), scale);
    v.canonicalize();
    return v;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a road is added.
const char* road_name(FactoringRoad road) {
    switch (road) {
    case FactoringRoad::irrational:
        return "irrational";
    case FactoringRoad::complex:
        return "complex";
    case FactoringRoad::common_factor:
        return "common factor";
    case FactoringRoad::difference_of_squares:
        return "difference of squares";
    case FactoringRoad::perfect_square:
        return "perfect square";
    case FactoringRoad::vieta:
        return "Vieta's theorem";
    case FactoringRoad::grouping:
        return "grouping";
    }
    // Reached only by a value that matches none of the cases above; the return also gives the
    // function a result on that path.
    return "?";
}

} // namespace

namespace nelmora {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// FactoringRoad and not in the unnamed one. Without it a failed comparison of roads would show no
// readable name.
void PrintTo(FactoringRoad road, std::ostream* os) {
    *os << road_name(road);
}

} // namespace nelmora

namespace {

// A step cut down to what the tables below compare: its kind and the plain text of its formulas.
// The LaTeX is left out here and has a test of its own.
struct Line {
    StepKind kind;
    std::vector<std::string> math; // plain text
};

// Comparing two vectors of lines in EXPECT_EQ needs this operator. The formulas must agree in
// number and in order, so a pair of roots given the other way round counts as a difference.
bool operator==(const Line& a, const Line& b) {
    return a.kind == b.kind && a.math == b.math;
}

// The kind appears as its number, followed by the formulas with bars between them; a step without
// formulas prints as the number alone.
void PrintTo(const Line& line, std::ostream* os) {
    *os << static_cast<int>(line.kind);
    for (const std::string& m : line.math)
        *os << " | " << m;
}

// Steps and formulas keep their order. A step without formulas still gives a line, with an empty
// list, which is why the tables hold entries such as {K::group, {}}.
std::vector<Line> plain_lines(const std::vector<Step>& steps) {
    std::vector<Line> lines;
    for (const Step& s : steps) {
        Line l{s.kind, {}};
        for (const Formula& f : s.math)
            l.math.push_back(f.text);
        lines.push_back(l);
    }
    return lines;
}

// The path the tests share: the typed coefficients become exact fractions, exact_roots solves the
// equation, and factoring_steps writes its lines from that result. Road and lines thus depend on
// both calls.
Factoring factoring_of(const std::string& a, const std::string& b, const std::string& c,
                       const std::string& var = "x") {
    return factoring_steps(exact_roots(q(a), q(b), q(c)), var);
}

// One equation with its road and its full list of lines. A step added, dropped or moved by the
// solver makes the row fail.
struct WholeRow {
    std::string name;
    // Kept as text so that a row can hold a decimal such as "-2.5" as well as an integer; q
    // converts them when the test runs.
    std::string a, b, c;
    FactoringRoad road;
    std::vector<Line> lines;
};

// GoogleTest would otherwise show the parameter as raw bytes, since the struct has no stream
// operator.
void PrintTo(const WholeRow& row, std::ostream* os) {
    *os << row.name;
}

// No state is kept here; the fixture ties the tests to their row type.
class FactoringLines : public testing::TestWithParam<WholeRow> {};

// Both checks are EXPECT, so after a wrong road the lines are still compared and the report shows
// where the two lists part.
TEST_P(FactoringLines, AsTheClassWritesThem) {
    const WholeRow& row = GetParam();
    const Factoring f = factoring_of(row.a, row.b, row.c);
    EXPECT_EQ(f.road, row.road);
    EXPECT_EQ(plain_lines(f.steps), row.lines);
}

using K = StepKind;

// Row names hold blanks and commas, which GoogleTest doesn't allow in test names, so the cases are
// numbered and PrintTo shows the name. In the first row a·c = −10 and b = −3 give the pair −5 and
// 2: their product is −10 and their sum −3. Dividing by a negative number doesn't reorder the
// roots: −x² + 25 = 0 has x₁ = −5, so (x + 5) stays the first factor after the signs change.
INSTANTIATE_TEST_SUITE_P(
    Roads, FactoringLines,
    testing::Values(
        WholeRow{"grouping",
                 "2",
                 "-3",
                 "-5",
                 FactoringRoad::grouping,
                 {{K::equation, {"2x² − 3x − 5 = 0"}},
                  {K::pair, {"a·c = 2·(−5) = −10", "b = −3", "−5", "2"}},
                  {K::split, {"−3x = −5x + 2x"}},
                  {K::equivalent, {"2x² − 5x + 2x − 5 = 0"}},
                  {K::group, {}},
                  {K::equivalent, {"x(2x − 5) + (2x − 5) = 0"}},
                  {K::bracket, {"(2x − 5)"}},
                  {K::equivalent, {"(2x − 5)(x + 1) = 0"}},
                  {K::either, {"2x − 5 = 0", "x + 1 = 0"}}}},
        // Both groups with a factor of their own; the first root is the smaller where a < 0.
        WholeRow{"grouping, factors in both groups, a < 0",
                 "-12",
                 "7",
                 "12",
                 FactoringRoad::grouping,
                 {{K::equation, {"−12x² + 7x + 12 = 0"}},
                  {K::change_signs, {}},
                  {K::equivalent, {"12x² − 7x − 12 = 0"}},
                  {K::pair, {"a·c = 12·(−12) = −144", "b = −7", "9", "−16"}},
                  {K::split, {"−7x = 9x − 16x"}},
                  {K::equivalent, {"12x² + 9x − 16x − 12 = 0"}},
                  {K::group, {}},
                  {K::equivalent, {"3x(4x + 3) − 4(4x + 3) = 0"}},
                  {K::bracket, {"(4x + 3)"}},
                  {K::equivalent, {"(4x + 3)(3x − 4) = 0"}},
                  {K::either, {"4x + 3 = 0", "3x − 4 = 0"}}}},
        WholeRow{"Vieta's theorem",
                 "1",
                 "-5",
                 "6",
                 FactoringRoad::vieta,
                 {{K::equation, {"x² − 5x + 6 = 0"}},
                  {K::vieta, {"x₁ + x₂ = 5", "x₁·x₂ = 6", "3", "2"}}}},
        // A decimal equation is multiplied by its denominator first, and is then x² + px + q.
        WholeRow{"Vieta's theorem after the denominator",
                 "0.5",
                 "-2.5",
                 "3",
                 FactoringRoad::vieta,
                 {{K::equation, {"(1/2)x² − (5/2)x + 3 = 0"}},
                  {K::multiply_by_denominator, {"2"}},
                  {K::equivalent, {"x² − 5x + 6 = 0"}},
                  {K::vieta, {"x₁ + x₂ = 5", "x₁·x₂ = 6", "3", "2"}}}},
        WholeRow{"Vieta's theorem after a common factor",
                 "-2",
                 "2",
                 "12",
                 FactoringRoad::vieta,
                 {{K::equation, {"−2x² + 2x + 12 = 0"}},
                  {K::divide_both_sides, {"−2"}},
                  {K::equivalent, {"x² − x − 6 = 0"}},
                  {K::vieta, {"x₁ + x₂ = 1", "x₁·x₂ = −6", "−2", "3"}}}},
        WholeRow{"common factor",
                 "3",
                 "-6",
                 "0",
                 FactoringRoad::common_factor,
                 {{K::equation, {"3x² − 6x = 0"}},
                  {K::divide_both_sides, {"3"}},
                  {K::equivalent, {"x² − 2x = 0"}},
                  {K::common_factor, {"x"}},
                  {K::equivalent, {"x(x − 2) = 0"}},
                  {K::either, {"x − 2 = 0", "x = 0"}}}},
        // The factor x first where x₁ is 0.
        WholeRow{"common factor, the root 0 first",
                 "2",
                 "3",
                 "0",
                 FactoringRoad::common_factor,
                 {{K::equation, {"2x² + 3x = 0"}},
                  {K::common_factor, {"x"}},
                  {K::equivalent, {"x(2x + 3) = 0"}},
                  {K::either, {"x = 0", "2x + 3 = 0"}}}},
        WholeRow{"difference of squares",
                 "4",
                 "0",
                 "-9",
                 FactoringRoad::difference_of_squares,
                 {{K::equation, {"4x² − 9 = 0"}},
                  {K::difference_of_squares, {"4x² − 9 = (2x)² − 3² = (2x − 3)(2x + 3)"}},
                  {K::equivalent, {"(2x − 3)(2x + 3) = 0"}},
                  {K::either, {"2x − 3 = 0", "2x + 3 = 0"}}}},
        WholeRow{"difference of squares, a < 0",
                 "-1",
                 "0",
                 "25",
                 FactoringRoad::difference_of_squares,
                 {{K::equation, {"−x² + 25 = 0"}},
                  {K::change_signs, {}},
                  {K::equivalent, {"x² − 25 = 0"}},
                  {K::difference_of_squares, {"x² − 25 = x² − 5² = (x + 5)(x − 5)"}},
                  {K::equivalent, {"(x + 5)(x − 5) = 0"}},
                  {K::either, {"x + 5 = 0", "x − 5 = 0"}}}},
        WholeRow{"perfect square",
                 "4",
                 "-12",
                 "9",
                 FactoringRoad::perfect_square,
                 {{K::equation, {"4x² − 12x + 9 = 0"}},
                  {K::perfect_square, {"4x² − 12x + 9 = (2x)² − 2·2x·3 + 3² = (2x − 3)²"}},
                  {K::equivalent, {"(2x − 3)² = 0"}},
                  {K::zero_square, {}},
                  {K::equivalent, {"2x − 3 = 0"}}}},
        WholeRow{"perfect square, x² alone",
                 "-5",
                 "0",
                 "0",
                 FactoringRoad::perfect_square,
                 {{K::equation, {"−5x² = 0"}},
                  {K::divide_both_sides, {"−5"}},
                  {K::equivalent, {"x² = 0"}},
                  {K::zero_square, {}},
                  {K::equivalent, {"x = 0"}}}},
        WholeRow{"irrational roots",
                 "1",
                 "-3",
                 "1",
                 FactoringRoad::irrational,
                 {{K::equation, {"x² − 3x + 1 = 0"}},
                  {K::discriminant, {"D = b² − 4ac = (−3)² − 4·1·1 = 9 − 4 = 5"}},
                  {K::not_rational_square, {"D = 5"}},
                  {K::identity, {"x² − 3x + 1 = (x − (3 + √5)/2)(x − (3 − √5)/2)"}}}},
        WholeRow{"complex roots",
                 "1",
                 "2",
                 "5",
                 FactoringRoad::complex,
                 {{K::equation, {"x² + 2x + 5 = 0"}},
                  {K::discriminant, {"D = b² − 4ac = 2² − 4·1·5 = 4 − 20 = −16"}},
                  {K::negative_discriminant, {"D = −16"}},
                  {K::identity, {"x² + 2x + 5 = (x + 1 − 2i)(x + 1 + 2i)"}}}}));

// Where one road gives way to the next.
struct RoadRow {
    std::string name;
    std::string a, b, c;
    // The road alone is expected here; the wording of the steps is left to the rows of
    // FactoringLines.
    FactoringRoad road;
};

void PrintTo(const RoadRow& row, std::ostream* os) {
    *os << row.name;
}

// A second fixture is needed because the parameter type belongs to the fixture, and these rows
// carry no lines.
class FactoringRoads : public testing::TestWithParam<RoadRow> {};

TEST_P(FactoringRoads, TakenWhereItFirstApplies) {
    const RoadRow& row = GetParam();
    EXPECT_EQ(factoring_of(row.a, row.b, row.c).road, row.road);
}

// The fractions are chosen to land exactly on a border. With 9/4 and −1/16, −c/a = 1/36 = (1/6)².
// With 1/4, 1/3 and 1/9, D = 1/9 − 1/9 = 0. With 3/2, 1/4 and −1/4, D = 1/16 + 24/16 = (5/4)².
// Multiplying 0.01, 0.03 and 0.02 by 100 gives x² + 3x + 2, which is monic with whole roots.
INSTANTIATE_TEST_SUITE_P(
    Borders, FactoringRoads,
    testing::Values(
        RoadRow{"c = 0 with a ≠ 1", "6", "-4", "0", FactoringRoad::common_factor},
        RoadRow{"c = 0 in fractions", "1/2", "1/3", "0", FactoringRoad::common_factor},
        // With b = c = 0 there is nothing to take out but x·x.
        RoadRow{"b = c = 0", "1", "0", "0", FactoringRoad::perfect_square},
        RoadRow{"b = 0, −c/a a square of fractions", "9/4", "0", "-1/16",
                FactoringRoad::difference_of_squares},
        RoadRow{"b = 0, −c/a not a square", "1", "0", "-2", FactoringRoad::irrational},
        RoadRow{"b = 0, c/a > 0", "1", "0", "4", FactoringRoad::complex},
        // D = 0 before Vieta's theorem, though x² − 6x + 9 is x² + px + q with whole roots.
        RoadRow{"D = 0, monic", "1", "-6", "9", FactoringRoad::perfect_square},
        RoadRow{"D = 0 in fractions", "1/4", "1/3", "1/9", FactoringRoad::perfect_square},
        RoadRow{"monic, whole roots", "1", "1", "-12", FactoringRoad::vieta},
        RoadRow{"monic once divided", "7", "-7", "-14", FactoringRoad::vieta},
        RoadRow{"monic once multiplied", "0.01", "0.03", "0.02", FactoringRoad::vieta},
        // 6x² + x − 1 once multiplied by 6: not x² + px + q.
        RoadRow{"rational roots, not monic", "1", "1/6", "-1/6", FactoringRoad::grouping},
        RoadRow{"a square a", "4", "4", "-3", FactoringRoad::grouping},
        RoadRow{"D a square of a fraction", "3/2", "1/4", "-1/4", FactoringRoad::grouping},
        RoadRow{"D not a square", "2", "3", "-4", FactoringRoad::irrational},
        RoadRow{"D < 0", "3", "1", "1", FactoringRoad::complex}));

// The LaTeX says the same as the text, in amsmath's notation.
TEST(FactoringLatex, SameStepsInLatex) {
    // The same equation as the grouping row with a < 0, so this list can be read side by side with
    // the text in that row.
    const Factoring f = factoring_of("-12", "7", "12");
    // The formulas are flattened into one list. The steps for changing signs and for grouping have
    // none and leave no trace in it.
    std::vector<std::string> latex;
    for (const Step& s : f.steps)
        for (const Formula& m : s.math)
            latex.push_back(m.latex);
    // The minus is an ASCII hyphen here, while the plain text uses the typographic sign; a
    // negative factor after \cdot stands in brackets in both.
    const std::vector<std::string> want = {"-12x^{2} + 7x + 12 = 0",
                                           "12x^{2} - 7x - 12 = 0",
                                           "a \\cdot c = 12 \\cdot \\left(-12\\right) = -144",
                                           "b = -7",
                                           "9",
                                           "-16",
                                           "-7x = 9x - 16x",
                                           "12x^{2} + 9x - 16x - 12 = 0",
                                           "3x\\left(4x + 3\\right) - 4\\left(4x + 3\\right) = 0",
                                           "\\left(4x + 3\\right)",
                                           "\\left(4x + 3\\right)\\left(3x - 4\\right) = 0",
                                           "4x + 3 = 0",
                                           "3x - 4 = 0"};
    EXPECT_EQ(latex, want);
    // The equation has a > 0 and no common factor to divide by, so the square follows directly
    // after the equation, at index 1.
    EXPECT_EQ(factoring_of("9", "-6", "1").steps[1].math[0].latex,
              "9x^{2} - 6x + 1 = \\left(3x\\right)^{2} - 2 \\cdot 3x \\cdot 1 + 1^{2} = "
              "\\left(3x - 1\\right)^{2}");
}

// The variable as the user named it, in both notations.
TEST(FactoringVariable, NamedAsTyped) {
    // An underscore and a digit in the name are the hard case, because the root's own subscript
    // has to follow them.
    const Factoring f = factoring_of("1", "-5", "6", "t_1");
    EXPECT_EQ(f.steps[0].math[0].text, "t_1² − 5t_1 + 6 = 0");
    EXPECT_EQ(f.steps[1].math[0].text, "t_1₁ + t_1₂ = 5");
    // The name goes into \text with its underscore escaped. Left bare, t_1_1 would be a double
    // subscript, which TeX rejects.
    EXPECT_EQ(f.steps[1].math[1].latex, "\\text{t\\_1}_1 \\cdot \\text{t\\_1}_2 = 6");
}

// Coefficients of a hundred digits whose roots are rational keep every step exact.
TEST(FactoringLong, HundredDigits) {
    mpz_class p, r;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, 50);
    // Moving p off the round power of ten puts a nonzero digit in its last place. A double keeps
    // about 17 digits, so a step that went through one would lose the 7.
    p += 7;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, 49);
    // Neither p nor r is divisible by 2 or 3, so c = −pr shares no factor with a = 6. The equation
    // can't be divided down to a monic one, and the road stays grouping.
    r -= 3;
    // (3x − p)(2x + r): a = 6, b = 3r − 2p, c = −pr.
    const ExactRoots roots = exact_roots(6, mpq_class(3 * r - 2 * p), mpq_class(-p * r));
    // Called directly rather than through factoring_of, since the coefficients are already
    // numbers.
    const Factoring f = factoring_steps(roots, "x");
    EXPECT_EQ(f.road, FactoringRoad::grouping);
    // D = (3r − 2p)² + 24pr = (3r + 2p)², so x₁ = (2p − 3r + 3r + 2p)/12 = p/3. Its factor 3x − p
    // therefore comes first in the last step, and x₂ = −r/2 gives the second.
    EXPECT_EQ(f.steps.back().math[0].text, "3x − " + p.get_str() + " = 0");
    EXPECT_EQ(f.steps.back().math[1].text, "2x + " + r.get_str() + " = 0");
}

} // namespace
