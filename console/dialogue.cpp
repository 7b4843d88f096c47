// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogue.h"

#include "factored_form.h"
#include "print_res.h"
#include "request.h"
#include "solver.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace nelmora {

namespace {

void write_line(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\n');
}

template <Number N>
void solve(const Request& req, NumberKind<N> func, std::ostream& out, const ConsoleText& text) {
    const DiscrResult<N> res = discriminant(req.a, req.b, req.c, func, full_output);
    print_res(res, out, req.var, text);
    if (!res.Xs.empty()) {
        const std::string factors = to_multipliers(req.a, res.Xs, req.var);
        out.put('\n');
        write_line(out, factors);
    }
}

} // namespace

void run_pass(std::string_view line, std::ostream& out, const ConsoleText& text) noexcept {
    try {
        try {
            const Request req = parse_request(line, text.blanks);
            if (req.fractions)
                solve(req, kind::Frc, out, text);
            else
                solve(req, kind::Dec, out, text);
        } catch (const std::bad_alloc&) {
            write_line(out, "out of memory");
        } catch (const std::length_error&) {
            write_line(out, "too large to handle");
        } catch (const std::exception& e) {
            write_line(out, e.what());
        } catch (...) {
            write_line(out, "unexpected failure");
        }
    } catch (...) {
        // Only a stream told to throw on failure gets here; its state already tells the caller.
    }
}

} // namespace nelmora
