// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_res.h"

#include "number_text.h"

namespace nelmora {

namespace {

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
    // Copies what was written at `t` again, its first `skip` bytes left out.
    void put_again(TextSpan t, std::size_t skip) {
        const char* from = out_.data() + t.from + skip;
        p_ = std::copy(from, from + (t.size - skip), p_);
    }
    std::size_t offset() const { return static_cast<std::size_t>(p_ - out_.data()); }

private:
    std::string& out_;
    char* p_;
};

} // namespace

template <Number N>
void print_res(const DiscrResult<N>& res, std::string& out, std::string_view var,
               const ConsoleText& text, RootTexts* roots) {
    // The fixed texts, the name twice with "1 = " and "2 = ", and the numbers.
    std::size_t bound = 8 + text.root_head.size() + text.no_roots.size() + 2 * (var.size() + 6) +
                        res.discr.text_bound() + (res.Dsqrt ? res.Dsqrt->text_bound() : 4);
    for (const N& x : res.Xs)
        bound += x.text_bound();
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
    const auto put_root = [&](std::string_view suffix, const N& x, std::size_t i) {
        line.put(var);
        line.put(suffix);
        const TextSpan span = line.put_number(x, true);
        line.put('\n');
        if (roots)
            (*roots)[i] = span;
    };
    switch (res.Xs.size()) {
    case 0:
        line.put(text.no_roots);
        break;
    case 1:
        put_root(" = ", res.Xs[0], 0);
        break;
    default:
        put_root("1 = ", res.Xs[0], 0);
        put_root("2 = ", res.Xs[1], 1);
    }
}

template <Number N>
void print_factors(const DiscrResult<N>& res, std::string_view a, std::string& out,
                   std::string_view var, const RootTexts& roots) {
    const std::size_t count = res.Xs.size();
    if (count == 0)
        return;
    // The signs first: a root whose sign cannot be told fails before anything is written.
    const int signs[2] = {res.Xs[0].sign(), count > 1 ? res.Xs[1].sign() : 0};
    std::size_t bound = 4 + a.size() + count * (var.size() + 6);
    for (std::size_t i = 0; i < count; ++i)
        bound += roots[i].size;
    Composer line(out, bound);
    line.put('\n');
    if (a == "-1")
        line.put('-');
    else if (a != "1")
        line.put(a);
    for (std::size_t i = 0; i < count; ++i) {
        const int s = signs[i];
        if (s == 0) {
            line.put(var);
            continue;
        }
        line.put('(');
        line.put(var);
        line.put(s > 0 ? " - " : " + ");
        // The root's text as its own line shows it, its minus dropped: the same digits, not
        // worked out again.
        line.put_again(roots[i], s > 0 ? 0 : 1);
        line.put(')');
    }
    if (count == 1)
        line.put("^2");
    line.put('\n');
}

void print_exact(const ExactRoots& r, std::string& out, std::string_view var,
                 const ConsoleText& text) {
    out += text.exact_head;
    if (r.kind == RootsKind::two_real && r.sqrt_discr.radicand == 1) {
        // Two rational roots read better one by one than as (5 ± 1)/2.
        out.append(var).append("1 = ");
        out += text.math(root_text(r, Root::first));
        out.append(", ").append(var).append("2 = ");
        out += text.math(root_text(r, Root::second));
    } else {
        out.append(var).append(" = ");
        out += text.math(roots_text(r));
        if (r.kind == RootsKind::double_root)
            out += text.double_root;
    }
    out += '\n';
}

template void print_res(const DiscrResult<Dec>&, std::string&, std::string_view, const ConsoleText&,
                        RootTexts*);
template void print_res(const DiscrResult<Frc>&, std::string&, std::string_view, const ConsoleText&,
                        RootTexts*);
template void print_factors(const DiscrResult<Dec>&, std::string_view, std::string&,
                            std::string_view, const RootTexts&);
template void print_factors(const DiscrResult<Frc>&, std::string_view, std::string&,
                            std::string_view, const RootTexts&);

} // namespace nelmora
