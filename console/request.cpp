// SPDX-License-Identifier: GPL-3.0-or-later
#include "request.h"

#include "line_form.h"
#include "pasted_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace nelmora {

namespace {

constexpr std::string_view fraction_switch = "-f";

// Only the first seven tokens matter (a b c, "= 0", a variable and -f), so a line of thousands
// of tokens is not split further.
constexpr std::size_t tokens_read = 7;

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
    // The first tokens as views, for the rule that tells a line's form.
    std::array<std::string_view, tokens_read> views() const {
        std::array<std::string_view, tokens_read> v{};
        for (std::size_t i = 0; i < count; ++i)
            v[i] = (*this)[i];
        return v;
    }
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

// Whether `text`, in the encoding of `recoder` (UTF-8 where there is none), holds a relation's
// sign. Only a text beyond ASCII is converted, where a sign might be ≤ or ≥ in a legacy
// encoding; most lines are told without it.
bool holds_sign(std::string_view text, const Recoder* recoder) {
    if (holds_relation_sign(text))
        return true;
    if (!recoder || std::all_of(text.begin(), text.end(),
                                [](char ch) { return static_cast<unsigned char>(ch) < 0x80; }))
        return false;
    const std::optional<std::string> utf8 = recoder->to_utf8(text);
    return utf8 && holds_relation_sign(*utf8);
}

} // namespace

std::variant<Request, InputFailure> parse_request(std::string_view line, const Blanks& blanks,
                                                  const Recoder* recoder) {
    const Tokens t = first_tokens(line, blanks);
    if (t.count < 3)
        return InputFailure{InputProblem::too_few_values, {}};

    // Values listed with commas, "1, -5, 6": the comma after a number only separates.
    Request req{without_ending_comma(t[0]), without_ending_comma(t[1]), without_ending_comma(t[2])};
    // The parameters follow a b c, and "= 0" or "< 0" after them where it is written out.
    auto views = t.views();
    // The sign as the rule reads it, in UTF-8; the views keep pointing into the line otherwise.
    std::optional<std::string> sign;
    if (recoder && t.count >= 5 && holds_sign(t[3], recoder) && !holds_relation_sign(t[3])) {
        sign = recoder->to_utf8(t[3]);
        views[3] = *sign;
    }
    const std::span first(views.data(), t.count);
    const std::size_t p = 3 + right_side_values(first);
    req.relation = right_side_relation(first);
    // The first rule that fits wins, so "-f -f" names the variable "-f".
    if (t.count >= p + 2 && t[p + 1] == fraction_switch) {
        req.var = t[p];
        req.fractions = true;
    } else if (t.count >= p + 1 && t[p] == fraction_switch) {
        req.fractions = true;
    } else if (t.count >= p + 1) {
        req.var = t[p];
    }
    if (t.slash)
        req.fractions = true;
    return req;
}

bool is_written_equation(std::string_view line, const Blanks& blanks, const Recoder* recoder) {
    const Tokens t = first_tokens(line, blanks);
    const auto views = t.views();
    const std::span first(views.data(), t.count);
    // A legacy encoding's ≤ or ≥ is told as the rule reads it, in UTF-8; a b c are ASCII either
    // way.
    if (recoder && !holds_relation_sign(line) && holds_sign(line, recoder))
        if (const std::optional<std::string> utf8 = recoder->to_utf8(line))
            return line_form(*utf8, first) == LineForm::written;
    return line_form(line, first) == LineForm::written;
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
