// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_set.h"

#include "inequality.h"

#include <vector>

namespace nelmora {

void print_set(const ExactRoots& r, Relation relation, std::string& out, std::string_view var,
               const ConsoleText& text) {
    const SolutionSet set = solution_set(r, relation);
    // The variable is the user's bytes in the user's encoding: it goes in as it stands, never
    // through math(), which reads UTF-8.
    SetNotation n;
    n.var = var;
    n.less_equal = text.less_equal;
    n.greater_equal = text.greater_equal;
    n.not_equal = text.not_equal;
    const std::vector<std::string> statements =
        set_statements(set, n, text.math(root_text(r, set.low)), text.math(root_text(r, set.high)));
    std::string line = text.set_head;
    if (statements.empty()) {
        line += set.shape == SetShape::every ? text.every : text.no;
        line += var;
    } else {
        line += statements.front();
        if (statements.size() > 1)
            line += text.or_word + statements.back();
    }
    line += '\n';
    out += line;
}

} // namespace nelmora
