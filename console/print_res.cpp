// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_res.h"

#include "factored_form.h"

namespace nelmora {

namespace {

// Where a root's text lies in the answer being composed.
struct TextSpan {
    std::size_t from = 0;
    std::size_t size = 0;
};

// An answer is composed in place: room for all of it is made in `out` once, from bounds on
// each part's length, and the texts are written straight into it, each number once; what was
// not used is given back at the end. Nothing written here can fail, so each line is whole.
class Composer {
public:
    Composer(std::string& out, std::size_t bound) : out_(out) {
        const std::size_t from = out_.size();
        out_.resize(from + bound);
        p_ = out_.data() + from;
    }
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;
    ~Composer() { out_.resize(static_cast<std::size_t>(p_ - out_.data())); }

    void put(std::string_view text) { p_ = std::copy(text.begin(), text.end(), p_); }
    void put(char c) { *p_++ = c; }
    template <Number N> TextSpan put_number(const N& x, bool trimmed) {
        const std::size_t from = offset();
        if constexpr (requires { x.write_to(p_, trimmed); })
            p_ = x.write_to(p_, trimmed);
        else
            p_ = x.write_to(p_); // a fraction's text needs no trimming
        return {from, offset() - from};
    }
    std::size_t offset() const { return static_cast<std::size_t>(p_ - out_.data()); }
    // What was written at `t`, which stays where it is while the line is composed.
    std::string_view written(TextSpan t) const { return {out_.data() + t.from, t.size}; }
    void put_factors(std::string_view a, std::span<const ShownRoot> roots, std::string_view var) {
        p_ = write_factors(p_, a, roots, var);
    }

private:
    std::string& out_;
    char* p_;
};

} // namespace

template <Number N>
void print_res(const DiscrResult<N>& res, std::string_view a, std::string& out,
               std::string_view var, const ConsoleText& text) {
    const std::size_t count = res.Xs.size();
    // The fixed texts, the name twice with "1 = " and "2 = ", the numbers, and the factored
    // form with the roots' texts again.
    std::size_t bound = 8 + text.root_head.size() + text.no_roots.size() + 2 * (var.size() + 6) +
                        res.discr.text_bound() + (res.Dsqrt ? res.Dsqrt->text_bound() : 4);
    std::size_t root_bytes = 0;
    for (const N& x : res.Xs)
        root_bytes += x.text_bound();
    bound += root_bytes + 2 + factors_bound(a, count, root_bytes, var);
    Composer line(out, bound);
    line.put("\nD = ");
    line.put_number(res.discr, false);
    line.put('\n');
    line.put(text.root_head);
    if (res.Dsqrt)
        line.put_number(*res.Dsqrt, true);
    else
        line.put("None");
    line.put('\n');
    TextSpan spans[2];
    const auto put_root = [&](std::string_view suffix, std::size_t i) {
        line.put(var);
        line.put(suffix);
        spans[i] = line.put_number(res.Xs[i], true);
        line.put('\n');
    };
    switch (count) {
    case 0:
        line.put(text.no_roots);
        return;
    case 1:
        put_root(" = ", 0);
        break;
    default:
        put_root("1 = ", 0);
        put_root("2 = ", 1);
    }
    // The factored form from the roots' texts as their own lines show them: the same digits,
    // not worked out again. A root whose sign cannot be told fails before its line is begun.
    ShownRoot shown[2];
    for (std::size_t i = 0; i < count; ++i)
        shown[i] = {res.Xs[i].sign(), line.written(spans[i])};
    line.put('\n');
    line.put_factors(a, std::span(shown, count), var);
    line.put('\n');
}

void print_exact(const ExactRoots& r, std::string& out, std::string_view var,
                 const ConsoleText& text) {
    const RootsSaid said = roots_said(r);
    out += text.exact_head;
    if (said.form == RootsSaid::Form::two_rational) {
        out.append(var).append("1 = ");
        out += text.math(said.first);
        out.append(", ").append(var).append("2 = ");
        out += text.math(said.second);
    } else {
        out.append(var).append(" = ");
        out += text.math(said.both);
        if (said.form == RootsSaid::Form::double_root)
            out += text.double_root;
    }
    out += '\n';
}

template void print_res(const DiscrResult<Dec>&, std::string_view, std::string&, std::string_view,
                        const ConsoleText&);
template void print_res(const DiscrResult<Frc>&, std::string_view, std::string&, std::string_view,
                        const ConsoleText&);

} // namespace nelmora
