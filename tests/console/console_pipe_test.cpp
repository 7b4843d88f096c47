// SPDX-License-Identifier: GPL-3.0-or-later
// The console's whole dialogue through pipes, byte for byte, against the real program.
#include "console_child.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <concepts>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using console_test::ConsoleChild;
using console_test::describe;
using namespace std::string_literals;
using namespace std::chrono_literals;

const std::string blanks_12(12, ' '), blanks_10(10, ' ');
const std::string usage = "Ввід:\n" + blanks_12 + "a b c [змінна] [-f (для звичайних дробів)]\n" +
                          blanks_10 + "\n" + blanks_12 + "[] - опціонально\n" + blanks_10 + "\n";

// What the console prints for "1 -5 6" with the variable x, prompt included.
const std::string solved_1_m5_6 = ": \nD = 1\n√D = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\n";

// A row's text, made only when its test runs: every test process instantiates every row, and
// rows of megabytes made there cost each of the hundreds of processes a second, several under
// the sanitizers.
class Text {
public:
    Text(std::string text) : make_([text = std::move(text)] { return text; }) {}
    Text(const char* text) : Text(std::string(text)) {}
    template <std::invocable F> Text(F make) : make_(std::move(make)) {}
    std::string operator()() const { return make_(); }

private:
    std::function<std::string()> make_;
};

struct Dialogue {
    const char* name;
    Text input;
    Text expected; // everything after the usage text
};

void PrintTo(const Dialogue& d, std::ostream* os) {
    *os << d.name;
}

// Where two long outputs part, with a little context, instead of megabytes of both.
std::string first_difference(const std::string& actual, const std::string& expected) {
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    const std::size_t from = i < 40 ? 0 : i - 40;
    return "outputs part at byte " + std::to_string(i) + " (sizes " +
           std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
           ")\n actual: ..." + actual.substr(from, 120) + "\n expected: ..." +
           expected.substr(from, 120);
}

// A row run in a locale is named by both, "uk_UA_KOI8_U_decimal_comma".
const auto locale_row_name = [](const auto& info) {
    std::string locale = std::get<0>(info.param);
    for (char& ch : locale)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return locale + "_" + std::get<1>(info.param).name;
};

// Everything the console writes for `input` as a whole dialogue that ends with the input, which
// must end it with status 0.
std::string dialogue_output(const std::string& input, const ConsoleChild::Setup& setup = {}) {
    ConsoleChild child = ConsoleChild::piped(setup);
    child.send(input);
    child.close_input();
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
    return child.output();
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::vector<Dialogue> dialogues() {
    static const auto long_name = [] { return std::string(std::size_t(1) << 20, 'v'); };
    static const auto overlong = [] { return std::string(std::size_t(17) << 20, '1'); };
    const std::string y_name(40000, 'y');
    return {
        {"end_of_input_at_once", "", ": \n"},
        {"two_roots", "1 -5 6\n", solved_1_m5_6 + ": \n"},
        {"last_line_without_line_end", "1 -5 6", solved_1_m5_6 + ": \n"},
        {"runs_of_white_space_and_crlf", "\t 1 \v-5\f\f6 \r\n", solved_1_m5_6 + ": \n"},
        {"variable_name", "1 -5 6 t\n",
         ": \nD = 1\n√D = 1\nt1 = 3\nt2 = 2\n\n(t - 3)(t - 2)\n: \n"},
        {"cyrillic_variable_name", "1 -5 6 ж\n",
         ": \nD = 1\n√D = 1\nж1 = 3\nж2 = 2\n\n(ж - 3)(ж - 2)\n: \n"},
        {"decimals_by_default", "2 -1 0\n",
         ": \nD = 1\n√D = 1\nx1 = 0.5\nx2 = 0\n\n2(x - 0.5)x\n: \n"},
        {"switch_alone", "2 -1 0 -f\n", ": \nD = 1\n√D = 1\nx1 = 1/2\nx2 = 0\n\n2(x - 1/2)x\n: \n"},
        {"variable_then_switch", "2 -1 0 t -f\n",
         ": \nD = 1\n√D = 1\nt1 = 1/2\nt2 = 0\n\n2(t - 1/2)t\n: \n"},
        {"switch_twice_names_the_variable", "2 -1 0 -f -f\n",
         ": \nD = 1\n√D = 1\n-f1 = 1/2\n-f2 = 0\n\n2(-f - 1/2)-f\n: \n"},
        {"switch_then_name_keeps_x", "2 -1 0 -f t\n",
         ": \nD = 1\n√D = 1\nx1 = 1/2\nx2 = 0\n\n2(x - 1/2)x\n: \n"},
        {"switch_in_third_place_is_ignored", "2 -1 0 t x -f\n",
         ": \nD = 1\n√D = 1\nt1 = 0.5\nt2 = 0\n\n2(t - 0.5)t\n: \n"},
        {"slash_in_a_picks_fractions", "1/2 1 0\n",
         ": \nD = 1\n√D = 1\nx1 = 0\nx2 = -2\n\n1/2x(x + 2)\n: \n"},
        {"slash_in_c_picks_fractions_with_a_name", "2 -1 0/5 t\n",
         ": \nD = 1\n√D = 1\nt1 = 1/2\nt2 = 0\n\n2(t - 1/2)t\n: \n"},
        {"square_of_a_fraction_gives_exact_roots", "1/3 1/2 1/6\n",
         ": \nD = 1/36\n√D = 1/6\nx1 = -1/2\nx2 = -1\n\n1/3(x + 1/2)(x + 1)\n: \n"},
        // −b ± √D cancels: the small root comes from the other one, in both kinds.
        {"cancelling_root_in_decimals", "1 100000000 1\n",
         ": \nD = 9999999999999996\n√D = 99999999.99999999\nx1 = "
         "-1.000000000000000050000000000E-8\nx2 = -99999999.999999995\n\n(x + "
         "1.000000000000000050000000000E-8)(x + 99999999.999999995)\n: \n"},
        {"cancelling_root_that_was_zero", "66 7E+2 -4e-22\n",
         ": \nD = 490000.0000000000000000001056\n√D = 700\nx1 = "
         "5.714285714285714285714285712E-25\nx2 = -10.60606060606060606060606061\n\n66(x - "
         "5.714285714285714285714285712E-25)(x + 10.60606060606060606060606061)\n: \n"},
        {"cancelling_root_in_fractions", "1 -1000000000 1 -f\n",
         ": \nD = 999999999999999996\n√D = 1000000000\nx1 = 1000000000\nx2 = 1/1000000000\n\n(x - "
         "1000000000)(x - 1/1000000000)\n: \n"},
        // x(82x + 767.2) = 0: the root that −b + √D would cancel is 0, not the double's noise.
        {"zero_c_gives_the_root_zero", "82 767.2 0\n",
         ": \nD = 588595.84\n√D = 767.1999999999999\nx1 = 0\nx2 = -9.356097560975609146341463415\n"
         "\n82x(x + 9.356097560975609146341463415)\n: \n"},
        // (96341551018682x − 492)²: b² and 4ac agree in 28 digits, so D is computed exactly and
        // rounded once, and both kinds find the one root.
        {"square_with_long_terms_in_decimals",
         "9281694452685306711913017124 -94800086202383088 242064\n",
         ": \nD = 0\n√D = 0\nx = 5.106830799356699032242258054E-12\n\n"
         "9281694452685306711913017124(x - 5.106830799356699032242258054E-12)^2\n: \n"},
        {"square_with_long_terms_in_fractions",
         "9281694452685306711913017124 -94800086202383088 242064 -f\n",
         ": \nD = 0\n√D = 0\nx = 246/48170775509341\n\n"
         "9281694452685306711913017124(x - 246/48170775509341)^2\n: \n"},
        // D beyond the double range: √D scaled through the double keeps its digits, and both
        // roots are finite.
        {"discriminant_beyond_doubles", "1 1e400 1\n",
         ": \nD = 1.000000000000000000000000000E+800\n√D = 1E+400\nx1 = -1E-400\nx2 = "
         "-1E+400\n\n(x + 1E-400)(x + 1E+400)\n: \n"},
        {"discriminant_below_doubles", "1 0 -3e-400\n",
         ": \nD = 1.2E-399\n√D = 3.4641016151377546E-200\nx1 = 1.7320508075688773E-200\nx2 = "
         "-1.7320508075688773E-200\n\n(x - 1.7320508075688773E-200)(x + "
         "1.7320508075688773E-200)\n: \n"},
        {"discriminant_below_doubles_in_fractions", "1 0 -3e-400 -f\n",
         ": \nD = 3/25" + std::string(398, '0') + "\n√D = 17320508075688773/5" +
             std::string(215, '0') + "\nx1 = 17320508075688773/1" + std::string(216, '0') +
             "\nx2 = -17320508075688773/1" + std::string(216, '0') +
             "\n\n(x - 17320508075688773/1" + std::string(216, '0') + ")(x + 17320508075688773/1" +
             std::string(216, '0') + ")\n: \n"},
        // Cancellation just under the old threshold: the small root keeps a double's digits.
        {"moderate_cancellation", "2 -265.176 0.00027203105981779455\n",
         ": \nD = 70318.30879975152145764360\n√D = 265.1759958965961\nx1 = "
         "132.587998974149025\nx2 = 0.000001025850989239354334599708514\n\n2(x - "
         "132.587998974149025)(x - 0.000001025850989239354334599708514)\n: \n"},
        {"one_root_keeps_decimal_zeros_in_d", "0.5 1 0.5\n",
         ": \nD = 0.00\n√D = 0\nx = -1\n\n0.5(x + 1)^2\n: \n"},
        {"one_root_named", "1 2 1 t\n", ": \nD = 0\n√D = 0\nt = -1\n\n(t + 1)^2\n: \n"},
        {"no_roots", "1 0 1\n", ": \nD = -4\n√D = None\nНемає коренів\n: \n"},
        {"leading_coefficient_as_typed", "1.0 -3 2\n",
         ": \nD = 1.0\n√D = 1\nx1 = 2\nx2 = 1\n\n1.0(x - 2)(x - 1)\n: \n"},
        {"too_few_values_then_on", "1 2\n1 -5 6\n",
         ": замало значень: потрібно a b c\n" + solved_1_m5_6 + ": \n"},
        {"blank_line", " \t\n", ": замало значень: потрібно a b c\n: \n"},
        {"zero_a_in_decimals", "0 1 1\n", ": a = 0: це не квадратне рівняння\n: \n"},
        {"zero_a_in_fractions", "0 1 1 -f\n", ": a = 0: це не квадратне рівняння\n: \n"},
        {"not_a_number", "1..2 1 1\n1 -5 6\n", ": не число: 1..2\n" + solved_1_m5_6 + ": \n"},
        {"fresh_defaults_every_line", "2 -1 0 t -f\n2 -1 0\n",
         ": \nD = 1\n√D = 1\nt1 = 1/2\nt2 = 0\n\n2(t - 1/2)t\n"
         ": \nD = 1\n√D = 1\nx1 = 0.5\nx2 = 0\n\n2(x - 0.5)x\n: \n"},
        {"nul_byte_in_variable", "1 -5 6 a\0b\n"s,
         ": \nD = 1\n√D = 1\na\0b1 = 3\na\0b2 = 2\n\n(a\0b - 3)(a\0b - 2)\n: \n"s},
        {"invalid_utf8_variable", "1 -5 6 \xff\n",
         ": \nD = 1\n√D = 1\n\xff"
         "1 = 3\n\xff"
         "2 = 2\n\n(\xff - 3)(\xff - 2)\n: \n"},
        {"many_lines", [] { return repeated("1 -5 6\n", 20000); },
         [] { return repeated(solved_1_m5_6, 20000) + ": \n"; }},
        {"megabyte_variable_name_then_short_lines",
         [] { return "1 -5 6 " + long_name() + "\n" + repeated("1 -5 6\n", 3); },
         [] {
             const std::string name = long_name();
             return ": \nD = 1\n√D = 1\n" + name + "1 = 3\n" + name + "2 = 2\n\n(" + name +
                    " - 3)(" + name + " - 2)\n" + repeated(solved_1_m5_6, 3) + ": \n";
         }},
        {"long_last_line_without_line_end", "1 -5 6 " + y_name,
         ": \nD = 1\n√D = 1\n" + y_name + "1 = 3\n" + y_name + "2 = 2\n\n(" + y_name + " - 3)(" +
             y_name + " - 2)\n: \n"},
        {"short_last_line_after_a_long_one", repeated("1 1 1 ", 35000) + "\n1 -5 6",
         ": \nD = -3\n√D = None\nНемає коренів\n" + solved_1_m5_6 + ": \n"},
        // An equation as written, and the line a user found answered "не число: x^2".
        {"written_equation", "x^2 - 5x + 6 = 0\n", solved_1_m5_6 + ": \n"},
        // Written as a student means it: no '=' is "= 0", x² alone on the right is collected
        // there.
        {"written_without_equals", "x^2 - 5x + 6\n(x - 3)(x - 2)\n",
         repeated(solved_1_m5_6, 2) + ": \n"},
        {"written_square_on_the_right", "6 + x^2 = 5x\n", solved_1_m5_6 + ": \n"},
        {"written_as_the_user_found_it", "x^2 - 3x + 1 = 0\n",
         ": \nD = 5\n√D = 2.23606797749979\nx1 = 2.618033988749895\nx2 = 0.381966011250105\n\n"
         "(x - 2.618033988749895)(x - 0.381966011250105)\n: \n"},
        {"written_keeps_the_leading_coefficient_as_typed", "1.0x^2 - 3x + 2 = 0\n",
         ": \nD = 1.0\n√D = 1\nx1 = 2\nx2 = 1\n\n1.0(x - 2)(x - 1)\n: \n"},
        {"written_with_switch", "2t^2 - t = 0 -f\n",
         ": \nD = 1\n√D = 1\nt1 = 1/2\nt2 = 0\n\n2(t - 1/2)t\n: \n"},
        {"written_failure_then_on", "x^3 = 1\n1 -5 6\n",
         ": не вдається прочитати 'x^3': найвищий степінь 2\n" + solved_1_m5_6 + ": \n"},
        // Roots that the textbook formula would leave 13 and 17 digits wrong: taken from the
        // other root, they keep 16 and 15 (mpmath).
        {"root_kept_to_fifteen_digits", "123456789 987654321 -111111111\n4292 -4235091 33762\n",
         ": \nD = 1030330741735101357\n√D = 1015052088.1881388\n"
         "x1 = 0.1109609581217073632943727813\nx2 = -8.110961031021707522297538453\n\n"
         "123456789(x - 0.1109609581217073632943727813)(x + 8.110961031021707522297538453)\n"
         ": \nD = 17935416152265\n√D = 4235022.568093942\n"
         "x1 = 986.7327083054452469711090401\nx2 = 0.007972030062779329613805998052\n\n"
         "4292(x - 986.7327083054452469711090401)(x - 0.007972030062779329613805998052)\n: \n"},
        // Far below the range D is b² − 4ac as it is, beyond the range, and of its own sign.
        {"far_below_the_range",
         "1e-600000 0 -1e-600000\n1e-600000 0 1e-600000\n"
         "12E-500014 3795E-500015 416E-500014\n",
         ": \nD = 4E-1200000\n√D = 2E-600000\nx1 = 1\nx2 = -1\n\n1e-600000(x - 1)(x + 1)\n"
         ": \nD = -4E-1200000\n√D = None\nНемає коренів\n"
         ": \nD = 1.2405225E-1000023\n√D = 3.522105194340453E-500012\n"
         "x1 = -1.1370616902481125\nx2 = -30.4879383097518875\n\n"
         "12E-500014(x + 1.1370616902481125)(x + 30.4879383097518875)\n: \n"},
        {"far_above_the_range", "1e600000 3e600000 1e600000\n",
         ": \nD = 5E+1200000\n√D = 2.23606797749979E+600000\nx1 = -0.381966011250105\n"
         "x2 = -2.618033988749895\n\n1e600000(x + 0.381966011250105)(x + 2.618033988749895)\n"
         ": \n"},
        // Three numbers first: a b c as ever, whatever follows.
        {"three_numbers_then_equals", "1 -5 6 =\n",
         ": \nD = 1\n√D = 1\n=1 = 3\n=2 = 2\n\n(= - 3)(= - 2)\n: \n"},
        // Pasted text: the program's own minus sign and the dashes documents write for one, a
        // list with commas; a decimal comma keeps its hint, a text with no number its failure.
        {"pasted_minus_signs", "1 \u22125 6\n1 \u20125 6\n1 \u20135 6\n1 \uFE635 6\n1 \uFF0D5 6\n",
         repeated(solved_1_m5_6, 5) + ": \n"},
        {"pasted_minus_in_a_and_in_the_factored_form", "\u22121 4 0 t\n",
         ": \nD = 16\n√D = 4\nt1 = -0\nt2 = 4\n\n-t(t - 4)\n: \n"},
        {"values_listed_with_commas", "1, -5, 6\n1,5 2 3\n1, x, 2\n",
         solved_1_m5_6 + ": не число: 1,5 (потрібна крапка: 1.5)\n: не число: x,\n: \n"},
        // "= 0" written out after a b c is the equation's right side, as the window reads it;
        // the parameters follow it.
        {"three_numbers_equal_to_zero", "1 -5 6 = 0\n1 -5 6 = 0.0 t -f\n",
         solved_1_m5_6 + ": \nD = 1\n√D = 1\nt1 = 3\nt2 = 2\n\n(t - 3)(t - 2)\n: \n"},
        {"overlong_line_is_skipped", [] { return overlong() + "\n1 -5 6\n"; },
         ": рядок задовгий: понад 16 МіБ\n" + solved_1_m5_6 + ": \n"},
        {"overlong_last_line_without_line_end", [] { return "1 -5 6\n" + overlong(); },
         solved_1_m5_6 + ": рядок задовгий: понад 16 МіБ\n: \n"},
    };
}

class ConsolePipe : public testing::TestWithParam<Dialogue> {};

TEST_P(ConsolePipe, PrintsExactly) {
    const Dialogue& d = GetParam();
    const std::string output = dialogue_output(d.input());
    const std::string expected = usage + d.expected();
    EXPECT_TRUE(output == expected) << first_difference(output, expected);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, ConsolePipe, testing::ValuesIn(dialogues()),
                         [](const auto& info) { return std::string(info.param.name); });

// A written equation is answered as its coefficients typed a b c [variable] [-f] are, byte for
// byte, with and without --exact.
struct Twin {
    const char* name;
    std::string written;
    std::string typed;
};

void PrintTo(const Twin& t, std::ostream* os) {
    *os << t.name;
}

std::vector<Twin> twins() {
    return {
        {"caret", "x^2 - 3x + 1 = 0", "1 -3 1 x"},
        {"superscript_and_minus_sign", "x² − 3x + 1 = 0", "1 -3 1"},
        {"shuffled_across_sides", "1 + x^2 = 3x", "1 -3 1"},
        {"number_times_square", "2(x − 3)² = 8", "2 -12 10"},
        {"two_brackets", "(x − 1)(x + 2) = 0", "1 1 -2"},
        {"variable_times_bracket", "x(x + 4) = 5", "1 4 -5"},
        {"minus_before_brackets", "-(x+1)(x-2)=0", "-1 1 2"},
        {"minus_one_leading", "-x^2 + x = 0", "-1 1 0"},
        {"one_point_zero_leading", "1.0x^2 - 3x + 2 = 0", "1.0 -3 2"},
        {"decimal_zeros_in_d", "0.5x^2 + x + 0.5 = 0", "0.5 1 0.5"},
        {"decimals_multiplied", "(x - 1.5)(x + 2) = 0", "1 0.5 -3.0"},
        {"exponent_leading", "1e9x^2 + x = 0", "1E+9 1 0"},
        {"beyond_doubles", "x^2 + 1e400x + 1 = 0", "1 1E+400 1"},
        {"cancelling_root", "t^2 + 100000000t + 1 = 0", "1 100000000 1 t"},
        {"double_root", "4x^2 - 12x + 9 = 0", "4 -12 9"},
        {"no_roots", "x^2 + 1 = 0", "1 0 1"},
        {"zero_roots", "3x^2 = 0", "3 0 0"},
        {"fractions_by_slash", "1/3x^2 + 1/2x + 1/6 = 0", "1/3 1/2 1/6"},
        {"fractions_by_division", "x^2/2 - 3 = 0", "1/2 0 -3"},
        {"fractions_by_switch", "x^2 = 2 -f", "1 0 -2 x -f"},
        {"switch_after_no_break_space", "2x^2 - x = 0\u00a0-f", "2 -1 0 -f"},
        {"decimals_in_fractions", "0.5x^2 - 1.25 = 0 -f", "1/2 0 -5/4"},
        {"variable_called_f", "f^2 - 1 = 0", "1 0 -1 f"},
        {"cyrillic_variable", "швидкість² = 4", "1 0 -4 швидкість"},
        {"exponent_at_the_limit", "1e999999x^2 + x = 0", "1E+999999 1 0"},
        // Inequalities, written and typed as a b c with their right side.
        {"inequality_caret", "x^2 - 3x + 1 > 0", "1 -3 1 > 0"},
        {"inequality_on_the_right", "4 > x^2", "1 0 -4 < 0"},
        {"inequality_zero_on_the_left", "0 ≤ x² − 1", "1 0 -1 >= 0"},
        {"inequality_factored", "(x − 1)(x + 2) ≥ 0", "1 1 -2 >= 0"},
        {"inequality_in_fractions", "x^2 ≤ 2 -f", "1 0 -2 <= 0 x -f"},
        {"inequality_named", "t^2 < 2t", "1 -2 0 < 0 t"},
    };
}

class ConsoleWrittenTwin : public testing::TestWithParam<Twin> {};

TEST_P(ConsoleWrittenTwin, AnswersAsItsCoefficientsTyped) {
    const Twin& t = GetParam();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--exact"}}) {
        ConsoleChild::Setup setup;
        setup.arguments = arguments;
        const std::string written = dialogue_output(t.written + "\n", setup);
        const std::string typed = dialogue_output(t.typed + "\n", setup);
        EXPECT_NE(typed.find("\nD = "), std::string::npos) << typed;
        EXPECT_TRUE(written == typed) << first_difference(written, typed);
    }
}

INSTANTIATE_TEST_SUITE_P(Twins, ConsoleWrittenTwin, testing::ValuesIn(twins()),
                         [](const auto& info) { return std::string(info.param.name); });

// Whoever feeds the pipe a line at a time sees each answer and the next prompt before sending
// more: the program must not hold its output back while it waits.
TEST(ConsolePipeWaiting, AnswersEachLineBeforeTheNextArrives) {
    ConsoleChild child = ConsoleChild::piped();
    ASSERT_TRUE(child.read_until(usage + ": ")) << child.output();
    std::string expected = usage;
    for (int i = 0; i < 3; ++i) {
        child.send("1 -5 6\n");
        expected += solved_1_m5_6;
        ASSERT_TRUE(child.read_until(": ", expected.size())) << child.output();
        EXPECT_EQ(child.output(), expected + ": ");
    }
    child.close_input();
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
}

TEST(ConsolePipeWaiting, InterruptEndsQuietlyWithStatusZero) {
    ConsoleChild child = ConsoleChild::piped();
    ASSERT_TRUE(child.read_until(usage + ": ")) << child.output();
    kill(child.pid(), SIGINT);
    const int status = child.wait_exit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
    EXPECT_EQ(child.output(), usage + ": ");
}

// Ctrl-C and SIGTERM while a slow line is solved: every answer made before the signal is
// written, whole, and the slow line is abandoned. Ctrl-C ends with status 0, SIGTERM by SIGTERM.
// The slow line's fractions take a second or more to square and write out (6 MB of digits).
const std::string slow_line = "1e999999 1e-999999 1e999999 -f\n";
std::string slow_answer() {
    return ": \nD = -3" + std::string(3'999'996, '9') + "/1" + std::string(1'999'998, '0') +
           "\n√D = None\nНемає коренів\n";
}

struct EndingSignal {
    const char* name;
    int signal;
};

void PrintTo(const EndingSignal& e, std::ostream* os) {
    *os << e.name;
}

void expect_ended_by(int status, int signal) {
    if (signal == SIGINT) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << describe(status);
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << describe(status);
    }
}

class ConsoleEndingSignal : public testing::TestWithParam<EndingSignal> {};

TEST_P(ConsoleEndingSignal, WritesEveryAnswerMadeBeforeIt) {
    ConsoleChild::Setup setup;
    setup.read_errors = true;
    ConsoleChild child = ConsoleChild::piped(setup);
    child.send(repeated("1 -5 6\n", 300) + repeated(slow_line, 4));
    // The 300 lines take a few milliseconds; the slow lines are then under way.
    ASSERT_TRUE(child.wait_for_work(200ms)) << child.output().substr(0, 2000);
    kill(child.pid(), GetParam().signal);
    expect_ended_by(child.wait_exit(), GetParam().signal);
    const std::string head = usage + repeated(solved_1_m5_6, 300);
    const std::string& out = child.output();
    ASSERT_TRUE(out.starts_with(head)) << first_difference(out.substr(0, head.size()), head);
    // Any slow answer done by then comes whole; then the prompt of the line abandoned.
    std::string_view rest = std::string_view(out).substr(head.size());
    const std::string slow = slow_answer();
    while (rest.starts_with(slow))
        rest.remove_prefix(slow.size());
    EXPECT_EQ(rest, ": ");
    EXPECT_EQ(child.errors(), "");
}

// The signal arrives while an answer is being written to a reader that takes nothing for now:
// the answer still goes out whole once the reader reads on, and the program ends after it.
TEST_P(ConsoleEndingSignal, FinishesTheAnswerItIsWriting) {
    ConsoleChild::Setup setup;
    setup.read_errors = true;
    ConsoleChild child = ConsoleChild::piped(setup);
    child.send("1 -5 6\n" + repeated(slow_line, 2));
    ASSERT_TRUE(child.wait_for_full_output_pipe());
    kill(child.pid(), GetParam().signal);
    expect_ended_by(child.wait_exit(), GetParam().signal);
    const std::string expected = usage + solved_1_m5_6 + slow_answer();
    EXPECT_TRUE(child.output() == expected) << first_difference(child.output(), expected);
    EXPECT_EQ(child.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleEndingSignal,
                         testing::Values(EndingSignal{"interrupt", SIGINT},
                                         EndingSignal{"terminate", SIGTERM},
                                         EndingSignal{"hang_up", SIGHUP},
                                         EndingSignal{"quit", SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines pasted from a web page or a document, where the blanks between the coefficients are
// often no-break or typographic spaces.

// A solve of 1 -5 6 in the variable t, prompt included.
const std::string solved_in_t = ": \nD = 1\n√D = 1\nt1 = 3\nt2 = 2\n\n(t - 3)(t - 2)\n";

struct UnicodeBlank {
    const char* name;
    const char* utf8;
};

const UnicodeBlank unicode_blanks[] = {
    {"next_line_u0085", "\u0085"},
    {"no_break_space_u00a0", "\u00a0"},
    {"ogham_space_mark_u1680", "\u1680"},
    {"en_quad_u2000", "\u2000"},
    {"em_quad_u2001", "\u2001"},
    {"en_space_u2002", "\u2002"},
    {"em_space_u2003", "\u2003"},
    {"three_per_em_space_u2004", "\u2004"},
    {"four_per_em_space_u2005", "\u2005"},
    {"six_per_em_space_u2006", "\u2006"},
    {"figure_space_u2007", "\u2007"},
    {"punctuation_space_u2008", "\u2008"},
    {"thin_space_u2009", "\u2009"},
    {"hair_space_u200a", "\u200a"},
    {"line_separator_u2028", "\u2028"},
    {"paragraph_separator_u2029", "\u2029"},
    {"narrow_no_break_space_u202f", "\u202f"},
    {"medium_mathematical_space_u205f", "\u205f"},
    {"ideographic_space_u3000", "\u3000"},
};

// Every kind of blank in every place: before a, between the tokens, in runs, mixed with ASCII
// blanks and after the variable name.
std::vector<Dialogue> unicode_blank_dialogues() {
    std::vector<Dialogue> rows;
    for (const UnicodeBlank& b : unicode_blanks) {
        const std::string sp = b.utf8;
        rows.push_back({b.name, sp + "1" + sp + "-5" + sp + sp + "6 " + sp + "\tt" + sp + "\n",
                        solved_in_t + ": \n"});
    }
    return rows;
}

std::vector<Dialogue> utf8_dialogues() {
    std::vector<Dialogue> rows = unicode_blank_dialogues();
    const std::vector<Dialogue> more = {
        {"switch_after_no_break_space", "2 -1 0 t\u00a0-f\n",
         ": \nD = 1\n√D = 1\nt1 = 1/2\nt2 = 0\n\n2(t - 1/2)t\n: \n"},
        {"cyrillic_name_ends_at_thin_space", "1 -5 6 ж\u2009x\n",
         ": \nD = 1\n√D = 1\nж1 = 3\nж2 = 2\n\n(ж - 3)(ж - 2)\n: \n"},
        {"only_unicode_blanks", "\u3000\u00a0\u2003\n", ": замало значень: потрібно a b c\n: \n"},
        {"two_values_and_a_no_break_space", "1\u00a02\u00a0\n",
         ": замало значень: потрібно a b c\n: \n"},
        // Characters that look blank but are not white space stay inside their token.
        {"zero_width_space_is_not_white", "1 -5\u200b6\n",
         ": замало значень: потрібно a b c\n: \n"},
        {"word_joiner_is_part_of_the_name", "1 -5 6 t\u2060\n",
         ": \nD = 1\n√D = 1\nt\u20601 = 3\nt\u20602 = 2\n\n(t\u2060 - 3)(t\u2060 - 2)\n: \n"},
        // Broken UTF-8 is not white space either, however close it comes.
        {"lone_no_break_byte_is_part_of_the_name", "1 -5 6 t\xa0\n",
         ": \nD = 1\n√D = 1\nt\xa0"
         "1 = 3\nt\xa0"
         "2 = 2\n\n(t\xa0 - 3)(t\xa0 - 2)\n: \n"},
        {"cut_blank_at_the_end_of_the_line", "1 -5 6 t\xe2\x80",
         ": \nD = 1\n√D = 1\nt\xe2\x80"
         "1 = 3\nt\xe2\x80"
         "2 = 2\n\n(t\xe2\x80 - 3)(t\xe2\x80 - 2)\n: \n"},
        {"cut_blank_before_the_line_end", "1 -5 6 t\xe3\x80\n",
         ": \nD = 1\n√D = 1\nt\xe3\x80"
         "1 = 3\nt\xe3\x80"
         "2 = 2\n\n(t\xe3\x80 - 3)(t\xe3\x80 - 2)\n: \n"},
        {"blank_lead_with_other_continuation", "1 -5 6 t\xe2\x80\xb0\n",
         ": \nD = 1\n√D = 1\nt‰1 = 3\nt‰2 = 2\n\n(t‰ - 3)(t‰ - 2)\n: \n"},
    };
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The console in a UTF-8 locale, in the C locale (where it still speaks UTF-8) and in a
// locale the system does not know (which falls back to UTF-8 without a word).
class ConsoleUnicodeBlanks : public testing::TestWithParam<std::tuple<std::string, Dialogue>> {};

TEST_P(ConsoleUnicodeBlanks, SplitAtUnicodeWhiteSpace) {
    const auto& [locale, d] = GetParam();
    ConsoleChild::Setup setup;
    setup.locale = locale;
    const std::string output = dialogue_output(d.input(), setup);
    const std::string expected = usage + d.expected();
    EXPECT_TRUE(output == expected) << first_difference(output, expected);
}

INSTANTIATE_TEST_SUITE_P(Utf8, ConsoleUnicodeBlanks,
                         testing::Combine(testing::Values(std::string("C.UTF-8"), std::string("C"),
                                                          std::string("xx_NO.SUCH-LOCALE")),
                                          testing::ValuesIn(utf8_dialogues())),
                         locale_row_name);

// Legacy encodings: locales built into the build folder, so no system locale is needed.

// The text in `charset`; every character must have a place there.
std::string in_charset(const std::string& utf8, const char* charset) {
    const iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("no conversion to ") + charset);
    std::string in = utf8, out(utf8.size() * 4 + 16, '\0');
    char *from = in.data(), *to = out.data();
    std::size_t from_left = in.size(), to_left = out.size();
    const std::size_t done = iconv(cd, &from, &from_left, &to, &to_left);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1))
        throw std::runtime_error(std::string("not all of it fits ") + charset);
    out.resize(out.size() - to_left);
    return out;
}

struct LegacyDialogue {
    const char* name;
    const char* locale;
    std::string input;    // written here in UTF-8, sent in the locale's encoding
    std::string expected; // everything after the usage text, likewise
};

void PrintTo(const LegacyDialogue& d, std::ostream* os) {
    *os << d.locale << " " << d.name;
}

const char* charset_of(const std::string& locale) {
    if (locale.ends_with("KOI8-U"))
        return "KOI8-U";
    if (locale.ends_with("CP1251"))
        return "CP1251";
    return "ISO-8859-1";
}

const std::string latin_usage = "Vvid:\n" + blanks_12 +
                                "a b c [zminna] [-f (dlia zvychainykh drobiv)]\n" + blanks_10 +
                                "\n" + blanks_12 + "[] - optsionalno\n" + blanks_10 + "\n";

// What each encoding can hold of the usage text, the root sign and "Немає коренів".
std::string usage_in(const std::string& locale) {
    return locale.ends_with("ISO-8859-1") ? latin_usage : usage;
}

std::vector<LegacyDialogue> legacy_dialogues() {
    const std::string solved = ": \nD = 1\n√D = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\n";
    const std::string solved_sqrt = ": \nD = 1\nsqrt(D) = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\n";
    const std::string solved_sqrt_t = ": \nD = 1\nsqrt(D) = 1\nt1 = 3\nt2 = 2\n\n(t - 3)(t - 2)\n";
    const std::string too_few = ": замало значень: потрібно a b c\n";
    return {
        // KOI8-U holds every character the console writes.
        {"two_roots", "uk_UA.KOI8-U", "1 -5 6\n", solved + ": \n"},
        {"no_roots", "uk_UA.KOI8-U", "1 0 1\n", ": \nD = -4\n√D = None\nНемає коренів\n: \n"},
        {"cyrillic_variable", "uk_UA.KOI8-U", "1 -5 6 ґ\n",
         ": \nD = 1\n√D = 1\nґ1 = 3\nґ2 = 2\n\n(ґ - 3)(ґ - 2)\n: \n"},
        {"no_break_space_splits", "uk_UA.KOI8-U", "1\u00a0-5\u00a0\u00a06 t\u00a0-f\n",
         ": \nD = 1\n√D = 1\nt1 = 3\nt2 = 2\n\n(t - 3)(t - 2)\n: \n"},
        // The bytes of a UTF-8 no-break space are the letter б and a box line in KOI8-U.
        {"utf8_no_break_space_is_a_name", "uk_UA.KOI8-U", "1 -5 6 б═\n",
         ": \nD = 1\n√D = 1\nб═1 = 3\nб═2 = 2\n\n(б═ - 3)(б═ - 2)\n: \n"},
        {"only_no_break_spaces", "uk_UA.KOI8-U", "1\u00a02\n", too_few + ": \n"},
        // CP1251 holds the Cyrillic but not the root sign.
        {"two_roots", "uk_UA.CP1251", "1 -5 6\n", solved_sqrt + ": \n"},
        {"no_roots", "uk_UA.CP1251", "1 0 1\n", ": \nD = -4\nsqrt(D) = None\nНемає коренів\n: \n"},
        {"cyrillic_variable", "uk_UA.CP1251", "1 -5 6 ї\n",
         ": \nD = 1\nsqrt(D) = 1\nї1 = 3\nї2 = 2\n\n(ї - 3)(ї - 2)\n: \n"},
        {"no_break_space_splits", "uk_UA.CP1251", "\u00a01\u00a0-5 6\u00a0t\u00a0\n",
         solved_sqrt_t + ": \n"},
        {"failure_quotes_the_typed_bytes", "uk_UA.CP1251", "1 -5 шість\n",
         ": не число: шість\n: \n"},
        // Latin-1 holds none of them: the texts come in Latin letters.
        {"two_roots", "en_US.ISO-8859-1", "1 -5 6\n", solved_sqrt + ": \n"},
        {"no_roots", "en_US.ISO-8859-1", "1 0 1\n",
         ": \nD = -4\nsqrt(D) = None\nNemaie koreniv\n: \n"},
        {"accented_variable", "en_US.ISO-8859-1", "1 -5 6 é\n",
         ": \nD = 1\nsqrt(D) = 1\né1 = 3\né2 = 2\n\n(é - 3)(é - 2)\n: \n"},
        {"no_break_space_and_next_line_split", "en_US.ISO-8859-1", "1\u00a0-5\u00856\u00a0t\n",
         solved_sqrt_t + ": \n"},
        // Written equations: read in the locale's encoding, with its letters, signs and blanks,
        // and their names written back in it.
        {"written_cyrillic_variable", "uk_UA.KOI8-U", "2х² - х = 0\n",
         ": \nD = 1\n√D = 1\nх1 = 0.5\nх2 = 0\n\n2(х - 0.5)х\n: \n"},
        {"written_dot_and_division", "uk_UA.KOI8-U", "х·х ÷ 4 = 1\n",
         ": \nD = 1\n√D = 1\nх1 = 2\nх2 = -2\n\n1/4(х - 2)(х + 2)\n: \n"},
        {"written_no_break_spaces_and_switch", "uk_UA.KOI8-U", "x^2\u00a0=\u00a04\u00a0-f\n",
         ": \nD = 16\n√D = 4\nx1 = 2\nx2 = -2\n\n(x - 2)(x + 2)\n: \n"},
        {"written_en_dash", "uk_UA.CP1251", "ї^2 – 1 = 0\n",
         ": \nD = 4\nsqrt(D) = 2\nї1 = 1\nї2 = -1\n\n(ї - 1)(ї + 1)\n: \n"},
        {"written_cyrillic_two_variables", "uk_UA.CP1251", "ї^2 + є = 0\n",
         ": дві змінні: ї і є\n: \n"},
        {"written_accented_variable", "en_US.ISO-8859-1", "é² - 4 = 0\n",
         ": \nD = 16\nsqrt(D) = 4\né1 = 2\né2 = -2\n\n(é - 2)(é + 2)\n: \n"},
        {"written_times_sign", "en_US.ISO-8859-1", "x × x = 4\n",
         ": \nD = 16\nsqrt(D) = 4\nx1 = 2\nx2 = -2\n\n(x - 2)(x + 2)\n: \n"},
        {"written_cube_quoted_back", "en_US.ISO-8859-1", "x³ = 1\n",
         ": ne vdaietsia prochytaty 'x³': naivyshchyi stepin 2\n: \n"},
        // Inequalities: the set's signs where the encoding has them, ASCII stand-ins where not;
        // KOI8-U has ≤ and ≥ (typed too) but neither ≠ nor the minus sign.
        {"inequality_less_equal_typed", "uk_UA.KOI8-U", "x^2 ≤ 4\n",
         ": \nD = 16\n√D = 4\nx1 = 2\nx2 = -2\n\n(x - 2)(x + 2)\nРозв'язок: -2 ≤ x ≤ 2\n: \n"},
        {"inequality_greater_equal_as_a_b_c", "uk_UA.KOI8-U", "1 -5 6 ≥ 0 ґ\n",
         ": \nD = 1\n√D = 1\nґ1 = 3\nґ2 = 2\n\n(ґ - 3)(ґ - 2)\nРозв'язок: ґ ≤ 2 або ґ ≥ 3\n: \n"},
        {"inequality_not_equal", "uk_UA.KOI8-U", "x^2 - 6x + 9 > 0\n",
         ": \nD = 0\n√D = 0\nx = 3\n\n(x - 3)^2\nРозв'язок: x != 3\n: \n"},
        {"inequality_surds", "uk_UA.CP1251", "x^2 - 3x + 1 > 0\n",
         ": \nD = 5\nsqrt(D) = 2.23606797749979\nx1 = 2.618033988749895\nx2 = "
         "0.381966011250105\n\n(x - 2.618033988749895)(x - 0.381966011250105)\nРозв'язок: x < "
         "(3 - sqrt(5))/2 або x > (3 + sqrt(5))/2\n: \n"},
        {"inequality_less_equal", "uk_UA.CP1251", "ї^2 <= 4\n",
         ": \nD = 16\nsqrt(D) = 4\nї1 = 2\nї2 = -2\n\n(ї - 2)(ї + 2)\nРозв'язок: -2 <= ї <= 2\n: "
         "\n"},
        {"inequality_every", "en_US.ISO-8859-1", "x^2 + 1 > 0\n",
         ": \nD = -4\nsqrt(D) = None\nNemaie koreniv\nRozviazok: usi x\n: \n"},
        {"inequality_none", "en_US.ISO-8859-1", "x^2 + 1 <= 0\n",
         ": \nD = -4\nsqrt(D) = None\nNemaie koreniv\nRozviazok: zhodnoho x\n: \n"},
        {"inequality_outside", "en_US.ISO-8859-1", "é^2 >= 4\n",
         ": \nD = 16\nsqrt(D) = 4\né1 = 2\né2 = -2\n\n(é - 2)(é + 2)\nRozviazok: é <= -2 abo é >= "
         "2\n: \n"},
    };
}

class ConsoleLegacyEncoding : public testing::TestWithParam<LegacyDialogue> {};

TEST_P(ConsoleLegacyEncoding, PrintsExactly) {
    const LegacyDialogue& d = GetParam();
    if (!std::filesystem::exists(std::filesystem::path(TEST_LOCALE_PATH) / d.locale))
        GTEST_SKIP() << "no test locale " << d.locale << " in " << TEST_LOCALE_PATH;
    ConsoleChild::Setup setup;
    setup.locale = d.locale;
    setup.locale_path = TEST_LOCALE_PATH;
    const char* charset = charset_of(d.locale);
    const std::string output = dialogue_output(in_charset(d.input, charset), setup);
    const std::string expected = in_charset(usage_in(d.locale) + d.expected, charset);
    EXPECT_TRUE(output == expected) << first_difference(output, expected);
}

INSTANTIATE_TEST_SUITE_P(Legacy, ConsoleLegacyEncoding, testing::ValuesIn(legacy_dialogues()),
                         [](const auto& info) {
                             std::string locale = info.param.locale;
                             for (char& ch : locale)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return locale + "_" + info.param.name;
                         });

// Every failure line, in the words of the console's language, in each encoding: as written in
// UTF-8 and KOI8-U, and in Latin letters where the encoding holds no Cyrillic.
struct FailureLine {
    const char* name;
    Text input;
    std::string ukrainian; // the line without its line end
    std::string latin;     // likewise; empty where the input itself is Cyrillic, which Latin-1
                           // cannot carry
};

void PrintTo(const FailureLine& f, std::ostream* os) {
    *os << f.name;
}

std::vector<FailureLine> failure_lines() {
    const std::string not_quadratic = "a = 0: це не квадратне рівняння";
    const std::string not_quadratic_latin = "a = 0: tse ne kvadratne rivniannia";
    return {
        {"too_few_values", "1 2", "замало значень: потрібно a b c",
         "zamalo znachen: potribno a b c"},
        {"nothing_typed", "", "замало значень: потрібно a b c", "zamalo znachen: potribno a b c"},
        // A number typed with the decimal comma: still a failure, with the point shown.
        {"decimal_comma", "1,5 2 3", "не число: 1,5 (потрібна крапка: 1.5)",
         "ne chyslo: 1,5 (potribna krapka: 1.5)"},
        {"decimal_comma_with_exponent", "1 2,5e-3 1 -f",
         "не число: 2,5e-3 (потрібна крапка: 2.5e-3)",
         "ne chyslo: 2,5e-3 (potribna krapka: 2.5e-3)"},
        // No hint where the point would not make a number either.
        {"two_commas", "1,5,5 2 3", "не число: 1,5,5", "ne chyslo: 1,5,5"},
        {"comma_beside_point", "1.5,5 2 3", "не число: 1.5,5", "ne chyslo: 1.5,5"},
        {"comma_between_numbers", "1,x 2 3", "не число: 1,x", "ne chyslo: 1,x"},
        {"control_byte_quoted_visibly", "1 \x1b[2J 1", "не число: \\x1b[2J", "ne chyslo: \\x1b[2J"},
        {"cyrillic_value_quoted", "1 -5 шість", "не число: шість", ""},
        {"fraction_exponent_out_of_range", "1e1000000 1 1 -f",
         "не число: 1e1000000 (порядок поза межами)",
         "ne chyslo: 1e1000000 (poriadok poza mezhamy)"},
        // a = 0 however the division fails: by zero, 0 / 0, in either kind, any zero.
        {"zero_a_division_by_zero", "0 -1 1", not_quadratic, not_quadratic_latin},
        {"zero_a_zero_by_zero", "0 1 1", not_quadratic, not_quadratic_latin},
        {"all_zero", "0 0 0", not_quadratic, not_quadratic_latin},
        {"zero_a_in_fractions", "0 -1 1 -f", not_quadratic, not_quadratic_latin},
        {"zero_a_written_otherwise", "-0.00E+5 1 1", not_quadratic, not_quadratic_latin},
        {"zero_a_as_fraction", "0/7 1 1", not_quadratic, not_quadratic_latin},
        // Once √D would be infinite a division by 2a = 0 fails no more: a = 0 is found first.
        {"zero_a_b_beyond_doubles", "0 1e155 1", not_quadratic, not_quadratic_latin},
        // a is read exactly, but 2a lies below the decimal range and rounds to 0.
        {"a_too_small", "1e-1000030 1 1", "a замале: 2a не відрізнити від 0",
         "a zamale: 2a ne vidriznyty vid 0"},
        // A zero denominator is a division by zero the user typed, even beside a zero a.
        {"zero_denominator", "1/0 1 1", "ділення на нуль", "dilennia na nul"},
        {"zero_a_and_zero_denominator", "0 1/0 1", "ділення на нуль", "dilennia na nul"},
        {"decimal_overflow", "1e-500000 1e500005 1", "переповнення: результат завеликий",
         "perepovnennia: rezultat zavelykyi"},
        {"decimal_underflow", "1 7e500000 3e-500000",
         "результат замалий для 28 цифр: розв'яжіть у дробах (-f)",
         "rezultat zamalyi dlia 28 tsyfr: rozviazhit u drobakh (-f)"},
        {"discriminant_beyond_double", "1 1e400 1 -f",
         "дискримінант завеликий для числа подвійної точності",
         "dyskryminant zavelykyi dlia chysla podviinoi tochnosti"},
        {"nan_coefficient", "1 1 NaN", "недопустима операція: порівняння з NaN",
         "nedopustyma operatsiia: porivniannia z NaN"},
        {"signalling_nan", "1 sNaN 1", "недопустима операція: сигнальне NaN",
         "nedopustyma operatsiia: syhnalne NaN"},
        {"infinity_minus_infinity", "1 Infinity 1", "недопустима операція: Infinity - Infinity",
         "nedopustyma operatsiia: Infinity - Infinity"},
        {"line_too_long", [] { return std::string(std::size_t(17) << 20, '1'); },
         "рядок задовгий: понад 16 МіБ", "riadok zadovhyi: ponad 16 MiB"},
        // Written equations: what cannot be read, quoted where it stands.
        {"written_unreadable", "x^2 + 3$ = 0", "не вдається прочитати '3$'",
         "ne vdaietsia prochytaty '3$'"},
        {"written_thousands_with_a_space", "x^2 = 1 000", "не вдається прочитати '1 000'",
         "ne vdaietsia prochytaty '1 000'"},
        {"written_power_too_high", "x^3 - 1 = 0", "не вдається прочитати 'x^3': найвищий степінь 2",
         "ne vdaietsia prochytaty 'x^3': naivyshchyi stepin 2"},
        {"written_product_too_high", "x*x*x = 1",
         "не вдається прочитати 'x*x*x': найвищий степінь 2",
         "ne vdaietsia prochytaty 'x*x*x': naivyshchyi stepin 2"},
        {"written_two_variables", "x^2 + y = 0", "дві змінні: x і y", "dvi zminni: x i y"},
        {"written_minus_f_without_a_blank", "x^2 = 2-f", "дві змінні: x і f", "dvi zminni: x i f"},
        {"written_cyrillic_variables", "х^2 + у = 0", "дві змінні: х і у", ""},
        {"written_several_equals", "x^2 = 1 = 2", "більше ніж один знак '='",
         "bilshe nizh odyn znak '='"},
        {"written_nothing_before", "= x^2", "нічого перед '='", "nichoho pered '='"},
        {"written_nothing_after", "x^2 =", "нічого після '='", "nichoho pislia '='"},
        {"written_unclosed_bracket", "(x + 1)(x - 2 = 0", "незакрита дужка: '(x - 2'",
         "nezakryta duzhka: '(x - 2'"},
        {"written_out_of_range", "1e999999*1e999999*1e999999x^2 = 1",
         "не вдається прочитати '1e999999*1e999999*1e999999x^2': завелике або замале",
         "ne vdaietsia prochytaty '1e999999*1e999999*1e999999x^2': zavelyke abo zamale"},
        {"written_decimal_comma", "x^2 + 1,5x = 0", "не число: 1,5 (потрібна крапка: 1.5)",
         "ne chyslo: 1,5 (potribna krapka: 1.5)"},
        {"written_exponent_out_of_range", "x^2 = 1e1000000",
         "не число: 1e1000000 (порядок поза межами)",
         "ne chyslo: 1e1000000 (poriadok poza mezhamy)"},
        {"written_division_by_zero", "x^2/0 = 1", "ділення на нуль", "dilennia na nul"},
        // What is left where x² cancels, and its answer (its minus signs are the encoding's:
        // the rows of mathematics with a minus are the window's and the reader's).
        {"written_linear", "3x = x", not_quadratic + "; 2x = 0: x = 0",
         not_quadratic_latin + "; 2x = 0: x = 0"},
        {"written_squares_cancel", "x^2 + x = x^2", not_quadratic + "; x = 0: x = 0",
         not_quadratic_latin + "; x = 0: x = 0"},
        {"written_cancels_for_every_x", "2x^2 = 2x^2",
         not_quadratic + "; 0 = 0: правильно для кожного x",
         not_quadratic_latin + "; 0 = 0: pravylno dlia kozhnoho x"},
        {"written_cancels_for_no_x", "x^2 + 1 = x^2",
         not_quadratic + "; 1 = 0: жодне x не підходить",
         not_quadratic_latin + "; 1 = 0: zhodne x ne pidkhodyt"},
        {"written_square_without_its_caret", "x2 - 5x + 6 = 0",
         "дві змінні: x2 і x (квадрат x записують як x^2)",
         "dvi zminni: x2 i x (kvadrat x zapysuiut yak x^2)"},
        {"written_brackets_too_deep", std::string(17, '(') + "x" + std::string(17, ')') + " = 1",
         "дужки вкладено глибше, ніж на 16 рівнів", "duzhky vkladeno hlybshe, nizh na 16 rivniv"},
        // Read, then failing where a b c fails: the same line.
        {"written_discriminant_beyond_double", "x^2 + 1e400x + 1 = 0 -f",
         "дискримінант завеликий для числа подвійної точності",
         "dyskryminant zavelykyi dlia chysla podviinoi tochnosti"},
        // No '=': a power written is read as the left side of "= 0", and refused as such.
        {"written_without_equals", "x^3 + 1", "не вдається прочитати 'x^3': найвищий степінь 2",
         "ne vdaietsia prochytaty 'x^3': naivyshchyi stepin 2"},
        // Inequalities.
        {"inequality_two_relations", "1 < x^2 < 4", "два знаки нерівності", "dva znaky nerivnosti"},
        {"inequality_relation_and_equals", "x^2 =< 4", "знак нерівності і '='",
         "znak nerivnosti i '='"},
        {"inequality_nothing_before", "< 4", "нічого перед '<'", "nichoho pered '<'"},
        {"inequality_nothing_after", "x^2 >=", "нічого після '>='", "nichoho pislia '>='"},
        {"inequality_linear", "2x < 4", "a скорочується: це не квадратна нерівність",
         "a skorochuietsia: tse ne kvadratna nerivnist"},
        {"inequality_squares_cancel", "x^2 + x >= x^2",
         "a скорочується: це не квадратна нерівність",
         "a skorochuietsia: tse ne kvadratna nerivnist"},
        {"inequality_typed_a_zero", "0 1 2 < 0", "a = 0: це не квадратна нерівність",
         "a = 0: tse ne kvadratna nerivnist"},
        // The equation's own failure, and no set after it.
        {"inequality_discriminant_beyond_double", "x^2 + 1e400x + 1 < 0 -f",
         "дискримінант завеликий для числа подвійної точності",
         "dyskryminant zavelykyi dlia chysla podviinoi tochnosti"},
    };
}

class ConsoleFailureLine : public testing::TestWithParam<std::tuple<std::string, FailureLine>> {};

TEST_P(ConsoleFailureLine, SpeaksTheConsolesLanguage) {
    const auto& [locale, f] = GetParam();
    const bool utf8 = locale == "C.UTF-8";
    const bool latin = locale.ends_with("ISO-8859-1");
    ConsoleChild::Setup setup;
    setup.locale = locale;
    if (!utf8) {
        if (!std::filesystem::exists(std::filesystem::path(TEST_LOCALE_PATH) / locale))
            GTEST_SKIP() << "no test locale " << locale << " in " << TEST_LOCALE_PATH;
        setup.locale_path = TEST_LOCALE_PATH;
    }
    const std::string expected_utf8 = ": " + (latin ? f.latin : f.ukrainian) + "\n: \n";
    const std::string input = f.input() + "\n";
    const std::string output =
        dialogue_output(utf8 ? input : in_charset(input, charset_of(locale)), setup);
    const std::string expected =
        utf8 ? usage + expected_utf8
             : in_charset(usage_in(locale) + expected_utf8, charset_of(locale));
    EXPECT_TRUE(output == expected) << first_difference(output, expected);
}

// Each row in UTF-8, KOI8-U and Latin-1, but a Cyrillic input only where it can be typed.
std::vector<std::tuple<std::string, FailureLine>> failure_lines_by_locale() {
    std::vector<std::tuple<std::string, FailureLine>> rows;
    for (const char* locale : {"C.UTF-8", "uk_UA.KOI8-U", "en_US.ISO-8859-1"})
        for (const FailureLine& f : failure_lines())
            if (!std::string_view(locale).ends_with("ISO-8859-1") || !f.latin.empty())
                rows.emplace_back(locale, f);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Failures, ConsoleFailureLine, testing::ValuesIn(failure_lines_by_locale()),
                         locale_row_name);

// The KOI8-U bytes pinned by hand, so that a fault shared with the test's own conversion
// cannot hide: each answer's last lines, and the prompt "Ввід:" before them.
TEST(ConsoleLegacyBytes, Koi8uPinned) {
    const std::string locale = "uk_UA.KOI8-U";
    if (!std::filesystem::exists(std::filesystem::path(TEST_LOCALE_PATH) / locale))
        GTEST_SKIP() << "no test locale " << locale << " in " << TEST_LOCALE_PATH;
    struct Row {
        const char* input;
        std::string tail;
    };
    const Row rows[] = {
        // √ is 0x96, then "Немає коренів".
        {"1 0 1\n", "\x96"
                    "D = None\n\xee\xc5\xcd\xc1\xa4 \xcb\xcf\xd2\xc5\xce\xa6\xd7\n: \n"},
        // "a = 0: це не квадратне рівняння".
        {"0 1 1\n", ": a = 0: \xc3\xc5 \xce\xc5 \xcb\xd7\xc1\xc4\xd2\xc1\xd4\xce\xc5 "
                    "\xd2\xa6\xd7\xce\xd1\xce\xce\xd1\n: \n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        ConsoleChild::Setup setup;
        setup.locale = locale;
        setup.locale_path = TEST_LOCALE_PATH;
        const std::string output = dialogue_output(row.input, setup);
        ASSERT_GE(output.size(), row.tail.size());
        EXPECT_EQ(output.substr(output.size() - row.tail.size()), row.tail);
        EXPECT_TRUE(output.starts_with("\xf7\xd7\xa6\xc4:\n")) << output; // Ввід:
    }
}

// Input that cannot be read and output that cannot be written end the program with one line
// on standard error and status 1; nothing is lost silently.
struct StreamFailure {
    const char* name;
    std::string input_file, output_file; // as in ConsoleChild::Setup
    bool endless;                        // input keeps coming until the program stops
    std::string expected_output;         // after the usage text, where output is a pipe
    std::string expected_errors;
};

void PrintTo(const StreamFailure& f, std::ostream* os) {
    *os << f.name;
}

std::string message(const char* what, int error) {
    return std::string("nelmora: ") + what + ": " + std::strerror(error) + "\n";
}

std::vector<StreamFailure> stream_failures() {
    return {
        {"full_disk", "", "/dev/full", false, "", message("write error", ENOSPC)},
        {"endless_input_into_full_disk", "", "/dev/full", true, "", message("write error", ENOSPC)},
        {"closed_output", "", "-", false, "", message("write error", EBADF)},
        {"endless_input_into_closed_output", "", "-", true, "", message("write error", EBADF)},
        {"closed_input", "-", "", false, ": \n", message("read error", EBADF)},
        {"input_that_is_a_directory", "/", "", false, ": \n", message("read error", EISDIR)},
    };
}

class ConsoleStreamFailure : public testing::TestWithParam<StreamFailure> {};

TEST_P(ConsoleStreamFailure, StopsWithOneLineAndStatusOne) {
    const StreamFailure& f = GetParam();
    ConsoleChild::Setup setup;
    setup.input_file = f.input_file;
    setup.output_file = f.output_file;
    setup.read_errors = true;
    ConsoleChild child = ConsoleChild::piped(setup);
    if (f.input_file.empty() && !f.endless) {
        child.send("1 -5 6\n");
        child.close_input();
    }
    const int status = child.wait_exit(f.endless ? repeated("1 -5 6\n", 1000) : "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << describe(status);
    EXPECT_EQ(child.errors(), f.expected_errors);
    if (f.output_file.empty()) {
        EXPECT_EQ(child.output(), usage + f.expected_output);
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, ConsoleStreamFailure, testing::ValuesIn(stream_failures()),
                         [](const auto& info) { return std::string(info.param.name); });

// A reader that goes away ends the program as it ends any filter: by SIGPIPE.
TEST(ConsoleStreamEnd, ReaderGoingAwayEndsBySigpipe) {
    ConsoleChild::Setup setup;
    setup.read_errors = true;
    ConsoleChild child = ConsoleChild::piped(setup);
    ASSERT_TRUE(child.read_until(usage + ": ")) << child.output();
    child.close_output();
    const int status = child.wait_exit(repeated("1 -5 6\n", 1000));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << describe(status);
    EXPECT_EQ(child.errors(), "");
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The command line: --help and --version answer and end; an argument nelmora does not know ends
// it with one line on standard error and status 2, before any dialogue.

struct OptionRow {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out_first_line; // UTF-8, or Latin where the locale holds no Cyrillic
    std::string out_first_line_latin;
    std::string error_line; // the whole of standard error
    std::string error_line_latin;
};

void PrintTo(const OptionRow& row, std::ostream* os) {
    *os << row.name;
}

std::vector<OptionRow> option_rows() {
    const std::string help = "Використання: nelmora [ПАРАМЕТР]...";
    const std::string help_latin = "Vykorystannia: nelmora [PARAMETR]...";
    const std::string version = "nelmora " NELMORA_VERSION_TEXT;
    return {
        {"help", {"--help"}, 0, help, help_latin, "", ""},
        {"help_short", {"-h"}, 0, help, help_latin, "", ""},
        {"version", {"--version"}, 0, version, version, "", ""},
        {"version_short", {"-v"}, 0, version, version, "", ""},
        // Help wins over anything else asked, as long as nothing unknown was typed.
        {"help_beside_exact", {"--exact", "-h"}, 0, help, help_latin, "", ""},
        {"unknown_option",
         {"--bogus"},
         2,
         "",
         "",
         "nelmora: невідомий параметр: --bogus (див. nelmora --help)\n",
         "nelmora: nevidomyi parametr: --bogus (dyv. nelmora --help)\n"},
        {"unknown_beside_help",
         {"--help", "-x"},
         2,
         "",
         "",
         "nelmora: невідомий параметр: -x (див. nelmora --help)\n",
         "nelmora: nevidomyi parametr: -x (dyv. nelmora --help)\n"},
        {"word_after_the_options",
         {"--", "1"},
         2,
         "",
         "",
         "nelmora: невідомий параметр: 1 (див. nelmora --help)\n",
         "nelmora: nevidomyi parametr: 1 (dyv. nelmora --help)\n"},
    };
}

class ConsoleOptions : public testing::TestWithParam<std::tuple<std::string, OptionRow>> {};

TEST_P(ConsoleOptions, AnswerAndEnd) {
    const auto& [locale, row] = GetParam();
    ConsoleChild::Setup setup;
    setup.locale = locale;
    setup.read_errors = true;
    setup.arguments = row.arguments;
    const bool utf8 = locale == "C.UTF-8" || locale == "C";
    const bool latin = locale.ends_with("ISO-8859-1");
    if (!utf8) {
        if (!std::filesystem::exists(std::filesystem::path(TEST_LOCALE_PATH) / locale))
            GTEST_SKIP() << "no test locale " << locale << " in " << TEST_LOCALE_PATH;
        setup.locale_path = TEST_LOCALE_PATH;
    }
    ConsoleChild child = ConsoleChild::piped(setup);
    // Input that a dialogue would answer: none must start.
    child.send("1 -5 6\n");
    child.close_input();
    const int status = child.wait_exit();
    ASSERT_TRUE(WIFEXITED(status)) << describe(status);
    EXPECT_EQ(WEXITSTATUS(status), row.status);
    const auto in_locale = [&](const std::string& text) {
        return utf8 ? text : in_charset(text, charset_of(locale));
    };
    const std::string first_line = child.output().substr(0, child.output().find('\n'));
    EXPECT_EQ(first_line, in_locale(latin ? row.out_first_line_latin : row.out_first_line));
    EXPECT_EQ(child.errors(), in_locale(latin ? row.error_line_latin : row.error_line));
}

INSTANTIATE_TEST_SUITE_P(Options, ConsoleOptions,
                         testing::Combine(testing::Values("C.UTF-8", "C", "uk_UA.KOI8-U",
                                                          "en_US.ISO-8859-1"),
                                          testing::ValuesIn(option_rows())),
                         locale_row_name);

// The whole help, so that a line of it cannot go missing: the options, the line's form, how to
// end, where the manual is.
TEST(ConsoleOptions, HelpNamesEverything) {
    ConsoleChild::Setup setup;
    setup.arguments = {"--help"};
    ConsoleChild child = ConsoleChild::piped(setup);
    child.close_input();
    ASSERT_EQ(child.wait_exit(), 0);
    for (const char* part : {"--exact", "-h, --help", "-v, --version", "a b c [змінна] [-f]",
                             "Ctrl-C", "Ctrl-D", "man nelmora"})
        EXPECT_NE(child.output().find(part), std::string::npos) << part;
}

// ---------------------------------------------------------------------------------------------
// --exact: one line more after each answer, the exact roots as the working writes them.

// The line in each encoding, written here in UTF-8: KOI8-U holds √ but neither ± nor −; Latin-1
// holds ± but neither √ nor − nor Cyrillic.
struct ExactRow {
    const char* name;
    std::string input;
    std::string line; // the added line; empty: no line added
    std::string koi8_line;
    std::string latin_line;
};

void PrintTo(const ExactRow& row, std::ostream* os) {
    *os << row.name;
}

std::vector<ExactRow> exact_rows() {
    return {
        {"two_surd_roots", "1 -3 1", "Точно: x = (3 ± √5)/2", "Точно: x = (3 +- √5)/2",
         "Tochno: x = (3 ± sqrt(5))/2"},
        {"two_rational_roots", "1 -5 6 t", "Точно: t1 = 3, t2 = 2", "Точно: t1 = 3, t2 = 2",
         "Tochno: t1 = 3, t2 = 2"},
        {"double_root", "4 -12 9", "Точно: x = 3/2, двократний корінь",
         "Точно: x = 3/2, двократний корінь", "Tochno: x = 3/2, dvokratnyi korin"},
        {"complex_roots", "1 2 5", "Точно: x = −1 ± 2i", "Точно: x = -1 +- 2i",
         "Tochno: x = -1 ± 2i"},
        {"square_factor_out", "1 0 -8", "Точно: x = ±2√2", "Точно: x = +-2√2",
         "Tochno: x = ±2sqrt(2)"},
        {"decimals_read_exactly", "0.5 -1.5 1", "Точно: x1 = 2, x2 = 1", "Точно: x1 = 2, x2 = 1",
         "Tochno: x1 = 2, x2 = 1"},
        {"fractions", "1/3 -1/2 1/7", "Точно: x = (21 ± √105)/28", "Точно: x = (21 +- √105)/28",
         "Tochno: x = (21 ± sqrt(105))/28"},
        {"failed_line", "0 1 2", "", "", ""},
        {"too_few_values", "1 2", "", "", ""},
    };
}

class ConsoleExact : public testing::TestWithParam<std::tuple<std::string, ExactRow>> {};

TEST_P(ConsoleExact, AddsTheExactRoots) {
    const auto& [locale, row] = GetParam();
    const bool utf8 = locale == "C.UTF-8";
    const bool latin = locale.ends_with("ISO-8859-1");
    ConsoleChild::Setup setup;
    setup.locale = locale;
    setup.arguments = {"--exact"};
    if (!utf8) {
        if (!std::filesystem::exists(std::filesystem::path(TEST_LOCALE_PATH) / locale))
            GTEST_SKIP() << "no test locale " << locale << " in " << TEST_LOCALE_PATH;
        setup.locale_path = TEST_LOCALE_PATH;
    }
    const std::string with = dialogue_output(row.input + "\n", setup);
    setup.arguments.clear();
    const std::string without = dialogue_output(row.input + "\n", setup);
    // The answer itself is the same byte for byte; only the one line is added before the
    // prompt.
    const std::string added = latin ? row.latin_line : utf8 ? row.line : row.koi8_line;
    const std::string expected_addition =
        added.empty() ? "" : (utf8 ? added : in_charset(added, charset_of(locale))) + "\n";
    ASSERT_TRUE(without.ends_with(": \n")) << without;
    const std::string expected = without.substr(0, without.size() - 3) + expected_addition + ": \n";
    EXPECT_TRUE(with == expected) << first_difference(with, expected);
}

INSTANTIATE_TEST_SUITE_P(Exact, ConsoleExact,
                         testing::Combine(testing::Values("C.UTF-8", "uk_UA.KOI8-U",
                                                          "en_US.ISO-8859-1"),
                                          testing::ValuesIn(exact_rows())),
                         locale_row_name);

// ---------------------------------------------------------------------------------------------
// Inequalities: the equation's lines as for the equation, with --exact its line, then one line
// more with the set, the smaller end first and the ends exact.

struct InequalityLine {
    const char* name;
    std::string input;
    std::string equation; // the same line with '=' in place of its relation
    std::string set;      // the line the inequality adds
};

void PrintTo(const InequalityLine& i, std::ostream* os) {
    *os << i.name;
}

std::vector<InequalityLine> inequality_lines() {
    return {
        {"between", "x^2 - 5x + 6 < 0", "x^2 - 5x + 6 = 0", "Розв'язок: 2 < x < 3"},
        {"between_closed", "1 -5 6 <= 0", "1 -5 6 = 0", "Розв'язок: 2 ≤ x ≤ 3"},
        {"outside", "x^2 - 5x + 6 > 0", "x^2 - 5x + 6 = 0", "Розв'язок: x < 2 або x > 3"},
        {"outside_closed", "x² − 5x + 6 ≥ 0", "x² − 5x + 6 = 0", "Розв'язок: x ≤ 2 або x ≥ 3"},
        {"surds", "x^2 - 3x + 1 > 0", "x^2 - 3x + 1 = 0",
         "Розв'язок: x < (3 − √5)/2 або x > (3 + √5)/2"},
        {"fraction_end", "2x² − 3x ≥ 5", "2x² − 3x = 5", "Розв'язок: x ≤ −1 або x ≥ 5/2"},
        {"a_negative_written_on_the_right", "4 > x^2", "4 = x^2", "Розв'язок: −2 < x < 2"},
        {"a_negative_outside", "-x^2 + 2 < 0 ", "-x^2 + 2 = 0 ", "Розв'язок: x < −√2 або x > √2"},
        {"factored", "(x − 1)(x + 2) > 0", "(x − 1)(x + 2) = 0", "Розв'язок: x < −2 або x > 1"},
        {"all_but_a_double_root", "x^2 - 6x + 9 > 0", "x^2 - 6x + 9 = 0", "Розв'язок: x ≠ 3"},
        {"a_double_root_alone", "x^2 - 6x + 9 <= 0", "x^2 - 6x + 9 = 0", "Розв'язок: x = 3"},
        {"every_x_with_a_double_root", "x^2 - 6x + 9 >= 0", "x^2 - 6x + 9 = 0", "Розв'язок: усі x"},
        {"no_x_with_a_double_root", "x^2 - 6x + 9 < 0", "x^2 - 6x + 9 = 0", "Розв'язок: жодного x"},
        {"every_x_without_roots", "1 0 1 > 0", "1 0 1 = 0", "Розв'язок: усі x"},
        {"no_x_without_roots", "x^2 + 1 <= 0", "x^2 + 1 = 0", "Розв'язок: жодного x"},
        {"variable_as_written", "швидкість² ≤ 4", "швидкість² = 4",
         "Розв'язок: −2 ≤ швидкість ≤ 2"},
        {"variable_typed", "1 0 -4 < 0 t", "1 0 -4 = 0 t", "Розв'язок: −2 < t < 2"},
        {"in_fractions", "0.5x^2 < 1 -f", "0.5x^2 = 1 -f", "Розв'язок: −√2 < x < √2"},
        {"decimals_exactly", "x^2 - 0.1 < 0", "x^2 - 0.1 = 0", "Розв'язок: −√10/10 < x < √10/10"},
        {"fraction_coefficients", "1/3 -1/2 1/7 >= 0", "1/3 -1/2 1/7 = 0",
         "Розв'язок: x ≤ (21 − √105)/28 або x ≥ (21 + √105)/28"},
        // Decimal exponents far beyond a double: the ends are still exact.
        {"far_exponents", "1e-400x^2 - 1e-400 < 0", "1e-400x^2 - 1e-400 = 0",
         "Розв'язок: −1 < x < 1"},
    };
}

class ConsoleInequality : public testing::TestWithParam<InequalityLine> {};

TEST_P(ConsoleInequality, AnswersTheEquationThenTheSet) {
    const InequalityLine& i = GetParam();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--exact"}}) {
        ConsoleChild::Setup setup;
        setup.arguments = arguments;
        const std::string answer = dialogue_output(i.input + "\n", setup);
        std::string expected = dialogue_output(i.equation + "\n", setup);
        ASSERT_TRUE(expected.ends_with("\n: \n")) << expected;
        expected.insert(expected.size() - 3, i.set + "\n");
        EXPECT_NE(expected.find("\nD = "), std::string::npos) << expected;
        EXPECT_TRUE(answer == expected) << first_difference(answer, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ConsoleInequality, testing::ValuesIn(inequality_lines()),
                         [](const auto& info) { return std::string(info.param.name); });

// One answer pinned byte for byte, --exact's line before the set's, and the next line read.
TEST(ConsoleInequality, ExactLineThenTheSet) {
    ConsoleChild::Setup setup;
    setup.arguments = {"--exact"};
    const std::string output = dialogue_output("x^2 - 3x + 1 > 0\n1 < x^2 < 4\n1 -5 6\n", setup);
    const std::string expected =
        usage +
        ": \nD = 5\n√D = 2.23606797749979\nx1 = 2.618033988749895\nx2 = 0.381966011250105\n\n"
        "(x - 2.618033988749895)(x - 0.381966011250105)\nТочно: x = (3 ± √5)/2\n"
        "Розв'язок: x < (3 − √5)/2 або x > (3 + √5)/2\n"
        ": два знаки нерівності\n"
        ": \nD = 1\n√D = 1\nx1 = 3\nx2 = 2\n\n(x - 3)(x - 2)\nТочно: x1 = 3, x2 = 2\n: \n";
    EXPECT_TRUE(output == expected) << first_difference(output, expected);
}

// Coefficients beyond exactness say so in the set's line, as --exact's says so in its own.
TEST(ConsoleInequality, BeyondExactnessSaysSo) {
    ConsoleChild::Setup setup;
    setup.arguments = {"--exact"};
    const std::string output = dialogue_output("1e3000000 1 1 < 0\n", setup);
    const std::string expected = usage +
                                 ": \nD = -4.000000000000000000000000000E+3000000\n√D = None\n"
                                 "Немає коренів\n"
                                 "Точно: порядки чисел завеликі для точного розв'язку\n"
                                 "Розв'язок: порядки чисел завеликі для точного розв'язку\n: \n";
    EXPECT_TRUE(output == expected) << first_difference(output, expected);
}

} // namespace
