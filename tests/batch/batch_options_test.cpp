/*
 * Checks ParseBatchOptions against tables of argument lists. Accepted rows are each judged by a
 * predicate on the parsed BatchOptions together with an empty error. Refused rows only need the
 * error to contain a given fragment, so the wording around it can change freely. With() supplies
 * the watermark, output and input arguments, so a row shows only the option it tests; rows that
 * test a missing required argument spell out their whole list instead. Later cases cover how a
 * text mark's style is parsed, a list file standing in for the inputs, and --help and --version
 * standing alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"

namespace quorvane {
namespace {

// Takes the vector by value, so a braced list or With()'s result can be passed straight in.
ParsedOptions Parse(std::vector<std::string_view> arguments) { return ParseBatchOptions(arguments); }

// The arguments every accepted case needs, so that each row shows only what it tests.
std::vector<std::string_view> With(std::vector<std::string_view> extra) {
    // The extras are appended after the positional input "in", so every accepted row also shows
    // that options may follow an input. The "--" row relies on this: everything after it is an
    // input, giving {"in", "-odd-name.jpg"}.
    std::vector<std::string_view> arguments = {"-w", "mark.png", "-o", "out", "in"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// With nothing extra, every field asserted here must come out at its default.
TEST(BatchOptions, DefaultsFollowTheEditor) {
    ParsedOptions parsed = Parse(With({}));
    ASSERT_EQ(parsed.error, "");
    const BatchOptions& o = parsed.options;
    EXPECT_EQ(o.watermark, "mark.png");
    EXPECT_EQ(o.outputFolder, "out");
    EXPECT_EQ(o.inputs, std::vector<std::string>{"in"});
    EXPECT_EQ(o.transparency, 50);
    EXPECT_EQ(o.sizeMode, SizeMode::PerMille);
    EXPECT_EQ(o.zoom, 1000);
    EXPECT_EQ(o.format, OutputFormat::Auto);
    EXPECT_FALSE(o.quality);
    EXPECT_FALSE(o.overwriteInputs);
    EXPECT_FALSE(o.keepGps);
    EXPECT_FALSE(o.recursive);
    EXPECT_EQ(o.namePattern, "{name}.{ext}");
}

// Each case pairs extra arguments with a captureless lambda, which converts to the plain function
// pointer in check.
TEST(BatchOptions, AcceptedValues) {
    struct Case {
        std::vector<std::string_view> extra;
        bool (*check)(const BatchOptions&);
    };
    // Margins and offsets with a percent sign land in Margin's second field and plain numbers in
    // its first, so "2.5%" gives Margin{0, 2.5} and "12" gives Margin{12}. One value sets both
    // axes, while "20,1.5%" sets X to 20 and Y to 1.5%. When --margin is repeated, the last value
    // wins: "3%" then "7" leaves 7 on both axes. 4294967295, the largest 32-bit value, is the
    // highest --invisible id accepted, and 65535 the highest --photo-number.
    const Case cases[] = {
        {{"-t", "0"}, [](const BatchOptions& o) { return o.transparency == 0; }},
        {{"--transparency", "100"}, [](const BatchOptions& o) { return o.transparency == 100; }},
        {{"--zoom", "500"}, [](const BatchOptions& o) { return o.sizeMode == SizeMode::PerMille && o.zoom == 500; }},
        {{"--width-fraction", "0.25"},
         [](const BatchOptions& o) { return o.sizeMode == SizeMode::WidthFraction && o.fraction == 0.25; }},
        {{"--short-side-fraction", "0.5"},
         [](const BatchOptions& o) { return o.sizeMode == SizeMode::ShortSideFraction && o.fraction == 0.5; }},
        {{"--at", "-5,20"}, [](const BatchOptions& o) { return o.at && o.at->first == -5 && o.at->second == 20; }},
        {{"--anchor", "top-left", "--margin", "12"},
         [](const BatchOptions& o) {
             // An anchor with a margin applies the margin to both axes and leaves --at unset.
             return o.anchor == Anchor::TopLeft && o.marginX == Margin{12} && o.marginY == Margin{12} && !o.at;
         }},
        {{"--margin", "2.5%"},
         [](const BatchOptions& o) { return o.marginX == Margin{0, 2.5} && o.marginY == Margin{0, 2.5}; }},
        {{"--margin", "3%", "--margin", "7"},
         [](const BatchOptions& o) { return o.marginX == Margin{7} && o.marginY == Margin{7}; }},
        {{"--invisible", "4294967295"},
         [](const BatchOptions& o) { return o.invisibleId == 4294967295u && o.firstPhotoNumber == 1; }},
        {{"--invisible", "0", "--photo-number", "65535"},
         [](const BatchOptions& o) { return o.invisibleId == 0u && o.firstPhotoNumber == 65535; }},
        {{"--invisible", "9", "--photo-number", "name"}, [](const BatchOptions& o) { return o.photoNumberFromName; }},
        {{"--margin", "20,1.5%"},
         [](const BatchOptions& o) { return o.marginX == Margin{20} && o.marginY == Margin{0, 1.5}; }},
        {{"--margin", "4%,0"}, [](const BatchOptions& o) { return o.marginX == Margin{0, 4} && o.marginY == Margin{}; }},
        {{"--anchor", "center"}, [](const BatchOptions& o) { return o.anchor == Anchor::Centre; }},
        {{"--anchor", "top", "--offset", "-12,0.5%"},
         [](const BatchOptions& o) { return o.offsetX == Margin{-12} && o.offsetY == Margin{0, 0.5}; }},
        {{"--offset", "-2.5%,7"}, [](const BatchOptions& o) { return o.offsetX == Margin{0, -2.5} && o.offsetY == Margin{7}; }},
        {{"--format", "bmp"}, [](const BatchOptions& o) { return o.format == OutputFormat::Bmp; }},
        {{"--format", "jpeg", "-q", "77"},
         [](const BatchOptions& o) { return o.format == OutputFormat::Jpeg && o.quality == 77; }},
        {{"--keep-gps"}, [](const BatchOptions& o) { return o.keepGps; }},
        {{"--format", "webp", "--lossless"},
         [](const BatchOptions& o) { return o.format == OutputFormat::Webp && o.lossless; }},
        {{"--clean-copy"},
         [](const BatchOptions& o) { return o.cleanCopy && o.cleanNamePattern == "{name}-clean.{ext}"; }},
        {{"--clean-copy", "--clean-name", "plain-{name}.{ext}"},
         [](const BatchOptions& o) { return o.cleanNamePattern == "plain-{name}.{ext}"; }},
        {{"--max-kb", "800"}, [](const BatchOptions& o) { return o.maxKb == 800; }},
        {{"--max-side", "1200", "--square"}, [](const BatchOptions& o) { return o.maxSide == 1200 && o.square; }},
        {{"--name", "{name}-marked.{ext}"}, [](const BatchOptions& o) { return o.namePattern == "{name}-marked.{ext}"; }},
        {{"-r", "--overwrite-inputs", "-j", "3"},
         [](const BatchOptions& o) { return o.recursive && o.overwriteInputs && o.jobs == 3; }},
        {{"--files-from", "list.txt", "-0"},
         [](const BatchOptions& o) { return o.filesFrom == "list.txt" && o.nulSeparated; }},
        {{"--report", "-"}, [](const BatchOptions& o) { return o.reportPath == "-"; }},
        {{"--angle", "-30.5", "--tile", "--gap", "4%"},
         [](const BatchOptions& o) { return o.angle == -30.5 && o.tile && o.gap == Margin{0, 4}; }},
        {{"--tile", "--gap", "25"}, [](const BatchOptions& o) { return o.tile && o.gap == Margin{25}; }},
        {{"--", "-odd-name.jpg"},
         [](const BatchOptions& o) { return o.inputs == std::vector<std::string>{"in", "-odd-name.jpg"}; }},
    };
    // Each row is parsed on its own, and shown joins its extras with spaces so a failing
    // expectation names the row.
    for (const Case& c : cases) {
        ParsedOptions parsed = Parse(With(c.extra));
        std::string shown;
        for (std::string_view a : c.extra) shown += std::string(a) + " ";
        EXPECT_EQ(parsed.error, "") << shown;
        EXPECT_TRUE(c.check(parsed.options)) << shown;
    }
}

// The bounds here mirror the accepted ones one step past them. 4294967296 is one above the largest
// --invisible id, 65536 one above the largest photo number, -t 101 one above 100, and 1001% just
// past the margin's range. A --photo-number without --invisible, a --clean-name without
// --clean-copy and a --gap without --tile are refused as misplaced, not ignored.
TEST(BatchOptions, RefusedArgumentsSayWhy) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view errorPart;
    };
    const Case cases[] = {
        {{"-o", "out", "in"}, "--watermark, --text or --invisible is needed"},
        {With({"--invisible", "4294967296"}), "--invisible needs the shop id"},
        {With({"--invisible", "-1"}), "--invisible needs the shop id"},
        {With({"--invisible", "12a"}), "--invisible needs the shop id"},
        {With({"--invisible", "1", "--photo-number", "65536"}), "--photo-number"},
        {With({"--photo-number", "5"}), "--photo-number applies to --invisible"},
        {With({"--photo-number", "name"}), "--photo-number applies to --invisible"},
        {{"-w", "m.png", "in"}, "--output"},
        {{"-w", "m.png", "-o", "out"}, "no input"},
        {With({"-t", "101"}), "--transparency"},
        {With({"-t", "-1"}), "--transparency"},
        {With({"-t", "5x"}), "--transparency"},
        {With({"--zoom", "0"}), "--zoom"},
        {With({"--width-fraction", "0"}), "--width-fraction"},
        {With({"--width-fraction", "nan"}), "--width-fraction"},
        {With({"--zoom", "500", "--width-fraction", "0.2"}), "one of"},
        {With({"--at", "10"}), "--at"},
        {With({"--at", "1,2", "--anchor", "top"}), "either"},
        {With({"--at", "1,2", "--margin", "4"}), "--margin"},
        {With({"--at", "1,2", "--margin", "1%"}), "--margin"},
        {With({"--margin", "1001%"}), "--margin"},
        {With({"--margin", "-1%"}), "--margin"},
        {With({"--margin", "%"}), "--margin"},
        {With({"--margin", "1,2,3"}), "--margin"},
        {With({"--margin", "5,"}), "--margin"},
        {With({"--margin", ",5"}), "--margin"},
        {With({"--margin", "3,1200%"}), "--margin"},
        {With({"--at", "1,2", "--margin", "0,3"}), "--margin"},
        {With({"--offset", "5"}), "--offset"},
        {With({"--offset", "1,-1001%"}), "--offset"},
        {With({"--at", "1,2", "--offset", "3,0"}), "--offset"},
        {With({"--anchor", "middle"}), "unknown anchor"},
        {With({"--format", "tiff"}), "--format"},
        {With({"-q", "0"}), "--quality"},
        {With({"--max-side", "0"}), "--max-side"},
        {With({"--max-kb", "0"}), "--max-kb"},
        {With({"--clean-name", "c-{name}.{ext}"}), "applies to --clean-copy"},
        {With({"--clean-copy", "--clean-name", "c.{ext}"}), "--clean-name must contain {name}"},
        {With({"--clean-copy", "--clean-name", "{name}.{ext}"}), "must differ from --name"},
        {With({"--max-kb", "500", "--format", "png"}), "JPEG outputs only"},
        {With({"--name", "{name}/x.{ext}"}), "without folders"},
        {With({"--name", "fixed.{ext}"}), "{name}"},
        {With({"--name", "{stem}.{ext}"}), "{stem}"},
        {With({"--jobs"}), "needs a value"},
        {With({"-0"}), "--files-from"},
        {With({"--files-from", ""}), "needs a file name"},
        {With({"--report", ""}), "needs a file name"},
        {With({"--fast"}), "unknown option --fast"},
        {{"--text", "M", "-w", "m.png", "-o", "out", "in"}, "either --watermark or --text"},
        {{"--text", "", "-o", "out", "in"}, "--text needs the text"},
        {With({"--font", "DejaVu Sans"}), "apply to --text"},
        {With({"--shadow"}), "apply to --text"},
        {With({"--gap", "10"}), "--gap applies to --tile"},
        {With({"--tile", "--gap", "1001%"}), "--gap"},
        {With({"--angle", "400"}), "--angle"},
        {With({"--angle", "inf"}), "--angle"},
        {{"--text", "M", "--font-size", "3", "-o", "out", "in"}, "--font-size"},
        {{"--text", "M", "--colour", "#FFFFFF", "-o", "out", "in"}, "RRGGBB"},
        {{"--text", "M", "--colour", "FFFFF", "-o", "out", "in"}, "RRGGBB"},
        {{"--text", "M", "--outline", "0", "-o", "out", "in"}, "--outline"},
        {{"--text", "M", "--outline", "2,red", "-o", "out", "in"}, "RRGGBB"},
    };
    // find on the error returns npos when the fragment is absent, so an accidentally empty error
    // also fails the row.
    for (const Case& c : cases) {
        ParsedOptions parsed = Parse(c.arguments);
        std::string shown;
        for (std::string_view a : c.arguments) shown += std::string(a) + " ";
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << shown << "-> " << parsed.error;
    }
}

// In the source the text argument holds a backslash-n and a doubled backslash. The parser turns
// the first into a newline and the second into one backslash, which is exactly what the expected
// text holds. The expected style lists text, family, pixel size, bold, colour, outline, outline
// colour and shadow in that order. Hex colours are read without regard to case: "ff8000" becomes
// 0xFF8000 and "00FF7f" becomes 0x00FF7F.
TEST(BatchOptions, TextMarkStyleFromItsOptions) {
    ParsedOptions parsed = Parse({"--text", "Shop\\n店铺 C:\\\\x", "--font", "Noto Serif CJK SC", "--font-size", "120",
                                  "--bold", "--colour", "ff8000", "--outline", "3,00FF7f", "--shadow", "-o", "out", "in"});
    ASSERT_EQ(parsed.error, "");
    const TextMarkStyle expected{"Shop\n店铺 C:\\x", "Noto Serif CJK SC", 120, true, 0xFF8000, 3, 0x00FF7F, true};
    EXPECT_EQ(parsed.options.textMark, expected);
    // When --text is given, no watermark file is set.
    EXPECT_EQ(parsed.options.watermark, "");
    // A rim without a colour is black.
    parsed = Parse({"--text", "M", "--outline", "2", "-o", "out", "in"});
    EXPECT_EQ(parsed.options.textMark.outline, 2);
    EXPECT_EQ(parsed.options.textMark.outlineColour, 0u);
}

TEST(BatchOptions, AListCanStandInForTheInputs) {
    // "-" as the list with no positional input is accepted, and inputs stays empty.
    ParsedOptions parsed = Parse({"-w", "m.png", "-o", "out", "--files-from", "-"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.filesFrom, "-");
    EXPECT_TRUE(parsed.options.inputs.empty());
}

TEST(BatchOptions, HelpAndVersionNeedNothingElse) {
    // --help on its own needs none of the otherwise required arguments and yields no error.
    ParsedOptions help = Parse({"--help"});
    EXPECT_TRUE(help.options.help);
    EXPECT_EQ(help.error, "");
    // --version after -r sets version only and leaves help false.
    ParsedOptions version = Parse({"-r", "--version"});
    EXPECT_TRUE(version.options.version);
    EXPECT_FALSE(version.options.help);
    EXPECT_EQ(version.error, "");
}

}  // namespace
}  // namespace quorvane
