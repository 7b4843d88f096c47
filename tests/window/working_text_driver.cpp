// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the working's plain text by each method, as the window's tabs show it in English, for
// equations read from standard input, one a line, for method_steps_differential.py to read back,
// and the inequalities of inequality_differential.py.
//
// In:  a b c [relation]      (each coefficient an integer or a ratio n/d, blank-separated; the
//                            relation to 0 <, <=, > or >= for an inequality)
// Out: one block an equation: for each method "tab NAME", then its text line by line; then
//      "end"; or the one line "error: <what>".
#include "working_text.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

namespace {

mpq_class read_rational(const std::string& text) {
    mpq_class v;
    if (v.set_str(text, 10) != 0 || sgn(v.get_den()) == 0)
        throw std::invalid_argument(text);
    v.canonicalize();
    return v;
}

std::string answer(const std::string& line) {
    std::istringstream in(line);
    std::string a, b, c, sign;
    if (!(in >> a >> b >> c))
        throw std::invalid_argument(line);
    tarvexa::WorkingInput input{
        read_rational(a), read_rational(b), read_rational(c), QStringLiteral("x"), {}, {}};
    if (in >> sign) {
        const nelmora::RelationSign read = nelmora::relation_sign_at(sign);
        if (read.size != sign.size())
            throw std::invalid_argument(sign);
        input.relation = read.relation;
    }
    std::string out;
    for (const tarvexa::Method method : tarvexa::all_methods)
        out += "tab " + tarvexa::method_name(method).toStdString() + '\n' +
               tarvexa::working_text(input, method).toStdString() + '\n';
    return out + "end";
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            std::cout << answer(line) << '\n';
        } catch (const std::exception& e) {
            std::cout << "error: " << e.what() << '\n';
        }
    }
    std::cout.flush();
    if (!std::cout) {
        std::perror("working_text_driver: write error");
        return 1;
    }
    return 0;
}
