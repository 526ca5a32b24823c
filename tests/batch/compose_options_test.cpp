/*
 * Checks ParseComposeOptions, which turns a command line of three file names and "--" options into
 * ParsedComposeOptions: the options it filled and an error text that stays empty when the line is
 * accepted. The tests cover the defaults, accepted values at their bounds, the exact message for
 * each refused line, and the order in which help, version and errors take precedence. Each case
 * prints its arguments through Shown when an expectation fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/compose_options.h"

namespace quorvane {
namespace {

// Takes the vector by value so that each test can pass a braced list of literals directly.
ParsedComposeOptions Parse(std::vector<std::string_view> arguments) { return ParseComposeOptions(arguments); }

// Quotes each argument so that an empty one stays visible in a failure message: {"", "w"} prints
// as '' 'w' with a trailing space.
std::string Shown(const std::vector<std::string_view>& arguments) {
    std::string shown;
    for (std::string_view a : arguments) shown.append("'").append(a).append("' ");
    return shown;
}

// With no option given, the layout falls back to left 0, top 0, zoom 1000 and transparency 50, and
// help stays off.
TEST(ComposeOptions, FileNamesInOrderWithTheEditorsDefaults) {
    ParsedComposeOptions parsed = Parse({"shirt.jpg", "mark.png", "out.bmp"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_FALSE(parsed.options.help);
    EXPECT_EQ(parsed.options.photo, "shirt.jpg");
    EXPECT_EQ(parsed.options.watermark, "mark.png");
    EXPECT_EQ(parsed.options.output, "out.bmp");
    const WatermarkLayout& layout = parsed.options.layout;
    EXPECT_EQ(layout.left, 0);
    EXPECT_EQ(layout.top, 0);
    EXPECT_EQ(layout.zoom, 1000);
    EXPECT_EQ(layout.transparency, 50);
}

TEST(ComposeOptions, AcceptedArguments) {
    struct Case {
        std::vector<std::string_view> arguments;
        ComposeOptions expected;
    };
    // Transparency accepts both ends, 0 and 100, zoom accepts the largest int32 value, and --at
    // accepts a negative left.
    const Case cases[] = {
        {{"p", "w", "o", "--transparency", "0"}, {"p", "w", "o", {0, 0, 1000, 0}}},
        {{"p", "w", "o", "--transparency", "100"}, {"p", "w", "o", {0, 0, 1000, 100}}},
        {{"p", "w", "o", "--zoom", "2147483647"}, {"p", "w", "o", {0, 0, 2147483647, 50}}},
        {{"p", "w", "o", "--at", "-3,40"}, {"p", "w", "o", {-3, 40, 1000, 50}}},
        // Options may stand between the file names, and the last of a repeated one counts.
        {{"--at", "1,2", "p", "--zoom", "700", "w", "--zoom", "300", "o", "--transparency", "30"},
         {"p", "w", "o", {1, 2, 300, 30}}},
        // Only "--" starts an option: a single dash may begin a file name.
        {{"-", "-w.png", "-o"}, {"-", "-w.png", "-o", {}}},
        // An empty file name still takes its place.
        {{"", "w", "o"}, {"", "w", "o", {}}},
    };
    for (const Case& c : cases) {
        ParsedComposeOptions parsed = Parse(c.arguments);
        const ComposeOptions& o = parsed.options;
        const ComposeOptions& e = c.expected;
        EXPECT_EQ(parsed.error, "") << Shown(c.arguments);
        // The three names are joined with bars so that one comparison shows all of them, and an
        // empty name shows as two bars side by side.
        EXPECT_EQ(o.photo + "|" + o.watermark + "|" + o.output, e.photo + "|" + e.watermark + "|" + e.output)
            << Shown(c.arguments);
        // The four layout fields are compared as one vector so that a failure prints every field
        // at once.
        EXPECT_EQ(std::vector({o.layout.left, o.layout.top, o.layout.zoom, o.layout.transparency}),
                  std::vector({e.layout.left, e.layout.top, e.layout.zoom, e.layout.transparency}))
            << Shown(c.arguments);
    }    EXPECT_FALSE(Parse({"p", "w", "o"}).options.overwrite);
    EXPECT_TRUE(Parse({"p", "--overwrite", "w", "o"}).options.overwrite);
}

TEST(ComposeOptions, RefusedArgumentsSayWhy) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view error;
    };
    // 2147483648 is one past the int32 limit and is refused as not a whole number rather than as
    // out of range. "+5" is refused, so only a minus sign is read, and a bare "--" is an unknown
    // option rather than the end of the options.
    const Case cases[] = {
        {{}, "PHOTO, WATERMARK and OUT are all needed"},
        {{"p", "w"}, "PHOTO, WATERMARK and OUT are all needed"},
        {{"p", "w", "o", "x"}, "too many file names"},
        {{"p", "w", "o", "--transparency"}, "--transparency needs a whole number"},
        {{"p", "w", "o", "--transparency", "5x"}, "--transparency needs a whole number"},
        {{"p", "w", "o", "--transparency", "+5"}, "--transparency needs a whole number"},
        {{"p", "w", "o", "--transparency", "101"}, "--transparency must lie between 0 and 100"},
        {{"p", "w", "o", "--transparency", "-1"}, "--transparency must lie between 0 and 100"},
        {{"p", "w", "o", "--zoom"}, "--zoom needs a whole number"},
        {{"p", "w", "o", "--zoom", "2147483648"}, "--zoom needs a whole number"},
        {{"p", "w", "o", "--zoom", "0"}, "--zoom must be greater than 0"},
        {{"p", "w", "o", "--at"}, "--at needs two whole numbers, as in --at 10,20"},
        {{"p", "w", "o", "--at", "10"}, "--at needs two whole numbers, as in --at 10,20"},
        {{"p", "w", "o", "--at", "1,2,3"}, "--at needs two whole numbers, as in --at 10,20"},
        // An option's value is taken whatever it looks like.
        {{"p", "w", "o", "--zoom", "--at", "1,2"}, "--zoom needs a whole number"},
        {{"p", "w", "o", "--", "x"}, "unknown option --"},
        {{"p", "w", "o", "--fast"}, "unknown option --fast"},
        // The first refusal is the one told.
        {{"--fast", "--zoom", "0"}, "unknown option --fast"},
    };
    for (const Case& c : cases) {
        ParsedComposeOptions parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.error, c.error) << Shown(c.arguments);
        // A refused line never also asks for help.
        EXPECT_FALSE(parsed.options.help) << Shown(c.arguments);
    }
}

// "-h" counts as help even where it stands as the value of --at, or after an error such as a
// fourth file name, so help is looked for before any value is read or any refusal is made.
TEST(ComposeOptions, HelpAnywhereWinsOverEverythingElse) {
    const std::vector<std::string_view> cases[] = {
        {"--help"}, {"-h"}, {"--fast", "--help"}, {"p", "w", "o", "x", "-h"}, {"p", "w", "o", "--at", "-h"}};
    for (const auto& arguments : cases) {
        ParsedComposeOptions parsed = Parse(arguments);
        EXPECT_TRUE(parsed.options.help) << Shown(arguments);
        EXPECT_EQ(parsed.error, "") << Shown(arguments);
    }
}

TEST(ComposeOptions, VersionAnywhereWinsOverAllButHelp) {
    // --version is recognised even in the place of --at's value.
    const std::vector<std::string_view> cases[] = {{"--version"}, {"--fast", "--version"}, {"p", "--at", "--version"}};
    for (const auto& arguments : cases) {
        ParsedComposeOptions parsed = Parse(arguments);
        EXPECT_TRUE(parsed.options.version) << Shown(arguments);
        EXPECT_EQ(parsed.error, "") << Shown(arguments);
    }
    // When both flags are given, help is set; this test does not check version.
    EXPECT_TRUE(Parse({"--version", "--help"}).options.help);
}

}  // namespace
}  // namespace quorvane
