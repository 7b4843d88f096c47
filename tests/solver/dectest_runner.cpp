// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the public decTest files against Dec: every case of the operations the calculator uses
// is checked for its result text and for the exact set of conditions it raised. Nothing traps
// here; conditions are compared as flags.
#include "dec.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace nelmora;

namespace {

// Counts how many cases pass, fail or are skipped, file by file and in total. main gathers the
// files and gives each its own FileRun, so no setting carries over from one file to the next.
// Within a file the order of lines matters: directives change context_ and unsupported_, and a
// case is judged under what the lines above it left there. A case goes from tokenize through
// in_scope to evaluate on its own copy of the context; then its text and flags are compared and
// tally_ is updated.
struct Tally {
    long passed = 0;
    long failed = 0;
    long skipped = 0;
    void add(const Tally& other) {
        passed += other.passed;
        failed += other.failed;
        skipped += other.skipped;
    }
};

// Folds A to Z only and passes other bytes through, so the result does not depend on the locale.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) {
        return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    });
    return text;
}

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into tokens; quotes may be single or double, a doubled quote inside stands
// for itself, and "--" outside quotes starts a comment.
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        // Tested only where a token begins: "a --b" stops after a, while "a--b" is one bare token.
        if (ch == '-' && i + 1 < line.size() && line[i + 1] == '-')
            break;
        Token token;
        // A quote opens a quoted token only as its first character. An empty pair '' still yields
        // a token, with empty text and quoted set, and a quote left open runs to the end of the
        // line.
        if (ch == '\'' || ch == '"') {
            token.quoted = true;
            ++i;
            while (i < line.size()) {
                if (line[i] == ch) {
                    // ch holds the opening quote, so the other kind is plain text inside. With
                    // single quotes outside, 'it''s' becomes it's, and a double quote between them
                    // is kept as it is.
                    if (i + 1 < line.size() && line[i + 1] == ch) {
                        token.text += ch;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text += line[i++];
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Keys are in lower case because handle lowers a name before looking it up. The map is ordered,
// which also fixes the order in which flag_text lists names.
const std::map<std::string, DecCondition>& condition_names() {
    static const std::map<std::string, DecCondition> names = {
        {"inexact", DecCondition::inexact},
        {"rounded", DecCondition::rounded},
        {"subnormal", DecCondition::subnormal},
        {"underflow", DecCondition::underflow},
        {"overflow", DecCondition::overflow},
        {"clamped", DecCondition::clamped},
        {"division_by_zero", DecCondition::division_by_zero},
        {"division_undefined", DecCondition::division_undefined},
        {"invalid_operation", DecCondition::invalid_operation},
        {"conversion_syntax", DecCondition::conversion_syntax},
        {"division_impossible", DecCondition::division_impossible},
        {"invalid_context", DecCondition::invalid_context},
    };
    return names;
}

std::string flag_text(DecCondition flags) {
    std::string text;
    for (const auto& [name, bit] : condition_names())
        if (any(flags & bit))
            text += (text.empty() ? "" : " ") + name;
    return text.empty() ? "(none)" : text;
}

// Expects a lowered name. An unknown one gives nullopt, which directive turns into skipping the
// cases that follow.
std::optional<Rounding> rounding_named(const std::string& name) {
    static const std::map<std::string, Rounding> modes = {
        {"ceiling", Rounding::ceiling},
        {"down", Rounding::down},
        {"floor", Rounding::floor},
        {"half_down", Rounding::half_down},
        {"half_even", Rounding::half_even},
        {"half_up", Rounding::half_up},
        {"up", Rounding::up},
        {"05up", Rounding::zero_five_up},
    };
    const auto it = modes.find(name);
    if (it == modes.end())
        return std::nullopt;
    return it->second;
}

// Decides by name and operand count together, so evaluate can index its operands without checking.
// power is accepted only when its second operand is spelled exactly 2, since it is answered by
// square: "power 3 2" runs, "power 3 2.0" is skipped.
bool in_scope(const std::string& op, const std::vector<Token>& operands) {
    static const std::vector<std::string> binary = {"add", "subtract", "multiply", "divide",
                                                    "compare"};
    static const std::vector<std::string> unary = {"plus", "minus", "abs", "tosci", "apply"};
    if (std::find(binary.begin(), binary.end(), op) != binary.end())
        return operands.size() == 2;
    if (std::find(unary.begin(), unary.end(), op) != unary.end())
        return operands.size() == 1;
    return op == "power" && operands.size() == 2 && operands[1].text == "2";
}

// Relies on in_scope having accepted op and the operand count: a name matched by no branch falls
// through to the last line.
Dec evaluate(const std::string& op, const std::vector<Dec>& x, DecContext& ctx) {
    if (op == "add")
        return add(x[0], x[1], ctx);
    if (op == "subtract")
        return subtract(x[0], x[1], ctx);
    if (op == "multiply")
        return multiply(x[0], x[1], ctx);
    if (op == "divide")
        return divide(x[0], x[1], ctx);
    if (op == "compare")
        return compare(x[0], x[1], ctx);
    if (op == "plus")
        return plus(x[0], ctx);
    if (op == "minus")
        return minus(x[0], ctx);
    if (op == "abs")
        return abs(x[0], ctx);
    // The exponent in x[1] is dropped here; in_scope let the case through only because it was 2.
    if (op == "power")
        return square(x[0], ctx);
    return apply(x[0], ctx); // tosci and apply: the conversion rounds to the context
}

class FileRun {
public:
    explicit FileRun(const std::filesystem::path& path) : path_(path) {}

    // Feeds lines in file order, as directives act on the cases below them. A file that cannot be
    // opened gives no lines and so a tally of zeros.
    Tally run() {
        std::ifstream in(path_);
        std::string line;
        while (std::getline(in, line))
            handle(line);
        return tally_;
    }

private:
    void handle(const std::string& line) {
        const auto tokens = tokenize(line);
        if (tokens.empty())
            return;
        const std::string first = lower(tokens[0].text);
        // An unquoted first word ending in a colon is a directive, never a case: "Precision: 9"
        // calls directive with "precision" and "9". Without a value it is ignored.
        if (!first.empty() && first.back() == ':' && !tokens[0].quoted) {
            if (tokens.size() >= 2)
                directive(first.substr(0, first.size() - 1), lower(tokens[1].text));
            return;
        }
        // The arrow must be unquoted, so a quoted '->' remains an operand.
        const auto arrow = std::find_if(tokens.begin(), tokens.end(),
                                        [](const Token& t) { return !t.quoted && t.text == "->"; });
        // Lines without an arrow, or with nothing after it, are not counted at all, not even as
        // skipped.
        if (tokens.size() < 2 || arrow == tokens.end() || arrow + 1 == tokens.end())
            return;
        const std::string id = tokens[0].text;
        const std::string op = lower(tokens[1].text);
        const std::vector<Token> operands(tokens.begin() + 2, arrow);
        const Token expected = *(arrow + 1);
        DecCondition expected_flags{};
        // Names are gathered as bits, so their order and any repetition make no difference; one
        // that is not in the table adds nothing.
        for (auto it = arrow + 2; it != tokens.end(); ++it) {
            const auto found = condition_names().find(lower(it->text));
            if (found != condition_names().end())
                expected_flags |= found->second;
        }
        // In decTest notation an unquoted # marks a null operand or an encoded bit pattern, not
        // number text. A quoted '#' is still passed on as ordinary text.
        const bool hex = std::any_of(operands.begin(), operands.end(),
                                     [](const Token& t) { return !t.quoted && t.text == "#"; }) ||
                         (!expected.quoted && expected.text.starts_with('#')) ||
                         std::any_of(operands.begin(), operands.end(), [](const Token& t) {
                             return !t.quoted && t.text.starts_with('#');
                         });
        if (!in_scope(op, operands) || hex || unsupported_) {
            ++tally_.skipped;
            return;
        }
        // A fresh copy for each case: flags raised by one must not show up in the next.
        DecContext ctx = context_;
        std::string got;
        DecCondition got_flags{};
        try {
            std::vector<Dec> values;
            // Operands are read with the same ctx that the operation uses, so conditions the
            // reading raises in it count towards the flags compared below.
            for (const auto& operand : operands)
                values.push_back(Dec::from_text(operand.text, ctx));
            const Dec result = evaluate(op, values, ctx);
            got = result.to_string();
            got_flags = ctx.flags;
        } catch (const std::exception& error) {
            // got_flags stays empty on this path. The message takes the place of the result, so an
            // exception shows up as an ordinary failed case and the run goes on.
            got = std::string("exception: ") + error.what();
        }
        // Both comparisons are exact: 1.0 does not match 1.00, and one flag too many fails a case
        // just as a missing one does.
        if (got == expected.text && got_flags == expected_flags) {
            ++tally_.passed;
            return;
        }
        ++tally_.failed;
        std::cout << "FAIL " << id << " " << op;
        for (const auto& operand : operands)
            std::cout << " '" << operand.text << "'";
        std::cout << " (precision " << context_.precision << ")\n    expected " << expected.text
                  << " [" << flag_text(expected_flags) << "]\n    got      " << got << " ["
                  << flag_text(got_flags) << "]\n";
    }

    // Settings last until a later directive changes them. A key that matches no branch is ignored
    // without a message.
    void directive(const std::string& key, const std::string& value) {
        try {
            if (key == "precision") {
                // stoll throws on text that is not a number or does not fit; the catch below then
                // reports it.
                context_.precision = std::stoll(value);
            } else if (key == "rounding") {
                const auto mode = rounding_named(value);
                // Assigned both ways, so a known mode further down the file lets cases run again.
                // Until then context_ keeps the mode it had.
                unsupported_ = !mode.has_value();
                if (mode)
                    context_.rounding = *mode;
            } else if (key == "maxexponent") {
                context_.emax = std::stoll(value);
            } else if (key == "minexponent") {
                context_.emin = std::stoll(value);
            } else if (key == "clamp") {
                context_.clamp = value != "0";
            } else if (key == "extended") {
                // Only the extended arithmetic (with specials and subnormals) is implemented.
                unsupported_ = value == "0";
            }
        } catch (const std::exception&) {
            std::cout << path_.filename().string() << ": bad directive " << key << ": " << value
                      << "\n";
            unsupported_ = true;
        }
    }

    std::filesystem::path path_;
    // Starting values for cases that come before the file's own directives. Traps are emptied so
    // that a condition is only recorded as a flag.
    DecContext context_ = [] {
        DecContext ctx;
        ctx.traps = {};
        ctx.precision = 9;
        ctx.rounding = Rounding::half_up;
        ctx.emax = 999;
        ctx.emin = -999;
        return ctx;
    }();
    // While set, a case is counted as skipped without being evaluated.
    bool unsupported_ = false;
    Tally tally_;
};

} // namespace

// Exit codes: 0 when nothing failed, 1 for a failed case, 2 for wrong arguments, 77 when there is
// nothing to run.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dectest_runner DIRECTORY\n";
        return 2;
    }
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error_code overload a missing directory does not throw: the loop body never runs
    // and error is set for the test below. The extension match is case-sensitive.
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], error))
        if (entry.path().extension() == ".decTest")
            files.push_back(entry.path());
    if (error || files.empty()) {
        // A clone with nothing beside it has no conformance files: that is a skip, not a
        // failure, and ctest reports it as one through this exit code.
        std::cout << "skipped: no .decTest files in " << argv[1]
                  << "; configure with -DTARVEXA_DECTEST_DIR=<directory> to use others\n";
        return 77;
    }
    // Directory iteration has no specified order; sorting keeps the output the same from run to
    // run.
    std::sort(files.begin(), files.end());
    Tally total;
    for (const auto& file : files) {
        const Tally tally = FileRun(file).run();
        std::cout << file.filename().string() << ": " << tally.passed << " passed, " << tally.failed
                  << " failed, " << tally.skipped << " skipped\n";
        total.add(tally);
    }
    std::cout << total.passed << " passed, " << total.failed << " failed, " << total.skipped
              << " skipped\n";
    return total.failed == 0 ? 0 : 1;
}
