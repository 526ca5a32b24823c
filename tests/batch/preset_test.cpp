/*
 * Tests the preset text format and preset files. Text from WritePreset must read back through
 * ReadPreset into equal BatchOptions, and bad lines must be refused with their line number and
 * reason. Named presets, looked up under XDG_CONFIG_HOME/quorvane/presets, are merged by
 * ParseBatchOptions, and command-line arguments win over them. The file also covers byte-order
 * marks, the size limit, the example presets in the source tree, and saving, listing and loading
 * presets by name.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/preset.h"
#include "scoped_environment.h"

namespace quorvane {
namespace {
namespace fs = std::filesystem;

TEST(Preset, WrittenOptionsReadBackEqual) {
    // with starts from default BatchOptions and applies set, so each case lists only the fields it
    // changes.
    auto with = [](auto set) {
        BatchOptions options;
        set(options);
        return options;
    };
    const BatchOptions cases[] = {
        BatchOptions{},
        with([](BatchOptions& o) {
            o.watermark = "/srv/marks/shop mark.png";
            o.transparency = 35;
            o.sizeMode = SizeMode::ShortSideFraction;
            o.fraction = 0.1 + 0.2;  // no short decimal form: must still read back exactly
            o.anchor = Anchor::Centre;
            o.marginX = o.marginY = {0, 2.5};
            o.format = OutputFormat::Jpeg;
            o.quality = 85;
            o.maxKb = 800;
            o.maxSide = 1200;
            o.square = true;
            o.cleanCopy = true;
            o.cleanNamePattern = "plain-{name}.{ext}";
            o.keepGps = true;
        }),
        with([](BatchOptions& o) {
            o.sizeMode = SizeMode::WidthFraction;
            o.fraction = 0.25;
            o.at = std::pair{-5, 20};
            o.format = OutputFormat::Png;
            // An id above the signed 32-bit range and a first photo number of 0 check that edge
            // values survive the round trip.
            o.invisibleId = 4000000000u;
            o.firstPhotoNumber = 0;
        }),
        with([](BatchOptions& o) {
            o.invisibleId = 0;
            o.photoNumberFromName = true;
        }),
        with([](BatchOptions& o) {
            // The text mixes an escaped backslash-n, a real line break and non-ASCII characters,
            // and each must come back unchanged after writing and reading.
            o.textMark = {"Shop\\n店铺\nline two", "Noto Serif CJK SC", 120, true, 0xFF8000, 3, 0x00FF7F, true};
            o.angle = -22.5;
            o.tile = true;
            // The gap is given in percent here and in pixels in a later case, so both units are
            // round-tripped.
            o.gap.percent = 4.5;
        }),
        // Values that read back whole only in quotes: a '#', spaces at an end, line breaks,
        // quotes and backslashes of their own.
        with([](BatchOptions& o) {
            o.watermark = "/home/seller/Shop #2/mark.png ";
            o.cleanCopy = true;
            o.cleanNamePattern = "\"{name}\" #clean.{ext}";
        }),
        with([](BatchOptions& o) { o.textMark = {" Sale #1 today  \r\nsecond \"line\"\\", "Font # 2", 40}; }),
        with([](BatchOptions& o) {
            o.textMark.text = "plain";
            o.tile = true;
            o.gap.pixels = 30;
        }),
        with([](BatchOptions& o) {
            // An explicit zoom, a margin in whole pixels next to one in percent, and the BMP
            // format.
            o.zoom = 750;
            o.anchor = Anchor::TopLeft;
            o.marginX = {12};
            o.marginY = {0, 3.5};
            o.format = OutputFormat::Bmp;
        }),
    };
    for (const BatchOptions& options : cases) {
        // ReadPreset returns an error value that is false on success. On a mismatch, the preset
        // text and the text rewritten from the reading are printed together.
        const std::string text = WritePreset(options);
        BatchOptions read;
        EXPECT_FALSE(ReadPreset(text, read)) << text;
        EXPECT_TRUE(read == options) << text << "---\n" << WritePreset(read);
    }
}

TEST(Preset, BadLinesAreNamedByNumberAndReason) {
    struct Case {
        std::string_view text;
        std::string_view error;
    };
    const Case cases[] = {
        {"# comment\n\ntransparency = 101\n", "3: transparency needs a whole number from 0 to 100"},
        {"zoom 500\n", "1: a setting is written key = value"},
        {"jobs = 4\n", "1: unknown setting \"jobs\""},
        {"preset = other\n", "1: unknown setting \"preset\""},
        {"square = yes\n", "1: square takes true or false"},
        {"max-side = 10\nmax-side = 20\n", "2: max-side is given twice"},
        {"zoom = 500\nwidth-fraction = 0.2\n", "2: give one of --zoom"},
        {"anchor = middle\n", "1: unknown anchor middle"},
        {"margin = 1200%\n", "1: margin needs whole pixels or a percent"},
        {"clean-name = {stem}.{ext}\n", "1: clean-name knows {name} and {ext}"},
        {"format = tiff\n", "1: --format takes jpeg, png, webp, bmp or auto"},
        {"text = \"Sale #1\n", "1: a quoted value has no closing quote"},
        {"text = \"Sale\" #1\nfont = \"A\" B\n", "2: a quoted value ends at its closing quote"},
        {"# text = \"a\"\nzoom # = 5\n", "2: a setting is written key = value"},
    };
    for (const Case& c : cases) {
        BatchOptions options;
        // Only the start of the English message is compared, so any detail after it may change.
        const std::string error = EnglishText(ReadPreset(c.text, options));
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
    BatchOptions options;
    // Leading spaces, no spaces around '=', a trailing comment and a CRLF line end are all
    // accepted.
    EXPECT_FALSE(ReadPreset("  quality=70  # for the shop\r\nsquare = false\n", options));
    EXPECT_EQ(options.quality, 70);
    EXPECT_FALSE(options.square);
    // Bare values still end at a '#'; quoted ones keep it, and a comment may follow them.
    EXPECT_FALSE(ReadPreset("text = Sale #1\nfont = \"Shop #2 \"  # the shop's\n", options));
    // Unquoted, "Sale #1" stops at the '#' and the trailing space is dropped. Quoted, both the '#'
    // and the trailing space are kept.
    EXPECT_EQ(options.textMark.text, "Sale");
    EXPECT_EQ(options.textMark.family, "Shop #2 ");
}

class PresetFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-preset-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(folder_ / "quorvane" / "presets");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const fs::path& path, std::string_view text) { std::ofstream(path) << text; }

    // Sets XDG_CONFIG_HOME to the test folder while parsing. A bare preset name then resolves to
    // folder_/quorvane/presets/<name>.preset, as the missing-preset test expects.
    ParsedOptions Parse(std::vector<std::string_view> arguments) {
        ScopedEnvironment config("XDG_CONFIG_HOME", folder_.string());
        return ParseBatchOptions(arguments);
    }

    fs::path folder_;
};

TEST_F(PresetFile, TheCommandLineWinsOverANamedPreset) {
    const fs::path presets = folder_ / "quorvane" / "presets";
    Write(presets / "shop.preset", "watermark = mark.png\ntransparency = 40\nzoom = 500\nmax-side = 1200\n");
    // -t 10 overrides the preset's 40, and --width-fraction replaces its zoom sizing. max-side is
    // not given here, so it comes from the preset.
    ParsedOptions parsed = Parse({"--preset", "shop", "-t", "10", "--width-fraction", "0.3", "-o", "out", "in"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.transparency, 10);
    EXPECT_EQ(parsed.options.sizeMode, SizeMode::WidthFraction);
    EXPECT_EQ(parsed.options.maxSide, 1200);
    // A relative watermark path in a preset is resolved against the preset's own folder, not the
    // working directory.
    EXPECT_EQ(parsed.options.watermark, (presets / "mark.png").string());  // beside the preset
    EXPECT_EQ(parsed.options.inputs, std::vector<std::string>{"in"});

    // A place given here replaces the preset's whole placement.
    Write(presets / "anchored.preset", "anchor = top\nmargin = 3%\n");
    // --at replaces the preset's anchor and margin, so marginY falls back to its default. The next
    // case shows the reverse: --anchor clears a preset's at.
    ParsedOptions atPoint = Parse({"--preset", "anchored", "--at", "1,2", "-w", "m.png", "-o", "out", "in"});
    ASSERT_EQ(atPoint.error, "");
    EXPECT_EQ(atPoint.options.at, (std::pair<int32_t, int32_t>{1, 2}));
    EXPECT_EQ(atPoint.options.marginY, Margin{});
    Write(presets / "placed.preset", "at = 1,2\n");
    ParsedOptions anchored = Parse({"--preset", "placed", "--anchor", "left", "-w", "m.png", "-o", "out", "in"});
    ASSERT_EQ(anchored.error, "");
    EXPECT_FALSE(anchored.options.at);
    EXPECT_EQ(anchored.options.anchor, Anchor::Left);
}

TEST_F(PresetFile, AMarkGivenHereReplacesThePresetsOtherKindOfMark) {
    const fs::path presets = folder_ / "quorvane" / "presets";
    Write(presets / "picture.preset", "watermark = mark.png\nangle = 30\n");
    Write(presets / "text.preset", "text = Shop\\n店铺\nfont-size = 50\ntile = true\ngap = 2%\n");
    // --text drops the preset's picture mark but keeps unrelated settings such as angle. -w
    // likewise drops a text mark but keeps tile.
    ParsedOptions text = Parse({"--preset", "picture", "--text", "Mine", "-o", "out", "in"});
    ASSERT_EQ(text.error, "");
    EXPECT_EQ(text.options.watermark, "");
    EXPECT_EQ(text.options.textMark.text, "Mine");
    EXPECT_EQ(text.options.angle, 30);
    ParsedOptions picture = Parse({"--preset", "text", "-w", "m.png", "-o", "out", "in"});
    ASSERT_EQ(picture.error, "");
    EXPECT_EQ(picture.options.textMark, TextMarkStyle{});
    EXPECT_EQ(picture.options.watermark, "m.png");
    EXPECT_TRUE(picture.options.tile);
    ParsedOptions kept = Parse({"--preset", "text", "-o", "out", "in"});
    ASSERT_EQ(kept.error, "");
    // With no mark given on the command line, the preset's escaped \n in the text reads as a real
    // line break.
    EXPECT_EQ(kept.options.textMark.text, "Shop\n店铺");
    EXPECT_TRUE(kept.options.tile);
    EXPECT_EQ(kept.options.gap.percent, 2);
}

TEST_F(PresetFile, ABadOrMissingPresetIsRefusedWithItsPath) {
    const fs::path path = folder_ / "bad.preset";
    Write(path, "square = true\nmax-kb = lots\n");
    ParsedOptions bad = Parse({"--preset", path.string(), "-w", "m.png", "-o", "out", "in"});
    // The error starts with the preset's path, then ":2: max-kb". That part is exactly 10
    // characters, hence the + 10.
    EXPECT_EQ(bad.error.substr(0, path.string().size() + 10), path.string() + ":2: max-kb");

    // A name with no file behind it is reported with the full path where it was looked for.
    ParsedOptions missing = Parse({"--preset", "nowhere", "-w", "m.png", "-o", "out", "in"});
    const std::string expected = (folder_ / "quorvane" / "presets" / "nowhere.preset").string() + ": ";
    EXPECT_EQ(missing.error.substr(0, expected.size()), expected);
}

// A preset saved with a byte-order mark reads as one without; one too large says how large
// a preset may be.
TEST_F(PresetFile, AByteOrderMarkIsReadAndAnOversizedPresetNamesItsLimit) {
    const fs::path marked = folder_ / "marked.preset";
    // EF BB BF is the UTF-8 byte-order mark, and it must be skipped before the first key.
    Write(marked, "\xEF\xBB\xBFsquare = true\n");
    ParsedOptions read = Parse({"--preset", marked.string(), "-w", "m.png", "-o", "out", "in"});
    EXPECT_EQ(read.error, "");
    EXPECT_TRUE(read.options.square);

    const fs::path large = folder_ / "large.preset";
    // 100 KB of comment characters would otherwise parse cleanly, so only the size check can
    // refuse this file.
    Write(large, std::string(100 * 1024, '#'));
    ParsedOptions refused = Parse({"--preset", large.string(), "-w", "m.png", "-o", "out", "in"});
    EXPECT_NE(refused.error.find("larger than 64 KB"), std::string::npos) << refused.error;
}

TEST(Preset, TheShippedExamplesAreGood) {
    int examples = 0;
    // Every .preset file in the presets folder must parse. Requiring at least two stops an empty
    // or moved folder from passing silently.
    for (const auto& entry : fs::directory_iterator(fs::path(QUORVANE_SOURCE_DIR) / "presets")) {
        if (entry.path().extension() != ".preset") continue;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        BatchOptions options;
        EXPECT_FALSE(ReadPreset(text, options)) << entry.path();
        ++examples;
    }
    EXPECT_GE(examples, 2);
}

TEST_F(PresetFile, SavedPresetsReadBackAndAreListedByName) {
    // This config home does not exist yet, so listing must return no names rather than fail.
    ScopedEnvironment config("XDG_CONFIG_HOME", (folder_ / "fresh").string());
    EXPECT_TRUE(PresetNames().empty()) << "no folder yet";
    BatchOptions settings;
    settings.watermark = "/marks/shop.png";
    settings.transparency = 35;
    settings.sizeMode = SizeMode::ShortSideFraction;
    settings.fraction = 0.25;
    settings.marginX = {0, 2.5};
    settings.format = OutputFormat::Jpeg;
    settings.maxKb = 800;
    for (const char* name : {"tmall", "Amazon", "shop"}) ASSERT_TRUE(SavePresetFile(PresetPath(name), settings));
    // What is not a preset is not listed: the storage's hidden temporaries, other files.
    Write(fs::path(PresetPath("x")).parent_path() / ".hidden.preset", "");
    Write(fs::path(PresetPath("x")).parent_path() / "notes.txt", "");
    // Names come back sorted and without the .preset extension. A file starting with '.' or having
    // another extension is skipped.
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"Amazon", "shop", "tmall"}));

    BatchOptions read;
    // LoadPresetFile takes a bare name, and like ReadPreset it returns a false error on success.
    ASSERT_FALSE(LoadPresetFile("shop", read));
    EXPECT_EQ(read, settings);
}

}  // namespace
}  // namespace quorvane
