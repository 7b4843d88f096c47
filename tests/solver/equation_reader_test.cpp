// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of written equations: the coefficients each written form gives, in the decimal
// kind's texts and in fractions, the relation of an inequality read alike, and the one
// failure, with its place, for what it cannot read.
#include "equation_reader.h"
#include "errors.h"
#include "solver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using nelmora::InputFailure;
using nelmora::InputProblem;
using nelmora::read_equation;
using nelmora::Relation;
using nelmora::WrittenEquation;

// The coefficients as texts, just as the reader hands them over, and not the nelmora::Coefficients
// template used further down, which holds numbers of a kind. Keeping them as texts lets a row tell
// 1.0 from 1, or 1E+9 from 1000000000, which compare equal as numbers.
struct Coefficients {
    std::string a, b, c;
    // Part of the expected result: "1", "0", "-1" read as decimals and the same three texts read
    // as fractions are different answers.
    bool fractions;
    // Compares the three texts character by character and then the flag, so a coefficient equal in
    // value but spelled otherwise fails the test.
    bool operator==(const Coefficients&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of its type. The suffix tells apart two results whose texts are the same and whose
// flags differ.
void PrintTo(const Coefficients& k, std::ostream* os) {
    *os << k.a << " | " << k.b << " | " << k.c << (k.fractions ? " (fractions)" : "");
}

// One row of the equation table. The same written text is read twice, plainly and with fractions
// asked for, and each reading has its own expected column.
struct Form {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // ASCII letters, digits and underscores, or GoogleTest refuses the suite.
    const char* name;
    std::string written;
    // The name as the reader must report it, subscripts and combining marks included; it is
    // compared after the plain reading.
    std::string variable;
    Coefficients decimal;   // as read plainly; a division makes it fractions
    Coefficients fractions; // as read with -f
};

// Prints the name alone, because a row can hold texts of a million digits, and GoogleTest shows
// the parameter of a failing test.
void PrintTo(const Form& f, std::ostream* os) {
    *os << f.name;
}

// Expected texts of a reading that stays decimal: exponents and trailing zeros are as the decimal
// kind writes them, such as "2.50" or "1E+9".
Coefficients plain(std::string a, std::string b, std::string c) {
    return {std::move(a), std::move(b), std::move(c), false};
}

// Expected texts of a reading in fractions: lowest terms, with no denominator when it is 1, so
// 2.50 is "5/2" and 1.0 is "1".
Coefficients fractions(std::string a, std::string b, std::string c) {
    return {std::move(a), std::move(b), std::move(c), true};
}

// Builds the table anew at each call. A row whose text has a division carries fractions in both
// columns, since the division alone switches the kind; the other rows differ between the columns
// in the flag, and in the texts where a decimal has a point or an exponent.
std::vector<Form> forms() {
    const Coefficients one_m3_one = plain("1", "-3", "1");
    const Coefficients one_m3_one_f = fractions("1", "-3", "1");
    // The sides are collected as left less right: "2(x − 3)² = 8" gives 2x² − 12x + 18 − 8, so 2,
    // -12, 10, and "0 = -x^2 + 3x - 1" gives 1, -3, 1. Decimal exponents follow the arithmetic:
    // −1.5 times 2 is -3.0, and 1.5 − 1.50 is 0.00. A quotient before the variable multiplies it,
    // so 6/4x is 3/2 of x and not 6 over 4x.
    return {
        // One equation in every notation of products and powers.
        {"caret", "x^2 - 3x + 1 = 0", "x", one_m3_one, one_m3_one_f},
        {"superscript_and_minus_sign", "x² − 3x + 1 = 0", "x", one_m3_one, one_m3_one_f},
        {"double_star_and_star", "x**2 - 3*x + 1 = 0", "x", one_m3_one, one_m3_one_f},
        {"middle_dots", "x·x − 3·x + 1 = 0", "x", one_m3_one, one_m3_one_f},
        {"dot_operator_and_times", "x⋅x – 3×x + 1 = 0", "x", one_m3_one, one_m3_one_f},
        {"star_between_variables", "x*x - 3 x + 1 = 0", "x", one_m3_one, one_m3_one_f},
        {"terms_shuffled", "1 - 3x + x^2 = 0", "x", one_m3_one, one_m3_one_f},
        {"terms_on_both_sides", "x^2 + 1 = 3x", "x", one_m3_one, one_m3_one_f},
        {"everything_on_the_right", "0 = -x^2 + 3x - 1", "x", plain("1", "-3", "1"), one_m3_one_f},
        {"blanks_of_unicode", "x^2\u00a0-\u20093x\u3000+ 1 =\t0\r", "x", one_m3_one, one_m3_one_f},
        {"signs_in_a_row", "x^2 + -3x - -1 = 0", "x", one_m3_one, one_m3_one_f},
        {"sign_after_times", "x^2 * -2 = 3", "x", plain("-2", "0", "-3"),
         fractions("-2", "0", "-3")},
        {"powers_zero_and_one", "x^0·x^2 + x^1 = 0", "x", plain("1", "1", "0"),
         fractions("1", "1", "0")},
        {"square_of_a_number", "2²x^2 = 3^2", "x", plain("4", "0", "-9"),
         fractions("4", "0", "-9")},
        // Factored forms.
        {"number_times_square", "2(x − 3)² = 8", "x", plain("2", "-12", "10"),
         fractions("2", "-12", "10")},
        {"two_brackets", "(x − 1)(x + 2) = 0", "x", plain("1", "1", "-2"),
         fractions("1", "1", "-2")},
        {"variable_times_bracket", "x(x + 4) = 5", "x", plain("1", "4", "-5"),
         fractions("1", "4", "-5")},
        {"minus_before_brackets", "-(x+1)(x-2)=0", "x", plain("-1", "1", "2"),
         fractions("-1", "1", "2")},
        {"brackets_with_times", "2·(x + 1)·(x − 1) = 0", "x", plain("2", "0", "-2"),
         fractions("2", "0", "-2")},
        {"square_of_a_bracket", "(2x + 1)^2 = 0", "x", plain("4", "4", "1"),
         fractions("4", "4", "1")},
        {"constant_bracket", "(2+3)x^2 = 1", "x", plain("5", "0", "-1"), fractions("5", "0", "-1")},
        {"nested_brackets", "((x + 1))(x) = 0", "x", plain("1", "1", "0"),
         fractions("1", "1", "0")},
        {"brackets_on_both_sides", "x² + 2x + 1 = (x + 1)(x - 1) + x²", "x", plain("-1", "2", "2"),
         fractions("-1", "2", "2")},
        // Decimals keep the exponents they were written with, as the decimal kind does.
        {"leading_one_point_zero", "1.0x^2 - 3x + 2 = 0", "x", plain("1.0", "-3", "2"),
         fractions("1", "-3", "2")},
        {"trailing_zeros_kept", "2.50x^2 - 1.0 = 0", "x", plain("2.50", "0", "-1.0"),
         fractions("5/2", "0", "-1")},
        {"decimals", "0.5x^2 + 1.25x = 0.75", "x", plain("0.5", "1.25", "-0.75"),
         fractions("1/2", "5/4", "-3/4")},
        {"sum_takes_the_smaller_exponent", "x^2 + 0.5x + 1.25x = 0", "x", plain("1", "1.75", "0"),
         fractions("1", "7/4", "0")},
        {"zero_with_an_exponent", "x^2 + 0.00x - 1 = 0", "x", plain("1", "0.00", "-1"),
         fractions("1", "0", "-1")},
        // A 0 lends its exponent only to a coefficient of nothing else: "= 0" keeps c as
        // typed, and a cancelling pair or "0.0x" keeps theirs.
        {"zero_side_lends_no_exponent", "x^2 - 1e9 = 0", "x", plain("1", "0", "-1E+9"),
         fractions("1", "0", "-1000000000")},
        {"zeros_beside_terms", "x^2 + 0x + 0.00 = 2.5E+3 + 0", "x", plain("1", "0", "-2.5E+3"),
         fractions("1", "0", "-2500")},
        {"cancelling_keeps_the_exponent", "x^2 + 1.5x - 1.50x = 0", "x", plain("1", "0.00", "0"),
         fractions("1", "0", "0")},
        {"product_of_decimals", "(x - 1.5)(x + 2) = 0", "x", plain("1", "0.5", "-3.0"),
         fractions("1", "1/2", "-3")},
        {"exponent_written", "1e9x^2 + x = 0", "x", plain("1E+9", "1", "0"),
         fractions("1000000000", "1", "0")},
        {"digits_written", "1000000000x^2 + x = 0", "x", plain("1000000000", "1", "0"),
         fractions("1000000000", "1", "0")},
        {"negative_exponent", "2e-3x^2 = 1", "x", plain("0.002", "0", "-1"),
         fractions("1/500", "0", "-1")},
        {"small_decimal_in_exponent_form", "0.0000001x^2 - 1 = 0", "x", plain("1E-7", "0", "-1"),
         fractions("1/10000000", "0", "-1")},
        {"point_first", ".5x^2 = 2.", "x", plain("0.5", "0", "-2"), fractions("1/2", "0", "-2")},
        {"beyond_the_double_range", "x^2 − 1e-400 = 0", "x", plain("1", "0", "-1E-400"),
         fractions("1", "0", "-1/1" + std::string(400, '0'))},
        {"exponent_at_the_limit", "1e999999x^2 + 1e-999999 = 0", "x",
         plain("1E+999999", "0", "1E-999999"),
         fractions("1" + std::string(999999, '0'), "0", "1/1" + std::string(999999, '0'))},
        {"long_digits", std::string(60, '7') + "x^2 = 1", "x",
         plain(std::string(60, '7'), "0", "-1"), fractions(std::string(60, '7'), "0", "-1")},
        // A division makes fractions, read left to right.
        {"fraction_before_the_variable", "1/3x^2 + x = 0", "x", fractions("1/3", "1", "0"),
         fractions("1/3", "1", "0")},
        {"division_after_the_power", "x^2/2 - 3 = 0", "x", fractions("1/2", "0", "-3"),
         fractions("1/2", "0", "-3")},
        {"divisions_in_a_row", "x^2/2/4 = 1", "x", fractions("1/8", "0", "-1"),
         fractions("1/8", "0", "-1")},
        {"division_sign", "x² ÷ 4 = 1", "x", fractions("1/4", "0", "-1"),
         fractions("1/4", "0", "-1")},
        {"division_by_a_bracket", "x^2/(1 + 1) = 2", "x", fractions("1/2", "0", "-2"),
         fractions("1/2", "0", "-2")},
        {"fraction_and_decimal", "1/2x^2 + 0.25 = 0", "x", fractions("1/2", "0", "1/4"),
         fractions("1/2", "0", "1/4")},
        {"whole_after_division", "x^2 - 6/4x = 0", "x", fractions("1", "-3/2", "0"),
         fractions("1", "-3/2", "0")},
        {"halves_on_both_sides", "x^2 = x^2/2 + 1", "x", fractions("1/2", "0", "-1"),
         fractions("1/2", "0", "-1")},
        // Names.
        {"name_with_digit", "3x2^2 - x2 = 0", "x2", plain("3", "-1", "0"),
         fractions("3", "-1", "0")},
        {"name_with_subscript", "t₁² - 1 = 0", "t₁", plain("1", "0", "-1"),
         fractions("1", "0", "-1")},
        {"cyrillic_name", "швидкість^2 = 4", "швидкість", plain("1", "0", "-4"),
         fractions("1", "0", "-4")},
        {"greek_name", "2α² + α = 0", "α", plain("2", "1", "0"), fractions("2", "1", "0")},
        {"name_with_combining_mark", "и\u0306^2 = 1", "и\u0306", plain("1", "0", "-1"),
         fractions("1", "0", "-1")},
        {"name_e_after_a_number", "2ex^2 = 1", "ex", plain("2", "0", "-1"),
         fractions("2", "0", "-1")},
        {"name_e_alone", "e^2 - 2e = 0", "e", plain("1", "-2", "0"), fractions("1", "-2", "0")},
        {"name_with_underscore", "x_1^2 = 1", "x_1", plain("1", "0", "-1"),
         fractions("1", "0", "-1")},
    };
}

// Empty, as the tests need nothing but the row; the class gives the TEST_P bodies and the
// instantiation below a common name to meet on.
class WrittenForm : public testing::TestWithParam<Form> {};

// Reduces a reading to what a row can be compared with. It returns a value, so it cannot use the
// ASSERT macros, which return nothing from the function they stand in.
Coefficients coefficients_of(const std::variant<WrittenEquation, InputFailure>& read) {
    // A failure is looked for first, because std::get on the other alternative would throw and the
    // reader's own message would be lost.
    if (const auto* failure = std::get_if<InputFailure>(&read)) {
        ADD_FAILURE() << "failed: " << nelmora::english_text(*failure);
        // Three empty texts with the flag false match no row, so the caller's comparison fails as
        // well, and the test goes on to its next check instead of ending here.
        return {};
    }
    const auto& eq = std::get<WrittenEquation>(read);
    return {eq.a, eq.b, eq.c, eq.fractions};
}

TEST_P(WrittenForm, GivesItsCoefficients) {
    const Form& f = GetParam();
    // Read without asking for fractions, and kept, because the variable and the relation are
    // checked on the same result. Here "x^2/2 - 3 = 0" must still come back as fractions 1/2, 0,
    // -3.
    const auto read = read_equation(f.written);
    EXPECT_EQ(coefficients_of(read), f.decimal);
    // No else branch is needed: a failed reading has already been reported by coefficients_of.
    if (const auto* eq = std::get_if<WrittenEquation>(&read)) {
        EXPECT_EQ(eq->variable, f.variable);
        // An equation must come back marked as one, since the same reader also takes inequalities
        // and returns them in the same type.
        EXPECT_EQ(eq->relation, Relation::equals);
    }
    // The second argument asks for fractions whatever the text holds, so "0.5x^2 + 1.25x = 0.75"
    // now gives 1/2, 5/4 and -3/4 with the flag set.
    EXPECT_EQ(coefficients_of(read_equation(f.written, true)), f.fractions);
}

// The texts are for the kinds to read: each kind reads them into a quadratic.
TEST_P(WrittenForm, TextsReadInTheirKind) {
    // Both readings are taken, so a row without a division has its texts tried in the decimal kind
    // and in fractions, and a row with one has them tried in fractions twice.
    for (const bool asked : {false, true}) {
        const auto read = read_equation(GetParam().written, asked);
        // Must be an ASSERT: it leaves the test before the std::get below could throw on a
        // failure.
        ASSERT_TRUE(std::holds_alternative<WrittenEquation>(read));
        const auto& eq = std::get<WrittenEquation>(read);
        // The kind is chosen by the flag that came back, not by what was asked: "1/3x^2 + x = 0"
        // read plainly has the text "1/3", which belongs to the fraction kind.
        if (eq.fractions) {
            // The reading also has a result for texts it refuses; holding Coefficients of this
            // kind is what shows that all three were accepted, and a among them as a quadratic's.
            EXPECT_TRUE(std::holds_alternative<nelmora::Coefficients<nelmora::Frc>>(
                nelmora::read_coefficients(eq.a, eq.b, eq.c, nelmora::kind::Frc)));
        } else {
            EXPECT_TRUE(std::holds_alternative<nelmora::Coefficients<nelmora::Dec>>(
                nelmora::read_coefficients(eq.a, eq.b, eq.c, nelmora::kind::Dec)));
        }
    }
}

// Each row makes one test of each TEST_P above, named after the row, as in
// Forms/WrittenForm.GivesItsCoefficients/caret, so a single form can be run by a filter.
INSTANTIATE_TEST_SUITE_P(Forms, WrittenForm, testing::ValuesIn(forms()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Inequalities: the sides collected as an equation's, left less right, and the relation as
// written between that and 0.

struct Inequality {
    const char* name;
    std::string written;
    // The relation that holds between the collected coefficients and 0, which need not be the sign
    // in the text: "4 > x^2" is expected as 1, 0, -4 with less, that is x² − 4 < 0.
    Relation relation;
    // Compared with the plain reading alone; the row with a division therefore holds fractions
    // here.
    Coefficients decimal;
};

void PrintTo(const Inequality& i, std::ostream* os) {
    *os << i.name;
}

// The rows cover both spellings of the signs, ASCII and Unicode, and the sides on which x² can
// stand.
std::vector<Inequality> inequalities() {
    // A traced row: "2x^2 + 5 < 3x - 1" becomes 2x² − 3x + 6 < 0. A negative a is kept and not
    // divided away, as that would turn the relation: "-x^2 > -4" stays -1, 0, 4 with greater. In
    // "x^2 <-4" the minus belongs to the number, so c is 0 − (−4) = 4.
    return {
        {"less", "x^2 < 4", Relation::less, plain("1", "0", "-4")},
        {"greater", "x^2 - 3x + 1 > 0", Relation::greater, plain("1", "-3", "1")},
        {"less_equal_ascii", "x^2 <= 4", Relation::less_equal, plain("1", "0", "-4")},
        {"greater_equal_ascii", "x^2>=4", Relation::greater_equal, plain("1", "0", "-4")},
        {"less_equal_sign", "x² ≤ 4", Relation::less_equal, plain("1", "0", "-4")},
        {"greater_equal_sign", "2x² − 3x ≥ 5", Relation::greater_equal, plain("2", "-3", "-5")},
        {"factored", "(x − 1)(x + 2) > 0", Relation::greater, plain("1", "1", "-2")},
        // Written the other way round the relation stays as written: 4 − x² > 0, which holds
        // where x² − 4 < 0 does.
        // x² on the right alone is collected there, and the relation turns with the sides.
        {"square_on_the_right", "4 > x^2", Relation::less, plain("1", "0", "-4")},
        {"zero_on_the_left", "0 <= x^2 - 1", Relation::greater_equal, plain("1", "0", "-1")},
        {"negative_square_on_the_left", "-x^2 > -4", Relation::greater, plain("-1", "0", "4")},
        {"terms_on_both_sides", "2x^2 + 5 < 3x - 1", Relation::less, plain("2", "-3", "6")},
        {"negative_right_side", "x^2 <-4", Relation::less, plain("1", "0", "4")},
        {"decimals", "0.5x^2 + 1.25x >= 0.75", Relation::greater_equal,
         plain("0.5", "1.25", "-0.75")},
        {"fraction", "x^2/3 > 1", Relation::greater, fractions("1/3", "0", "-1")},
        {"name", "швидкість² ≤ 4", Relation::less_equal, plain("1", "0", "-4")},
    };
}

class WrittenInequality : public testing::TestWithParam<Inequality> {};

TEST_P(WrittenInequality, GivesItsCoefficientsAndRelation) {
    const Inequality& i = GetParam();
    // The relation has to be the same in both readings, as the choice of number kind has no
    // bearing on it.
    for (const bool asked : {false, true}) {
        const auto read = read_equation(i.written, asked);
        // The streamed message is evaluated only when the assertion fails, and then the variant
        // does hold an InputFailure, so this std::get cannot throw.
        ASSERT_TRUE(std::holds_alternative<WrittenEquation>(read))
            << nelmora::english_text(std::get<InputFailure>(read));
        const auto& eq = std::get<WrittenEquation>(read);
        EXPECT_EQ(eq.relation, i.relation);
        // The table has no column of fraction texts, so the coefficients are checked for the plain
        // reading alone.
        if (!asked) {
            EXPECT_EQ(coefficients_of(read), i.decimal);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Inequalities, WrittenInequality, testing::ValuesIn(inequalities()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------

struct Unreadable {
    const char* name;
    std::string written;
    // The kind of failure, which code can branch on without taking the English line apart.
    InputProblem problem;
    // The piece the message names, and not always the bytes at the place: for "x^2 + y = 0" it is
    // the first name, x, while the place is that of y. A control byte is shown escaped, so
    // "\x1b[2J", four bytes in the text, is quoted in seven characters.
    std::string quoted;
    // Half open, and counted in bytes of UTF-8, not characters: "x³" is 0 to 3, as ³ takes two
    // bytes, and the ≤ in "x^2 ≥ 1 ≤ 4" is 10 to 13. An empty range is a point, as for "x^2 = ",
    // whose missing side is at 6, or stands at 0 when the fault lies in the whole equation.
    std::size_t begin, end; // the place, in bytes
    std::string english;    // english_text's line
};

void PrintTo(const Unreadable& u, std::ostream* os) {
    *os << u.name;
}

// "x^2 + 1e999999 + 1e-999999 + 1e999998 + … = 0": every sum of neighbours scaled across
// two million digits.
std::string spent_in_sums() {
    // The x² is there so that the equation would be a proper quadratic but for the cost of its
    // sums.
    std::string line = "x^2";
    // Ten rounds, k from 999999 down to 999990, give twenty terms. Each exponent is within the
    // limit of 999999 by itself, so the expected failure is term_out_of_range and not
    // exponent_out_of_range. Writing 1e999999 + 1e-999999 out exactly takes 1999999 digits.
    for (int k = 999999; k > 999989; --k)
        line += " + 1e" + std::to_string(k) + " + 1e-" + std::to_string(k);
    return line + " = 0";
}

// The rows are grouped by what stops the reading: powers, names, missing or repeated signs, stray
// pieces, brackets, numbers, size, and at the end equations and inequalities whose x² goes away.
std::vector<Unreadable> unreadable() {
    using P = InputProblem;
    // Seventeen brackets, one more than may be nested. The seventeenth opens at byte 16, which is
    // why the row expects the place 16 to 17; without the depth limit this would read as x^2 = 1.
    const std::string deep = std::string(17, '(') + "x" + std::string(17, ')') + "^2 = 1";
    // The power is judged term by term, before anything is collected, so "x^3 - x^3 + x^2 = 0"
    // fails though its cubes cancel. That x² is gone can be told only after collecting: "t^2 + 2t
    // = t^2 - 5" leaves 2t + 5 = 0, whose answer −5/2 goes into the message. With two signs the
    // place is the second one's, and its problem depends on whether one of the two is '='.
    return {
        {"power_three", "x³ = 1", P::power_too_high, "x³", 0, 3,
         "cannot read 'x³': the highest power is 2"},
        {"power_five", "2x^5 + x = 0", P::power_too_high, "x^5", 1, 4,
         "cannot read 'x^5': the highest power is 2"},
        {"product_of_three", "x·x·x = 1", P::power_too_high, "x·x·x", 0, 7,
         "cannot read 'x·x·x': the highest power is 2"},
        {"three_brackets", "x(x + 1)(x + 2) = 0", P::power_too_high, "x(x + 1)(x + 2)", 0, 15,
         "cannot read 'x(x + 1)(x + 2)': the highest power is 2"},
        {"cube_of_a_bracket", "(x + 1)^3 = 0", P::power_too_high, "(x + 1)^3", 0, 9,
         "cannot read '(x + 1)^3': the highest power is 2"},
        {"cancelling_cubes", "x^3 - x^3 + x^2 = 0", P::power_too_high, "x^3", 0, 3,
         "cannot read 'x^3': the highest power is 2"},
        {"cube_of_a_number", "2^3x^2 = 1", P::power_too_high, "2^3", 0, 3,
         "cannot read '2^3': the highest power is 2"},
        {"two_variables", "x^2 + y = 0", P::two_variables, "x", 6, 7, "two variables: x and y"},
        // A name and the same name with a 2 is most likely the square written without '^'.
        {"square_without_its_caret", "x2 - 5x + 6 = 0", P::two_variables, "x2", 6, 7,
         "two variables: x2 and x (the square of x is written x^2)"},
        {"square_without_its_caret_after", "5x + x2 = 0", P::two_variables, "x", 5, 7,
         "two variables: x and x2 (the square of x is written x^2)"},
        {"specials_are_names", "x^2 + inf = 0", P::two_variables, "x", 6, 9,
         "two variables: x and inf"},
        {"name_and_longer_name", "x^2 = xy", P::two_variables, "x", 6, 8,
         "two variables: x and xy"},
        {"no_equals_after_a_side", "x^2 - 3x + 1 2", P::unreadable, "1 2", 11, 14,
         "cannot read '1 2'"},
        {"nothing_at_all", "", P::nothing_before_equals, "", 0, 0, "nothing before '='"},
        {"nothing_before", " = 5", P::nothing_before_equals, "=", 1, 2, "nothing before '='"},
        {"nothing_after", "x^2 = ", P::nothing_after_equals, "", 6, 6, "nothing after '='"},
        {"two_equals", "x^2 = 1 = 2", P::several_equals, "=", 8, 9, "more than one '='"},
        {"stray_character", "x^2 + 3$ = 0", P::unreadable, "3$", 6, 8, "cannot read '3$'"},
        {"number_after_number", "x^2 + 2 3 = 0", P::unreadable, "2 3", 6, 9, "cannot read '2 3'"},
        {"thousands_with_a_space", "x^2 - 1 000 = 0", P::unreadable, "1 000", 6, 11,
         "cannot read '1 000'"},
        {"number_after_the_variable", "x 2 = 0", P::unreadable, "x 2", 0, 3, "cannot read 'x 2'"},
        {"second_point", "x^2 = 2.5.3", P::unreadable, "2.5.3", 6, 11, "cannot read '2.5.3'"},
        {"power_twice", "x^2^2 = 1", P::unreadable, "x^2^2", 0, 5, "cannot read 'x^2^2'"},
        {"negative_power", "x^-1 = 3", P::unreadable, "x^-1", 0, 4, "cannot read 'x^-1'"},
        {"power_without_digits", "x^ = 3", P::unreadable, "x^", 0, 2, "cannot read 'x^'"},
        {"sign_without_term", "x^2 + = 0", P::unreadable, "+ =", 4, 7, "cannot read '+ ='"},
        {"sign_at_the_end", "x^2 = 1 +", P::unreadable, "+", 8, 9, "cannot read '+'"},
        {"closing_bracket_alone", "x^2 + 1) = 0", P::unreadable, ")", 7, 8, "cannot read ')'"},
        {"empty_brackets", "()x^2 = 1", P::unreadable, "()", 0, 2, "cannot read '()'"},
        {"division_by_the_variable", "x^2 + x/(x+1) = 0", P::unreadable, "/(x+1)", 7, 13,
         "cannot read '/(x+1)'"},
        {"too_deep", deep, P::brackets_too_deep, "(", 16, 17, "brackets nested more than 16 deep"},
        {"broken_utf8", "x^2 + \xff = 0", P::unreadable, "\xff", 6, 7, "cannot read '\xff'"},
        {"zero_width_space", "x^2 + x\u200b = 0", P::unreadable, "x\u200b", 6, 10,
         "cannot read 'x\u200b'"},
        {"control_byte_shown", "x^2 = \x1b[2J", P::unreadable, "\\x1b[2J", 6, 10,
         "cannot read '\\x1b[2J'"},
        {"unclosed_bracket", "(x + 1 = 0", P::unclosed_bracket, "(x + 1", 0, 6,
         "unclosed bracket: '(x + 1'"},
        {"unclosed_at_the_end", "x^2 = 2(x", P::unclosed_bracket, "(x", 7, 9,
         "unclosed bracket: '(x'"},
        {"decimal_comma", "x^2 + 1,5x = 0", P::not_a_number, "1,5", 6, 9,
         "not a number: 1,5 (use a point: 1.5)"},
        {"two_commas", "x^2 + 1,5,5 = 0", P::not_a_number, "1,5,5", 6, 11, "not a number: 1,5,5"},
        {"division_by_zero", "x^2/0 = 1", P::zero_denominator, "0", 4, 5, "division by zero"},
        {"division_by_a_zero_bracket", "x^2/(1 - 1) = 1", P::zero_denominator, "(1 - 1)", 4, 11,
         "division by zero"},
        {"exponent_out_of_range", "x^2 + 1e1000000 = 0", P::exponent_out_of_range, "1e1000000", 6,
         15, "not a number: 1e1000000 (exponent out of range)"},
        {"term_out_of_range", "1e999999·1e999999·1e999999 x^2 = 1", P::term_out_of_range,
         "1e999999·1e999999·1e999999 x^2", 0, 32,
         "cannot read '1e999999·1e999999·1e999999 x^2': too large or too small"},
        {"term_out_of_range_below", "1e-999999·1e-999999·1e-999999 x^2 = 1", P::term_out_of_range,
         "1e-999999·1e-999999·1e-999999 x^2", 0, 35,
         "cannot read '1e-999999·1e-999999·1e-999999 x^2': too large or too small"},
        // Within range each, but exponents far apart ask for more arithmetic than the text's
        // length allows: the product that spends it, or the sums of the whole equation.
        {"exponents_apart_in_brackets", "(x + 1e999999/7)(x + 1e-999999/7) = 1",
         P::term_out_of_range, "(x + 1e999999/7)(x + 1e-999999/7)", 0, 33,
         "cannot read '(x + 1e999999/7)(x + 1e-999999/7)': too large or too small"},
        {"exponents_far_apart", spent_in_sums(), P::term_out_of_range,
         nelmora::detail::quote_for_message(spent_in_sums()), 0, spent_in_sums().size(),
         "cannot read '" + nelmora::detail::quote_for_message(spent_in_sums()) +
             "': too large or too small"},
        // Where x² cancels, what is left is said, and its answer.
        {"linear", "x = 5", P::not_quadratic, "", 0, 0,
         "a = 0: not a quadratic equation; x \u2212 5 = 0: x = 5"},
        {"no_variable", "1 = 1", P::not_quadratic, "", 0, 0,
         "a = 0: not a quadratic equation; 0 = 0: true for every x"},
        {"squares_cancel", "x^2 - x^2 + x = 0", P::not_quadratic, "", 0, 0,
         "a = 0: not a quadratic equation; x = 0: x = 0"},
        {"zero_square", "0x^2 + x = 0", P::not_quadratic, "", 0, 0,
         "a = 0: not a quadratic equation; x = 0: x = 0"},
        {"cancels_to_a_root", "x^2 + x + 1 = x^2", P::not_quadratic, "", 0, 0,
         "a = 0: not a quadratic equation; x + 1 = 0: x = \u22121"},
        {"cancels_to_a_fraction", "t^2 + 2t = t^2 - 5", P::not_quadratic, "", 0, 0,
         "a = 0: not a quadratic equation; 2t + 5 = 0: t = \u22125/2"},
        {"cancels_for_every_x", "2x^2 = 2x^2", P::not_quadratic, "", 0, 0,
         "a = 0: not a quadratic equation; 0 = 0: true for every x"},
        {"cancels_for_no_x", "x^2 + 1 = x^2", P::not_quadratic, "", 0, 0,
         "a = 0: not a quadratic equation; 1 = 0: no x satisfies it"},
        // An inequality's.
        {"two_relations", "1 < x^2 < 4", P::two_relations, "<", 8, 9, "two relations"},
        {"two_relations_of_two_bytes", "x^2 >= 1 <= 4", P::two_relations, "<=", 9, 11,
         "two relations"},
        {"two_relations_in_unicode", "x^2 ≥ 1 ≤ 4", P::two_relations, "≤", 10, 13, "two relations"},
        {"equals_after_a_relation", "x^2 < 4 = 0", P::relation_and_equals, "=", 8, 9,
         "a relation and '='"},
        {"relation_after_equals", "x^2 = 4 > 0", P::relation_and_equals, ">", 8, 9,
         "a relation and '='"},
        {"equals_then_less", "x^2 =< 4", P::relation_and_equals, "<", 5, 6, "a relation and '='"},
        {"not_equal_is_no_relation", "x^2 != 4", P::unreadable, "x^2 !", 0, 5,
         "cannot read 'x^2 !'"},
        {"nothing_before_relation", "<= 4", P::nothing_before_relation, "<=", 0, 2,
         "nothing before '<='"},
        {"nothing_after_relation", "x^2 ≥ ", P::nothing_after_relation, "≥", 4, 7,
         "nothing after '≥'"},
        {"linear_inequality", "2x < 4", P::a_cancels, "", 0, 0,
         "a cancels: not a quadratic inequality"},
        {"squares_cancel_in_an_inequality", "x^2 + x > x^2", P::a_cancels, "", 0, 0,
         "a cancels: not a quadratic inequality"},
    };
}

class WrittenFailure : public testing::TestWithParam<Unreadable> {};

TEST_P(WrittenFailure, NamesThePlace) {
    const Unreadable& u = GetParam();
    // Asking for fractions must change nothing in a failure: the problem, the quote, the place and
    // the line are the same in both readings.
    for (const bool asked : {false, true}) {
        const auto read = read_equation(u.written, asked);
        // A text that is read after all stops the test here, before std::get would throw.
        ASSERT_TRUE(std::holds_alternative<InputFailure>(read));
        const auto& failure = std::get<InputFailure>(read);
        // These checks are EXPECTs, so one run shows every part of the failure that differs and
        // not just the first.
        EXPECT_EQ(failure.problem, u.problem);
        EXPECT_EQ(failure.quoted, u.quoted);
        EXPECT_EQ(failure.place.begin, u.begin);
        EXPECT_EQ(failure.place.end, u.end);
        // english_text is given the failure alone, so this also checks that the failure carries
        // what the quote does not show, such as the second variable's name or the answer of the
        // equation left over.
        EXPECT_EQ(nelmora::english_text(failure), u.english);
    }
}

// The prefix makes this suite Failures/WrittenFailure for GoogleTest, which keeps it apart from
// the plain WrittenFailure test below, a test without the fixture.
INSTANTIATE_TEST_SUITE_P(Failures, WrittenFailure, testing::ValuesIn(unreadable()),
                         [](const auto& info) { return std::string(info.param.name); });

// A long piece is quoted short, as every failure quotes, and its place still spans it whole.
TEST(WrittenFailure, LongPieceQuotedShort) {
    // A valid number by itself, however long; the '$' put after it makes the whole run unreadable,
    // as in the row for "3$".
    const std::string digits(100000, '4');
    const auto read = read_equation("x^2 = " + digits + "$");
    ASSERT_TRUE(std::holds_alternative<InputFailure>(read));
    const auto& failure = std::get<InputFailure>(read);
    // The first 60 characters are kept and the full length is told: 100000 digits and the '$' make
    // 100001.
    EXPECT_EQ(failure.quoted, std::string(60, '4') + "... (100001 characters)");
    // The piece starts after the six bytes of "x^2 = ".
    EXPECT_EQ(failure.place.begin, 6u);
    // The end is counted from the text and not from the shortened quote: 6 + 100000 + 1 is 100007,
    // so whoever marks the place marks the whole piece.
    EXPECT_EQ(failure.place.end, 6u + digits.size() + 1);
}

} // namespace
