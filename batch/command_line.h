#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/option_reasons.h"

namespace quorvane {

// Where the command-line programs differ in how their arguments are read.
struct OptionSyntax {
    // An argument that starts with this names an option; every other argument, and a
    // lone "-" (a file name by custom), is a plain one.
    std::string_view optionPrefix = "-";
    // "--" makes every later argument a plain one, for file names that look like options.
    bool doubleDashEndsOptions = true;
    // A value missing at the end is read as "", so that the option's own rule says what
    // it wants; otherwise it is refused as "OPTION needs a value".
    bool missingValueReadsAsEmpty = false;
};

// Options of which a command line may give only one; the second one given is refused
// for `reason` before its value is read.
struct ExclusiveOptions {
    OptionReason reason;
};

template <typename Options>
struct OptionRule {
    std::string_view name;       // the long form, which messages use
    std::string_view shortName;  // "" when there is none
    bool takesValue = false;
    // Stores the value ("" for an option without one) into the options, or returns why
    // it is refused.
    Refusal (*apply)(Options& options, std::string_view name, std::string_view value) = nullptr;
    const ExclusiveOptions* exclusive = nullptr;
};

template <typename Options>
struct CommandLineGrammar {
    OptionSyntax syntax;
    std::span<const OptionRule<Options>> rules;
    // Takes one plain argument, or returns why it is refused.
    std::string (*takePlain)(Options& options, std::string_view argument) = nullptr;
};

// What a program's command line gave.
template <typename Options>
struct ParsedCommandLine {
    Options options;
    std::string error;  // empty when the arguments are good
};

// Reads the arguments after the program name from left to right into `options` and
// stops at the first refusal, whose reason it returns; "" when every argument was taken.
template <typename Options>
std::string ReadCommandLine(std::span<const std::string_view> arguments, const CommandLineGrammar<Options>& grammar,
                            Options& options) {
    std::vector<const ExclusiveOptions*> given;
    bool optionsEnded = false;
    for (size_t next = 0; next < arguments.size();) {
        std::string_view argument = arguments[next++];
        if (optionsEnded || argument == "-" || !argument.starts_with(grammar.syntax.optionPrefix)) {
            if (std::string refusal = grammar.takePlain(options, argument); !refusal.empty()) return refusal;
            continue;
        }
        if (grammar.syntax.doubleDashEndsOptions && argument == "--") {
            optionsEnded = true;
            continue;
        }
        auto rule = std::ranges::find_if(grammar.rules, [&](const OptionRule<Options>& r) {
            return argument == r.name || (!r.shortName.empty() && argument == r.shortName);
        });
        if (rule == grammar.rules.end()) return "unknown option " + std::string(argument);
        if (rule->exclusive != nullptr) {
            if (std::ranges::find(given, rule->exclusive) != given.end())
                return EnglishText({rule->exclusive->reason, std::string(rule->name)});
            given.push_back(rule->exclusive);
        }
        std::string_view value;
        if (rule->takesValue) {
            if (next < arguments.size()) {
                value = arguments[next++];
            } else if (!grammar.syntax.missingValueReadsAsEmpty) {
                return std::string(rule->name) + " needs a value";
            }
        }
        if (Refusal refusal = rule->apply(options, rule->name, value)) return EnglishText(*refusal);
    }
    return {};
}

// The whole of `text` as a number in plain decimal notation: no sign but "-", no spaces.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Reads a point given as "X,Y" in whole numbers, or says what `option` wants.
Refusal ReadPoint(std::string_view option, std::string_view text, std::pair<int32_t, int32_t>& point);

}  // namespace quorvane
