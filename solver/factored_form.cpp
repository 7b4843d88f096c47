// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of the factored form, for every front end and every number kind.
#include "factored_form.h"

#include <algorithm>

namespace nelmora {

namespace {

char* put(char* p, std::string_view text) {
    return std::copy(text.begin(), text.end(), p);
}

} // namespace

char* write_factors(char* p, std::string_view a, std::span<const ShownRoot> roots,
                    std::string_view var) {
    if (a == "-1")
        *p++ = '-';
    else if (a != "1")
        p = put(p, a);
    for (const ShownRoot& root : roots) {
        if (root.sign == 0) {
            p = put(p, var);
            continue;
        }
        *p++ = '(';
        p = put(p, var);
        // x − (−r) is x + r: the root's own digits after its minus.
        p = root.sign > 0 ? put(put(p, " - "), root.text) : put(put(p, " + "), root.text.substr(1));
        *p++ = ')';
    }
    if (roots.size() == 1)
        p = put(p, "^2");
    return p;
}

std::size_t factors_bound(std::string_view a, std::size_t count, std::size_t text_bytes,
                          std::string_view var) {
    // "(", the name and " - " round each text and ")", and "^2" after one.
    return a.size() + text_bytes + count * (var.size() + 5) + 2;
}

void append_factors(std::string& out, std::string_view a, std::span<const ShownRoot> roots,
                    std::string_view var) {
    std::size_t text_bytes = 0;
    for (const ShownRoot& root : roots)
        text_bytes += root.text.size();
    const std::size_t from = out.size();
    out.resize(from + factors_bound(a, roots.size(), text_bytes, var));
    const char* end = write_factors(out.data() + from, a, roots, var);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

} // namespace nelmora
