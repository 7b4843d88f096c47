// SPDX-License-Identifier: GPL-3.0-or-later
// The console's side of the locale's character encoding: its fixed texts written in that
// encoding, and which bytes of a typed line are white space there. Everything is worked out
// once at start, so a line costs the same in every locale.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nelmora {

/// The white space of one encoding: the ASCII blanks, tabs and line ends, and the other Unicode
/// white space (no-break space, the typographic spaces U+2000 to U+200A, U+3000, ...) as that
/// encoding writes it.
class Blanks {
public:
    /// Unicode white space in UTF-8.
    Blanks();

    /// ASCII white space and the single bytes in `more`, for an encoding of one byte a
    /// character.
    static Blanks single_bytes(std::string_view more);

    /// The length of the white space that starts at `p`, 0 if none; `p` is before `end`.
    std::size_t at(const char* p, const char* end) const {
        const unsigned char first = static_cast<unsigned char>(*p);
        switch (kind_[first]) {
        case Kind::other:
        case Kind::slash:
            return 0;
        case Kind::blank:
            return 1;
        case Kind::lead:
            return utf8_at(p, end);
        }
        return 0;
    }

    /// Past the blanks from `p` on.
    const char* skip_blanks(const char* p, const char* end) const {
        while (p != end) {
            const std::size_t blank = at(p, end);
            if (blank == 0)
                break;
            p += blank;
        }
        return p;
    }

    /// Past the value that starts at `p`; `slash` is set where a '/' is met on the way.
    const char* skip_value(const char* p, const char* end, bool& slash) const {
        // Every line passes here byte by byte: a byte that starts no blank is told from one
        // table look.
        for (; p != end; ++p) {
            const Kind kind = kind_[static_cast<unsigned char>(*p)];
            if (kind == Kind::other)
                continue;
            if (kind == Kind::slash)
                slash = true;
            else if (kind == Kind::blank || utf8_at(p, end) != 0)
                break;
        }
        return p;
    }

private:
    // A slash is no blank; it is marked only so that a value's fractions are seen at once.
    enum class Kind : unsigned char { other, blank, lead, slash };
    void mark_slash();
    std::size_t utf8_at(const char* p, const char* end) const;

    std::array<Kind, 256> kind_{};
};

/// Typed text between the locale's encoding and UTF-8, which the reader of written equations
/// reads; its name and the pieces its failures quote go back the other way.
class Recoder {
public:
    explicit Recoder(const char* codeset);
    ~Recoder();
    Recoder(const Recoder&) = delete;
    Recoder& operator=(const Recoder&) = delete;

    /// Whether iconv converts between the two.
    bool ok() const;
    /// The text in UTF-8; nothing where a byte stands for no character of the encoding.
    std::optional<std::string> to_utf8(std::string_view text) const;
    /// The text in the encoding; the UTF-8 bytes unchanged where a character has no place there.
    std::string from_utf8(std::string_view text) const;

private:
    std::optional<std::string> convert(void* cd, std::string_view text) const;
    void* to_utf8_;
    void* from_utf8_;
};

/// The words of the console's failure lines. Each is a whole line or the fixed part that comes
/// before (or after) the data the line quotes.
enum class Failure : unsigned char {
    too_few_values,        ///< "замало значень: потрібно a b c"
    not_a_number,          ///< "не число: ", before the typed text
    exponent_out_of_range, ///< " (порядок поза межами)", after it
    comma_hint, ///< " (потрібна крапка: ", after it, before the number with a point
    not_quadratic,        ///< "a = 0: це не квадратне рівняння"
    a_too_small,          ///< "a замале: 2a не відрізнити від 0"
    division_by_zero,     ///< "ділення на нуль", a zero denominator
    invalid_operation,    ///< "недопустима операція: ", before what it was
    comparison_with_nan,  ///< "порівняння з NaN"
    signalling_nan,       ///< "сигнальне NaN"
    nan_payload_too_long, ///< "задовгий вміст NaN"
    overflow,             ///< "переповнення: результат завеликий"
    underflow, ///< "результат замалий для 28 цифр: ...", a step far out that lost digits
    arithmetic_failure, ///< "помилка обчислення", a condition the console never traps
    too_large_for_double, ///< "дискримінант завеликий для числа подвійної точності"
    line_too_long,        ///< "рядок задовгий: понад ", before the limit in MiB
    mebibytes,            ///< " МіБ", after it
    too_large_to_handle,  ///< "надто велике значення для обробки"
    unexpected,           ///< "непередбачена помилка"
    // A written equation's.
    cannot_read,      ///< "не вдається прочитати '", before the piece quoted
    quote_end,        ///< "'", after it
    highest_power,    ///< "': найвищий степінь 2", after it
    beyond_range,     ///< "': завелике або замале", after it
    unclosed_bracket, ///< "незакрита дужка: '", before the piece
    two_variables,    ///< "дві змінні: ", before the first name
    and_word,         ///< " і ", between the names
    no_equals,        ///< "немає знака '='"
    several_equals,   ///< "більше ніж один знак '='"
    nothing_before_equals, ///< "нічого перед '='"
    nothing_after_equals,  ///< "нічого після '='"
    brackets_too_deep, ///< "дужки вкладено глибше, ніж на ", before the limit
    levels,            ///< " рівнів", after it
    square_hint,       ///< " (квадрат ", before the name
    written_as,        ///< " записують як ", between the name and its name again
    true_for_every,    ///< ": правильно для кожного ", before the name
    none_before,       ///< ": жодне ", before the name
    none_after,        ///< " не підходить", after it
    // An inequality's.
    two_relations,           ///< "два знаки нерівності"
    relation_and_equals,     ///< "знак нерівності і '='"
    nothing_before_relation, ///< "нічого перед '", before the sign quoted
    nothing_after_relation,  ///< "нічого після '", before the sign quoted
    a_cancels, ///< "a скорочується: це не квадратна нерівність"
    not_quadratic_inequality, ///< "a = 0: це не квадратна нерівність"
};
inline constexpr std::size_t failure_count = std::size_t(Failure::not_quadratic_inequality) + 1;

/// The fixed texts the console writes, and the white space it reads, in one encoding.
struct ConsoleText {
    std::string usage;     ///< the five lines shown once at start
    std::string root_head; ///< "√D = ", before the square root of D
    std::string no_roots;  ///< "Немає коренів" with its line end
    Blanks blanks;
    std::array<std::string, failure_count> failures;

    // The command line's texts.
    std::string help; ///< --help's whole text, "Використання: nelmora [ПАРАМЕТР]..."
    std::string licence;        ///< --version's line after the name and version
    std::string unknown_option; ///< "невідомий параметр: ", before the option as typed
    std::string see_help;       ///< " (див. nelmora --help)", after it

    // The line --exact adds.
    std::string exact_head;      ///< "Точно: "
    std::string double_root;     ///< ", двократний корінь", after a double root
    std::string exact_too_large; ///< the line where the typed exponents are beyond exactness

    // The line an inequality adds: "Розв'язок: 2 < x < 3".
    std::string set_head; ///< "Розв'язок: "
    std::string or_word;  ///< " або ", between the two statements of a set outside the roots
    std::string every;    ///< "усі ", before the variable
    std::string no;       ///< "жодного ", before the variable
    std::string set_too_large; ///< the line where the typed exponents are beyond exactness

    // The signs of the exact roots, in this encoding, or their ASCII stand-ins where it has
    // none: "√" or nothing (then √5 is written sqrt(5)), "±" or "+-", "−" or "-".
    std::string sqrt_sign;
    std::string plus_minus;
    std::string minus_sign;
    // And of the set's relations: "≤" or "<=", "≥" or ">=", "≠" or "!=".
    std::string less_equal;
    std::string greater_equal;
    std::string not_equal;

    /// Null where the encoding is UTF-8 (or taken for it).
    std::shared_ptr<const Recoder> recoder;

    const std::string& failure(Failure f) const { return failures[std::size_t(f)]; }

    /// An exact-roots text of the solver (UTF-8, with √, ± and −) in this encoding: "(3 ± √5)/2"
    /// stays so in UTF-8 and KOI8-U, and reads "(3 +- sqrt(5))/2" in Latin-1; ≤, ≥ and ≠ read
    /// "<=", ">=" and "!=" where the encoding lacks them.
    std::string math(std::string_view utf8) const;

    /// The texts as this source holds them, in UTF-8.
    static const ConsoleText& utf8();

    /// The texts in the encoding `codeset` (a name iconv knows, such as KOI8-U). A text whose
    /// characters the encoding cannot all hold is written in its Latin transliteration instead
    /// ("sqrt(D) = " for "√D = "). Only an encoding of one byte a character (`single_byte`)
    /// gets white space beyond ASCII, since elsewhere a byte may be part of a longer character.
    /// UTF-8, plain ASCII and an encoding iconv does not know keep the UTF-8 texts.
    static ConsoleText for_codeset(const char* codeset, bool single_byte);
};

} // namespace nelmora
