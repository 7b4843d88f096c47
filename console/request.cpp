// SPDX-License-Identifier: GPL-3.0-or-later
#include "request.h"

#include "dec.h"
#include "frc.h"

#include <array>
#include <cstddef>

namespace nelmora {

namespace {

constexpr std::string_view fraction_switch = "-f";

// Only the first five tokens matter, so a line of thousands of tokens is not split further.
constexpr std::size_t tokens_read = 5;

struct Tokens {
    // Left unset past count: a line pays for no clearing of tokens it does not have.
    struct Span {
        const char* data;
        std::size_t size;
    };
    std::array<Span, tokens_read> spans;
    std::size_t count = 0;
    bool slash = false; ///< whether one of the first three holds a '/', a fraction

    std::string_view operator[](std::size_t i) const { return {spans[i].data, spans[i].size}; }
};

Tokens first_tokens(std::string_view line, const Blanks& blanks) {
    Tokens t;
    const char* p = line.data();
    const char* const end = p + line.size();
    // Counted in locals, not in t: the table's byte reads may alias t's fields for all the
    // compiler knows, which would send every one of them through memory.
    std::size_t count = 0;
    bool fractions = false;
    while (count < tokens_read) {
        p = blanks.skip_blanks(p, end);
        if (p == end)
            break;
        const char* const start = p;
        // The coefficients' slashes are looked for on the way, not in three passes more.
        bool slash = false;
        p = blanks.skip_value(p, end, slash);
        if (slash && count < 3)
            fractions = true;
        t.spans[count++] = {start, static_cast<std::size_t>(p - start)};
    }
    t.count = count;
    t.slash = fractions;
    return t;
}

bool reads_as_number(std::string_view token) {
    InputProblem problem{};
    if (Dec::read(token, problem) || problem == InputProblem::exponent_out_of_range)
        return true;
    return Frc::read(token, problem) || problem != InputProblem::not_a_number;
}

} // namespace

std::variant<Request, InputFailure> parse_request(std::string_view line, const Blanks& blanks) {
    const Tokens t = first_tokens(line, blanks);
    if (t.count < 3)
        return InputFailure{InputProblem::too_few_values, {}};

    Request req{t[0], t[1], t[2]};
    // The first rule that fits wins, so "-f -f" names the variable "-f".
    if (t.count >= 5 && t[4] == fraction_switch) {
        req.var = t[3];
        req.fractions = true;
    } else if (t.count >= 4 && t[3] == fraction_switch) {
        req.fractions = true;
    } else if (t.count >= 4) {
        req.var = t[3];
    }
    if (t.slash)
        req.fractions = true;
    return req;
}

bool is_written_equation(std::string_view line, const Blanks& blanks) {
    if (line.find('=') == std::string_view::npos)
        return false;
    const Tokens t = first_tokens(line, blanks);
    return t.count < 3 || !reads_as_number(t[0]) || !reads_as_number(t[1]) ||
           !reads_as_number(t[2]);
}

WrittenLine split_fraction_switch(std::string_view line, const Blanks& blanks) {
    // The last value, found walking forwards: the blanks of a multi-byte encoding cannot be
    // told walking backwards.
    const char* p = line.data();
    const char* const end = p + line.size();
    const char* last_start = nullptr;
    const char* last_end = nullptr;
    const char* blank_before = nullptr; // where the blanks before the last value begin
    const char* blanks_from = p;
    while (p != end) {
        blanks_from = p;
        p = blanks.skip_blanks(p, end);
        if (p == end)
            break;
        blank_before = blanks_from;
        last_start = p;
        bool slash = false;
        p = blanks.skip_value(p, end, slash);
        last_end = p;
    }
    const bool switched =
        last_start != nullptr && last_start != blank_before &&
        std::string_view(last_start, static_cast<std::size_t>(last_end - last_start)) ==
            fraction_switch;
    if (!switched)
        return {line, false};
    return {line.substr(0, static_cast<std::size_t>(blank_before - line.data())), true};
}

} // namespace nelmora
