// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of the factored form, for every front end and every number kind.
#include "factored_form.h"

namespace nelmora {

void append_factors(std::string& out, std::string_view a, std::span<const ShownRoot> roots,
                    std::string_view var) {
    if (a == "-1")
        out += '-';
    else if (a != "1")
        out += a;
    for (const ShownRoot& root : roots) {
        if (root.sign == 0) {
            out += var;
            continue;
        }
        out.append("(").append(var);
        if (root.sign > 0) {
            out.append(" - ").append(root.text);
        } else {
            // x − (−r) is x + r: the root's own digits after its minus.
            out.append(" + ").append(root.text.substr(1));
        }
        out += ')';
    }
    if (roots.size() == 1)
        out += "^2";
}

} // namespace nelmora
