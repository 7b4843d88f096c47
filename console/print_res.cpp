// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_res.h"

#include "number_text.h"

namespace nelmora {

namespace {

void write_line(std::ostream& out, std::string_view head, std::string_view value) {
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(value.data(), static_cast<std::streamsize>(value.size()));
    out.put('\n');
}

void write_root(std::ostream& out, std::string_view var, std::string_view suffix,
                std::string_view value) {
    out.write(var.data(), static_cast<std::streamsize>(var.size()));
    write_line(out, suffix, value);
}

} // namespace

template <Number N>
void print_res(const DiscrResult<N>& res, std::ostream& out, std::string_view var,
               const ConsoleText& text) {
    write_line(out, "\nD = ", res.discr.to_string());
    write_line(out, text.root_head, res.Dsqrt ? trim_number(res.Dsqrt->to_string()) : "None");
    switch (res.Xs.size()) {
    case 0:
        out << text.no_roots;
        break;
    case 1:
        write_root(out, var, " = ", trim_number(res.Xs[0].to_string()));
        break;
    default:
        write_root(out, var, "1 = ", trim_number(res.Xs[0].to_string()));
        write_root(out, var, "2 = ", trim_number(res.Xs[1].to_string()));
    }
}

template void print_res(const DiscrResult<Dec>&, std::ostream&, std::string_view,
                        const ConsoleText&);
template void print_res(const DiscrResult<Frc>&, std::ostream&, std::string_view,
                        const ConsoleText&);

} // namespace nelmora
