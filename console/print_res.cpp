// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_res.h"

#include "factored_form.h"
#include "number_text.h"

namespace nelmora {

namespace {

// Appends one line that `compose` writes, then its line end; should composing fail, what it
// wrote is taken back before the failure goes on.
template <class Compose> void append_line(std::string& out, Compose compose) {
    const std::size_t mark = out.size();
    try {
        compose();
        out += '\n';
    } catch (...) {
        out.resize(mark);
        throw;
    }
}

template <Number N>
void append_root(std::string& out, std::string_view var, std::string_view suffix, const N& x) {
    append_line(out, [&] {
        out.append(var).append(suffix);
        append_trimmed(out, x);
    });
}

} // namespace

template <Number N>
void print_res(const DiscrResult<N>& res, std::string& out, std::string_view var,
               const ConsoleText& text) {
    append_line(out, [&] {
        out += "\nD = ";
        res.discr.append_to(out);
    });
    append_line(out, [&] {
        out += text.root_head;
        if (res.Dsqrt)
            append_trimmed(out, *res.Dsqrt);
        else
            out += "None";
    });
    switch (res.Xs.size()) {
    case 0:
        out += text.no_roots;
        break;
    case 1:
        append_root(out, var, " = ", res.Xs[0]);
        break;
    default:
        append_root(out, var, "1 = ", res.Xs[0]);
        append_root(out, var, "2 = ", res.Xs[1]);
    }
}

template <Number N>
void print_factors(const DiscrResult<N>& res, std::string_view a, std::string& out,
                   std::string_view var) {
    if (res.Xs.empty())
        return;
    append_line(out, [&] {
        out += '\n';
        append_multipliers(out, a, res.Xs, var);
    });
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

template void print_res(const DiscrResult<Dec>&, std::string&, std::string_view,
                        const ConsoleText&);
template void print_res(const DiscrResult<Frc>&, std::string&, std::string_view,
                        const ConsoleText&);
template void print_factors(const DiscrResult<Dec>&, std::string_view, std::string&,
                            std::string_view);
template void print_factors(const DiscrResult<Frc>&, std::string_view, std::string&,
                            std::string_view);

} // namespace nelmora
