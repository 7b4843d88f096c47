// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "tarvexa_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <string_view>

namespace tarvexa {

namespace {

// The context must equal the one in each QT_TRANSLATE_NOOP below: lupdate files a text under the
// marked context, and a lookup under another would miss it and give the English.
QString translated(const char* text) {
    return QCoreApplication::translate("CommandLine", text);
}

// A whole text on one standard stream; false when it could not be written.
bool put(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    // Standard output is usually buffered, so a full disk may show only at the flush; a complete
    // fwrite alone does not prove the text went out.
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) ==
               static_cast<std::size_t>(bytes.size()) &&
           std::fflush(stream) == 0;
}

} // namespace

bool asks_help_or_version(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // What follows "--" is an operand, not an option: "tarvexa -- --help" gives false.
        if (argument == "--")
            return false;
        if (argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version")
            return true;
    }
    return false;
}

std::optional<int> answer_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(translated(QT_TRANSLATE_NOOP(
        "CommandLine", "Solves a·x² + b·x + c = 0 in a window: type a b c and press "
                       "Calculate. Ctrl+G shows the graph, Ctrl+E the exact "
                       "working.\nMore in: man tarvexa")));
    // Options of our own rather than Qt's ready ones: Qt's --help-all lists its own options,
    // which the manual page does, and their words would come from Qt's catalogue, not ours.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        translated(QT_TRANSLATE_NOOP("CommandLine", "Show this help and exit.")));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        translated(QT_TRANSLATE_NOOP("CommandLine", "Show the version and exit.")));
    parser.addOption(help);
    parser.addOption(version);
    // parse() only reports a failure, where process() would print Qt's own message and end the
    // program itself.
    if (!parser.parse(arguments)) {
        put(stderr, QStringLiteral("tarvexa: ") + parser.errorText() + '\n');
        return 2;
    }
    // Help is tested first, so "-h -v" shows the help alone. An answer that could not be written
    // gives status 1, which lets a script tell it from a wrong argument's 2.
    if (parser.isSet(help))
        return put(stdout, parser.helpText()) ? 0 : 1;
    if (parser.isSet(version)) {
        const QString name_and_version =
            QStringLiteral("tarvexa ") +
            QString::fromUtf8(VERSION.data(), static_cast<qsizetype>(VERSION.size())) + '\n';
        const QString licence = translated(QT_TRANSLATE_NOOP(
            "CommandLine",
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>."));
        return put(stdout, name_and_version + licence + '\n') ? 0 : 1;
    }
    // Only the first stray argument is named: "tarvexa 1 2 3" complains of 1. With "tarvexa 1 -3
    // 2" the parser has already failed above, taking -3 for an unknown option.
    if (!parser.positionalArguments().isEmpty()) {
        put(stderr, QStringLiteral("tarvexa: ") +
                        translated(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument: %1"))
                            .arg(parser.positionalArguments().constFirst()) +
                        '\n');
        return 2;
    }
    return std::nullopt;
}

} // namespace tarvexa
