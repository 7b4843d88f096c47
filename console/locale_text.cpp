// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale_text.h"

#include "white_space.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <optional>

namespace nelmora {

namespace {

// Two or three bytes: every character above is below U+10000.
std::string to_utf8(char32_t ch) {
    // The result has no one-byte form, so `ch` must be at least 0x80. U+00A0 gives 0xC0 | 2 =
    // 0xC2, then 0x80 | 0x20 = 0xA0.
    if (ch < 0x800)
        return {static_cast<char>(0xC0 | ch >> 6), static_cast<char>(0x80 | (ch & 0x3F))};
    // Twelve bits go into the two bytes after the lead: U+2009 gives 0xE2, 0x80, 0x89.
    return {static_cast<char>(0xE0 | ch >> 12), static_cast<char>(0x80 | (ch >> 6 & 0x3F)),
            static_cast<char>(0x80 | (ch & 0x3F))};
}

// Each fixed text as written here, and in Latin letters (the Ukrainian national
// transliteration) for an encoding that cannot hold it.
struct FixedText {
    // Views of string literals, which last as long as the program, so a table entry owns nothing.
    std::string_view utf8, latin;
};

constexpr FixedText usage_text = {"Ввід:\n"
                                  "            a b c [змінна] [-f (для звичайних дробів)]\n"
                                  "          \n"
                                  "            [] - опціонально\n"
                                  "          \n",
                                  "Vvid:\n"
                                  "            a b c [zminna] [-f (dlia zvychainykh drobiv)]\n"
                                  "          \n"
                                  "            [] - optsionalno\n"
                                  "          \n"};
// A head only: the value and the line end come from whoever prints it. Texts that are whole lines,
// such as the next one, carry their own '\n'.
constexpr FixedText root_text = {"√D = ", "sqrt(D) = "};
constexpr FixedText no_roots_text = {"Немає коренів\n", "Nemaie koreniv\n"};

// In the order of Failure.
constexpr std::array<FixedText, failure_count> failure_texts = {{
    {"замало значень: потрібно a b c", "zamalo znachen: potribno a b c"},
    {"не число: ", "ne chyslo: "},
    {" (порядок поза межами)", " (poriadok poza mezhamy)"},
    {" (потрібна крапка: ", " (potribna krapka: "},
    {"a = 0: це не квадратне рівняння", "a = 0: tse ne kvadratne rivniannia"},
    {"a замале: 2a не відрізнити від 0", "a zamale: 2a ne vidriznyty vid 0"},
    {"ділення на нуль", "dilennia na nul"},
    {"недопустима операція: ", "nedopustyma operatsiia: "},
    {"порівняння з NaN", "porivniannia z NaN"},
    {"сигнальне NaN", "syhnalne NaN"},
    {"задовгий вміст NaN", "zadovhyi vmist NaN"},
    {"переповнення: результат завеликий", "perepovnennia: rezultat zavelykyi"},
    {"результат замалий для 28 цифр: розв'яжіть у дробах (-f)",
     "rezultat zamalyi dlia 28 tsyfr: rozviazhit u drobakh (-f)"},
    {"помилка обчислення", "pomylka obchyslennia"},
    {"дискримінант завеликий для числа подвійної точності",
     "dyskryminant zavelykyi dlia chysla podviinoi tochnosti"},
    {"рядок задовгий: понад ", "riadok zadovhyi: ponad "},
    {" МіБ", " MiB"},
    {"надто велике значення для обробки", "nadto velyke znachennia dlia obrobky"},
    {"непередбачена помилка", "neperedbachena pomylka"},
    {"не вдається прочитати '", "ne vdaietsia prochytaty '"},
    {"'", "'"},
    {"': найвищий степінь 2", "': naivyshchyi stepin 2"},
    {"': завелике або замале", "': zavelyke abo zamale"},
    {"незакрита дужка: '", "nezakryta duzhka: '"},
    {"дві змінні: ", "dvi zminni: "},
    {" і ", " i "},
    {"немає знака '='", "nemaie znaka '='"},
    {"більше ніж один знак '='", "bilshe nizh odyn znak '='"},
    {"нічого перед '='", "nichoho pered '='"},
    {"нічого після '='", "nichoho pislia '='"},
    {"дужки вкладено глибше, ніж на ", "duzhky vkladeno hlybshe, nizh na "},
    {" рівнів", " rivniv"},
    {" (квадрат ", " (kvadrat "},
    {" записують як ", " zapysuiut yak "},
    {": правильно для кожного ", ": pravylno dlia kozhnoho "},
    {": жодне ", ": zhodne "},
    {" не підходить", " ne pidkhodyt"},
    {"два знаки нерівності", "dva znaky nerivnosti"},
    {"знак нерівності і '='", "znak nerivnosti i '='"},
    {"нічого перед '", "nichoho pered '"},
    {"нічого після '", "nichoho pislia '"},
    {"a скорочується: це не квадратна нерівність", "a skorochuietsia: tse ne kvadratna nerivnist"},
    {"a = 0: це не квадратна нерівність", "a = 0: tse ne kvadratna nerivnist"},
}};

constexpr FixedText help_text = {
    "Використання: nelmora [ПАРАМЕТР]...\n"
    "Розв'язує квадратні рівняння ax^2 + bx + c = 0, по одному на рядок:\n"
    "    a b c [змінна] [-f]\n"
    "a, b, c: цілі, десяткові з крапкою (1.5, 2e-3) або звичайні дроби (1/3);\n"
    "-f або дріб серед a, b, c: точні дроби замість 28 значущих цифр.\n"
    "Або рівняння, як його записано: 2x^2 - 3x = 5, (x - 1)(x + 2) = 0 [-f].\n"
    "Або нерівність (<, >, <=, >=): x^2 - 5x + 6 < 0, 4 > x^2 [-f].\n"
    "Кінець: Ctrl-C або кінець вводу (Ctrl-D).\n"
    "\n"
    "Параметри:\n"
    "      --exact    після кожної відповіді ще рядок із точними коренями\n"
    "  -h, --help     показати цю довідку й вийти\n"
    "  -v, --version  показати версію й вийти\n"
    "\n"
    "Докладніше: man nelmora\n",
    "Vykorystannia: nelmora [PARAMETR]...\n"
    "Rozviazuie kvadratni rivniannia ax^2 + bx + c = 0, po odnomu na riadok:\n"
    "    a b c [zminna] [-f]\n"
    "a, b, c: tsili, desiatkovi z krapkoiu (1.5, 2e-3) abo zvychaini droby (1/3);\n"
    "-f abo drib sered a, b, c: tochni droby zamist 28 znachushchykh tsyfr.\n"
    "Abo rivniannia, yak yoho zapysano: 2x^2 - 3x = 5, (x - 1)(x + 2) = 0 [-f].\n"
    "Abo nerivnist (<, >, <=, >=): x^2 - 5x + 6 < 0, 4 > x^2 [-f].\n"
    "Kinets: Ctrl-C abo kinets vvodu (Ctrl-D).\n"
    "\n"
    "Parametry:\n"
    "      --exact    pislia kozhnoi vidpovidi shche riadok iz tochnymy koreniamy\n"
    "  -h, --help     pokazaty tsiu dovidku i vyity\n"
    "  -v, --version  pokazaty versiiu i vyity\n"
    "\n"
    "Dokladnishe: man nelmora\n"};
constexpr FixedText licence_text = {
    "Ліцензія GPLv3+: GNU GPL версії 3 або новішої <https://gnu.org/licenses/gpl.html>.\n",
    "Litsenziia GPLv3+: GNU GPL versii 3 abo novishoi <https://gnu.org/licenses/gpl.html>.\n"};
constexpr FixedText unknown_option_text = {"невідомий параметр: ", "nevidomyi parametr: "};
constexpr FixedText see_help_text = {" (див. nelmora --help)", " (dyv. nelmora --help)"};
constexpr FixedText exact_head_text = {"Точно: ", "Tochno: "};
constexpr FixedText double_root_text = {", двократний корінь", ", dvokratnyi korin"};
// Appended to an answer as it stands, with nothing put after it, so the line end must stay in both
// forms.
constexpr FixedText exact_too_large_text = {
    "Точно: порядки чисел завеликі для точного розв'язку\n",
    "Tochno: poriadky chysel zavelyki dlia tochnoho rozviazku\n"};
constexpr FixedText set_head_text = {"Розв'язок: ", "Rozviazok: "};
constexpr FixedText or_word_text = {" або ", " abo "};
constexpr FixedText every_text = {"усі ", "usi "};
constexpr FixedText no_text = {"жодного ", "zhodnoho "};
constexpr FixedText set_too_large_text = {
    "Розв'язок: порядки чисел завеликі для точного розв'язку\n",
    "Rozviazok: poriadky chysel zavelyki dlia tochnoho rozviazku\n"};

// These signs are looked for byte by byte in math() and converted one at a time in for_codeset(),
// so narrow literals have to be compiled as UTF-8.
constexpr std::string_view sqrt_utf8 = "\u221A";
constexpr std::string_view plus_minus_utf8 = "\u00B1";
// U+2212, not the ASCII hyphen: math() replaces only this one, and a plain '-' passes through
// unchanged.
constexpr std::string_view minus_utf8 = "\u2212";
constexpr std::string_view less_equal_utf8 = "\u2264";
constexpr std::string_view greater_equal_utf8 = "\u2265";
constexpr std::string_view not_equal_utf8 = "\u2260";

// One direction only, from UTF-8 to the given encoding, for the fixed texts while for_codeset()
// builds them. It owns its iconv descriptor, hence no copies: two destructors would close the same
// one.
class Converter {
public:
    // iconv_open takes the target encoding first and the source second.
    explicit Converter(const char* codeset) : cd_(iconv_open(codeset, "UTF-8")) {}
    ~Converter() {
        // A failed iconv_open gives -1, which is no descriptor and must not be closed.
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole text in the target encoding; nothing if any character has no place there.
    std::optional<std::string> convert(std::string_view text) {
        // Back to the initial shift state. One descriptor serves many texts, and a conversion that
        // failed halfway could leave its state to the next.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // iconv wants a pointer to non-const input, so it is given a copy.
        std::string in(text);
        // No encoding iconv offers takes more than four bytes for a character, and the
        // reset sequence of a stateful one fits in the slack.
        std::string out(text.size() * 4 + 16, '\0');
        char* from = in.data();
        std::size_t from_left = in.size();
        char* to = out.data();
        std::size_t to_left = out.size();
        // The first call converts; the second, with no input, writes whatever sequence a stateful
        // encoding needs to return to its initial state. Without it such a text would leave the
        // terminal shifted.
        if (iconv(cd_, &from, &from_left, &to, &to_left) == static_cast<std::size_t>(-1) ||
            iconv(cd_, nullptr, nullptr, &to, &to_left) == static_cast<std::size_t>(-1))
            return std::nullopt;
        // What is left of the room is cut off. "√D = " is 7 bytes, so the room is 44; in KOI8-U it
        // takes 5, 39 are left, and the size becomes 44 - 39 = 5.
        out.resize(out.size() - to_left);
        return out;
    }

    // The choice is made for each text by itself, so one encoding can mix the two forms:
    // Windows-1251 has the Cyrillic letters but no √, so it gets "Немає коренів" in Cyrillic and
    // "sqrt(D) = " in Latin letters.
    std::string convert_or_latin(const FixedText& text) {
        if (auto converted = convert(text.utf8))
            return *converted;
        // The Latin form is converted as well, because an encoding need not share ASCII's bytes.
        // If even that fails, the ASCII bytes are used as they are.
        return convert(text.latin).value_or(std::string(text.latin));
    }

private:
    iconv_t cd_;
};

// These names take the UTF-8 texts with no conversion. "ANSI_X3.4-1968" is what glibc calls the
// ASCII of the C locale. The comparison is exact, so any other spelling goes on to iconv.
bool is_utf8_or_ascii(std::string_view codeset) {
    return codeset == "UTF-8" || codeset == "ANSI_X3.4-1968" || codeset.empty();
}

} // namespace

// One descriptor for each direction. Either may fail to open, so ok() has to be asked before any
// conversion.
Recoder::Recoder(const char* codeset)
    : to_utf8_(iconv_open("UTF-8", codeset)), from_utf8_(iconv_open(codeset, "UTF-8")) {}

Recoder::~Recoder() {
    // Each handle is tested by itself, since one may be open while the other failed.
    for (void* cd : {to_utf8_, from_utf8_})
        if (cd != reinterpret_cast<void*>(-1))
            iconv_close(static_cast<iconv_t>(cd));
}

bool Recoder::ok() const {
    return to_utf8_ != reinterpret_cast<void*>(-1) && from_utf8_ != reinterpret_cast<void*>(-1);
}

// Gives the whole text converted or nothing, never a part. Though const, it changes the shift
// state behind the handle, so two threads must not use one Recoder at the same time.
std::optional<std::string> Recoder::convert(void* handle, std::string_view text) const {
    const auto cd = static_cast<iconv_t>(handle);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string in(text);
    // Room for most texts at once; the rest grows as iconv asks, so a line costs its length.
    std::string out(text.size() + text.size() / 2 + 16, '\0');
    char* from = in.data();
    std::size_t from_left = in.size();
    // An offset rather than a pointer, because growing `out` may move its bytes; `to` is worked
    // out afresh on every turn.
    std::size_t done = 0;
    // Two phases share the loop: first the text, then the closing shift sequence. Either can run
    // out of room, and `flushing` makes the retry resume in the right phase.
    for (bool flushing = false;;) {
        char* to = out.data() + done;
        std::size_t to_left = out.size() - done;
        const std::size_t status = flushing ? iconv(cd, nullptr, nullptr, &to, &to_left)
                                            : iconv(cd, &from, &from_left, &to, &to_left);
        done = out.size() - to_left;
        if (status != static_cast<std::size_t>(-1)) {
            if (flushing)
                break;
            flushing = true;
            continue;
        }
        // Only a lack of room is worth another try. An invalid or cut-off character, or one the
        // target lacks, fails the whole text.
        if (errno != E2BIG)
            return std::nullopt;
        // `from` and `from_left` already stand behind what was converted, so the next turn carries
        // on from there. 100 Cyrillic letters of one byte each start with room for 166 bytes, fill
        // it after 83 letters, and finish the 200 bytes in the enlarged 332.
        out.resize(out.size() * 2);
    }
    out.resize(done);
    return out;
}

std::optional<std::string> Recoder::to_utf8(std::string_view text) const {
    return convert(to_utf8_, text);
}

// Text that does not fit the encoding comes back unconverted, in UTF-8, so a message still has
// something to quote.
std::string Recoder::from_utf8(std::string_view text) const {
    return convert(from_utf8_, text).value_or(std::string(text));
}

// The table sorts a byte by its value alone: a blank by itself, the possible start of a longer
// blank, a slash, or anything else.
Blanks::Blanks() {
    for (char ch : ascii_white_space)
        kind_[static_cast<unsigned char>(ch)] = Kind::blank;
    // A lead byte is only a hint, for other characters share it: 0xE2 begins both U+2003, a space,
    // and √. utf8_at() decides.
    for (char32_t ch : unicode_white_space)
        kind_[static_cast<unsigned char>(to_utf8(ch)[0])] = Kind::lead;
    mark_slash();
}

// Marks '/' only if nothing else has claimed it, so it must run after the blanks are entered.
void Blanks::mark_slash() {
    if (kind_['/'] == Kind::other)
        kind_['/'] = Kind::slash;
}

// The table for a line that is not UTF-8: `more` holds the encoding's own one-byte blanks, added
// to the ASCII ones.
Blanks Blanks::single_bytes(std::string_view more) {
    Blanks b;
    // Wipes the lead marks the constructor made, since here such a byte may be a whole letter:
    // 0xE2 is "в" in Windows-1251. The ASCII blanks and the slash go too and are entered again
    // below.
    b.kind_.fill(Kind::other);
    for (char ch : ascii_white_space)
        b.kind_[static_cast<unsigned char>(ch)] = Kind::blank;
    for (char ch : more)
        b.kind_[static_cast<unsigned char>(ch)] = Kind::blank;
    b.mark_slash();
    return b;
}

// Returns the length in bytes of the white space at `p`, or 0 if there is none. `p` must be before
// `end` and on a byte marked as a lead, because the length is judged from that byte alone.
std::size_t Blanks::utf8_at(const char* p, const char* end) const {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const std::size_t length = s[0] < 0xE0 ? 2 : 3;
    // A character cut off by the end of the line is no blank, and its missing bytes must not be
    // read.
    if (static_cast<std::size_t>(end - p) < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    // The reverse of to_utf8(char32_t): 0xE2 0x80 0x89 gives 0x2000 | 0 | 9 = U+2009.
    const char32_t ch = length == 2 ? char32_t(s[0] & 0x1F) << 6 | char32_t(s[1] & 0x3F)
                                    : char32_t(s[0] & 0x0F) << 12 | char32_t(s[1] & 0x3F) << 6 |
                                          char32_t(s[2] & 0x3F);
    return is_unicode_white_space(ch) ? length : 0;
}

// Rewrites the mathematical signs of a UTF-8 text as this encoding writes them. Everything else is
// copied byte by byte; a sign can match only at the start of a character, as UTF-8 lead bytes
// never occur inside one.
std::string ConsoleText::math(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::string_view rest = utf8.substr(i);
        if (rest.starts_with(sqrt_utf8)) {
            i += sqrt_utf8.size();
            // An empty `sqrt_sign` is how for_codeset() says that the encoding has no √.
            if (!sqrt_sign.empty()) {
                out += sqrt_sign;
                continue;
            }
            // Without the sign the radicand needs its brackets: 2√3 is 2sqrt(3).
            const std::size_t digits_end = utf8.find_first_not_of("0123456789", i);
            // The radicand is the run of decimal digits behind the sign, up to the end of the text
            // if nothing follows: "1 + √12" becomes "1 + sqrt(12)".
            const std::size_t end = digits_end == std::string_view::npos ? utf8.size() : digits_end;
            out.append("sqrt(").append(utf8.substr(i, end - i)).append(")");
            i = end;
        } else if (rest.starts_with(plus_minus_utf8)) {
            out += plus_minus;
            i += plus_minus_utf8.size();
        } else if (rest.starts_with(minus_utf8)) {
            out += minus_sign;
            i += minus_utf8.size();
        } else if (rest.starts_with(less_equal_utf8)) {
            out += less_equal;
            i += less_equal_utf8.size();
        } else if (rest.starts_with(greater_equal_utf8)) {
            out += greater_equal;
            i += greater_equal_utf8.size();
        } else if (rest.starts_with(not_equal_utf8)) {
            out += not_equal;
            i += not_equal_utf8.size();
        } else {
            out += utf8[i++];
        }
    }
    return out;
}

const ConsoleText& ConsoleText::utf8() {
    // Built once, on first use, and kept to the end of the program, so the reference may serve as
    // a default argument. `blanks` and `recoder` keep their defaults; the dialogue takes an empty
    // recoder to mean that lines are UTF-8 already.
    static const ConsoleText text = [] {
        ConsoleText t;
        t.usage = usage_text.utf8;
        t.root_head = root_text.utf8;
        t.no_roots = no_roots_text.utf8;
        for (std::size_t i = 0; i < failure_count; ++i)
            t.failures[i] = failure_texts[i].utf8;
        t.help = help_text.utf8;
        t.licence = licence_text.utf8;
        t.unknown_option = unknown_option_text.utf8;
        t.see_help = see_help_text.utf8;
        t.exact_head = exact_head_text.utf8;
        t.double_root = double_root_text.utf8;
        t.exact_too_large = exact_too_large_text.utf8;
        t.set_head = set_head_text.utf8;
        t.or_word = or_word_text.utf8;
        t.every = every_text.utf8;
        t.no = no_text.utf8;
        t.set_too_large = set_too_large_text.utf8;
        t.sqrt_sign = sqrt_utf8;
        t.plus_minus = plus_minus_utf8;
        t.minus_sign = minus_utf8;
        t.less_equal = less_equal_utf8;
        t.greater_equal = greater_equal_utf8;
        t.not_equal = not_equal_utf8;
        return t;
    }();
    return text;
}

// `codeset` must not be null. `single_byte` says that every character is one byte, which alone
// makes it worthwhile to look for further blanks.
ConsoleText ConsoleText::for_codeset(const char* codeset, bool single_byte) {
    if (is_utf8_or_ascii(codeset))
        return utf8();
    Converter to_locale(codeset);
    // An encoding iconv does not know is treated as UTF-8.
    if (!to_locale.ok())
        return utf8();
    // Collects the Unicode blanks that have a one-byte form here; those the encoding lacks are
    // passed over.
    std::string more;
    if (single_byte)
        for (char32_t ch : unicode_white_space)
            if (auto bytes = to_locale.convert(to_utf8(ch)); bytes && bytes->size() == 1)
                more += *bytes;
    ConsoleText t;
    t.usage = to_locale.convert_or_latin(usage_text);
    t.root_head = to_locale.convert_or_latin(root_text);
    t.no_roots = to_locale.convert_or_latin(no_roots_text);
    t.blanks = Blanks::single_bytes(more);
    for (std::size_t i = 0; i < failure_count; ++i)
        t.failures[i] = to_locale.convert_or_latin(failure_texts[i]);
    t.help = to_locale.convert_or_latin(help_text);
    t.licence = to_locale.convert_or_latin(licence_text);
    t.unknown_option = to_locale.convert_or_latin(unknown_option_text);
    t.see_help = to_locale.convert_or_latin(see_help_text);
    t.exact_head = to_locale.convert_or_latin(exact_head_text);
    t.double_root = to_locale.convert_or_latin(double_root_text);
    t.exact_too_large = to_locale.convert_or_latin(exact_too_large_text);
    t.set_head = to_locale.convert_or_latin(set_head_text);
    t.or_word = to_locale.convert_or_latin(or_word_text);
    t.every = to_locale.convert_or_latin(every_text);
    t.no = to_locale.convert_or_latin(no_text);
    t.set_too_large = to_locale.convert_or_latin(set_too_large_text);
    t.sqrt_sign = to_locale.convert(sqrt_utf8).value_or("");
    t.plus_minus = to_locale.convert(plus_minus_utf8).value_or("+-");
    t.minus_sign = to_locale.convert(minus_utf8).value_or("-");
    t.less_equal = to_locale.convert(less_equal_utf8).value_or("<=");
    t.greater_equal = to_locale.convert(greater_equal_utf8).value_or(">=");
    t.not_equal = to_locale.convert(not_equal_utf8).value_or("!=");
    // Kept only if both directions opened, since pieces of a converted line must also be converted
    // back. Otherwise `recoder` stays empty and lines are read as typed.
    if (auto recoder = std::make_shared<const Recoder>(codeset); recoder->ok())
        t.recoder = std::move(recoder);
    return t;
}

} // namespace nelmora
