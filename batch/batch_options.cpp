/*
 * Turns the batch program's command-line arguments into a BatchOptions through a table of option
 * rules, each of which stores its value and returns a Refusal when the value is out of range or
 * malformed. Small readers handle the compound values: lengths in pixels or percent, margins,
 * offsets, outlines and name patterns. ParseBatchOptions reads the command line once to find a
 * preset. It then loads the preset and reads the same arguments again over it, so options given
 * here win. CheckComplete last rejects combinations that no single rule can see. The name tables
 * also serve the reverse lookups that write options back out.
 */
#include "batch/batch_options.h"

#include <cmath>
#include <utility>

#include "batch/preset.h"

namespace quorvane {
namespace {

// The text BatchUsage returns for --help. The ranges it states (font size 4 to 2000, transparency
// 0 to 100, jobs per rule and so on) are the ones the rules in kRules enforce, so a range changed
// in one place must be changed in the other.
constexpr std::string_view kUsage =
    "usage: quorvane-batch -w WATERMARK | --text TEXT | --invisible ID -o FOLDER [options] INPUT...\n"
    "Lays a watermark over every photo given, as the editor composes it, and writes the\n"
    "results to FOLDER. INPUTs are picture files (BMP, JPEG, GIF, PNG) and folders; a folder\n"
    "gives its .bmp, .jpg, .jpeg, .jpe, .jfif, .gif and .png files.\n"
    "\n"
    "Inputs\n"
    "  -r, --recursive            also take the pictures in folders within folders\n"
    "  --files-from LIST          also take the files and folders named in LIST, one a line\n"
    "                             (- reads standard input)\n"
    "  -0, --null                 entries of LIST end with a NUL byte, as find -print0 writes\n"
    "Watermark\n"
    "  -w, --watermark FILE       the watermark picture (this or --text is required)\n"
    "  --text TEXT                write TEXT as the watermark instead; \\n breaks the line\n"
    "  --font FAMILY              an installed font family for --text (default: the first\n"
    "                             Chinese Song face installed, by name)\n"
    "  --font-size PX             the letters' size in pixels, 4 to 2000 (default 96)\n"
    "  --bold                     bold letters\n"
    "  --colour RRGGBB            the letters' colour (default FFFFFF, white)\n"
    "  --outline PX[,RRGGBB]      a rim PX wide around the letters, 1 to 100, in a colour\n"
    "                             (default 000000, black)\n"
    "  --shadow                   a soft dark shadow below and right of the letters\n"
    "  --angle DEG                turn the watermark DEG degrees clockwise, -360 to 360\n"
    "  -t, --transparency P       percent, 0 opaque to 100 invisible (default 50)\n"
    "  --zoom PERMILLE            size in per mille of the watermark's own size (default 1000)\n"
    "  --width-fraction F         make the watermark F times as wide as the photo (0 < F <= 10)\n"
    "  --short-side-fraction F    make the watermark's longer side F times the photo's shorter side\n"
    "  --at X,Y                   the watermark's top-left corner in photo pixels\n"
    "  --anchor NAME              top-left, top, top-right, left, centre, right, bottom-left,\n"
    "                             bottom or bottom-right (default bottom-right)\n"
    "  --margin M|X,Y             distance of an anchored watermark from the edges: M for all\n"
    "                             four, or X from the sides and Y from the top and bottom;\n"
    "                             each in pixels or in percent of the photo's shorter side,\n"
    "                             as 20 or 2.5% (default 0)\n"
    "  --offset X,Y               how far a watermark the anchor centres lies right of and\n"
    "                             below the middle (left and up below 0), along the axes it\n"
    "                             is centred on; pixels or percent as --margin (default 0,0)\n"
    "  --tile                     repeat the watermark over the whole photo from where it\n"
    "                             lies, every other row shifted by half a step\n"
    "  --gap PX|P%                space between tiles, in pixels or in percent of the photo's\n"
    "                             shorter side (default 0)\n"
    "Invisible mark (alone or with a visible one)\n"
    "  --invisible ID             hide the shop id ID (0 to 4294967295) and a photo number in\n"
    "                             every output, unseen, for quorvane-verify to read back from\n"
    "                             copies that were shrunk, cropped, padded, turned, mirrored or\n"
    "                             re-saved; outputs are then always encoded whole\n"
    "  --photo-number N|name      the first photo's number, counting up in the run's order\n"
    "                             (0 to 65535, default 1), or name: the first number in each\n"
    "                             photo's file name (the count where there is none)\n"
    "Output\n"
    "  -o, --output FOLDER        where the results go (required; made when missing). Pictures\n"
    "                             found in subfolders keep their subfolder under FOLDER\n"
    "  --name PATTERN             output file name; {name} is the input's name without its\n"
    "                             extension, {ext} the output format's (default {name}.{ext})\n"
    "  --format F                 jpeg, png, webp, bmp (the editor's 32-bit BMP) or auto: JPEG\n"
    "                             for .jpg/.jpeg and phone photos (.heic/.heif/.hif/.avif, which\n"
    "                             shops do not take), WebP for .webp, PNG for the others\n"
    "                             (default auto)\n"
    "  -q, --quality Q            JPEG or WebP quality 1 to 100 (default: a JPEG input's\n"
    "                             estimated quality, so files keep their size; 90 otherwise)\n"
    "  --lossless                 WebP outputs keep every pixel exactly (-q is then unused)\n"
  "  --max-kb N                 JPEG outputs at most N KB (1 KB = 1024 bytes): the highest\n"
    "                             quality up to -q (default 100) whose file fits; a photo that\n"
    "                             does not fit even at quality 1 is a failure\n"
    "  --max-side N               shrink outputs whose longer side exceeds N pixels to N, the\n"
    "                             watermark with them (never enlarged)\n"
    "  --square                   centre the photo on a white square as long as its longer side;\n"
    "                             the watermark is placed on the photo\n"
        "  --keep-gps                 keep where the photo was taken (the EXIF GPS data) in JPEG\n"
    "                             and WebP outputs; dropped by default\n"
    "  --clean-copy               also write each photo without the mark, at the same size, in\n"
    "                             the same format and settings, named by --clean-name\n"
    "  --clean-name PATTERN       the clean copy's name, as --name (default {name}-clean.{ext})\n"
    "  --overwrite                replace files that exist already under an output's name\n"
    "                             (a photo whose output name is taken fails otherwise)\n"
    "  --overwrite-inputs         allow an output to replace an input file (refused otherwise)\n"
    "  --full-reencode            encode every JPEG output whole, even where the blocks away\n"
    "                             from the watermark could be kept as they are\n"
    "Running\n"
    "  --preset NAME|FILE         take the settings of a preset first; options given here win.\n"
    "                             NAME.preset is looked for in $XDG_CONFIG_HOME/quorvane/presets\n"
    "                             (~/.config/quorvane/presets); a FILE has a / in its path\n"
    "  -j, --jobs N               files worked on at once (default: one per processor thread)\n"
    "  --report FILE              write one JSON line per input to FILE as it is done\n"
    "                             (- for standard output): input, output, status (written,\n"
    "                             failed or skipped), reason, seconds, path (how a written\n"
    "                             JPEG was made: blocks or whole). Names that are not\n"
    "                             UTF-8 also come as raw bytes in input_base64/output_base64\n"
    "  -v, --verbose              say for each file how it was written\n"
    "  -h, --help                 show this text\n"
    "  --version                  show the program's name and version\n"
    "\n"
    "Photos are turned upright from their EXIF orientation before the watermark is placed.\n"
    "A JPEG or WebP output keeps the EXIF block of a JPEG, HEIC, HEIF, AVIF or WebP input\n"
    "(orientation reset to upright, without its thumbnail and, unless --keep-gps, its GPS\n"
    "data) and its RGB colour profile. A photo\n"
    "on which no pixel of the watermark would show (placed outside it, or too small or too\n"
    "transparent to show) is a failure, never written unmarked, and so is one on which an\n"
    "anchored watermark does not fit whole at that size and margin: it is never cut off.\n"
    "A JPEG written at its input's own quality, neither shrunk nor squared, keeps every\n"
    "8x8 block the watermark does not touch exactly as it was, and its EXIF orientation:\n"
    "the watermark is laid in turned to match (path blocks); other outputs are encoded\n"
    "whole (path whole), as --full-reencode asks for every one.\n"
    "Each output is written under a temporary name (.quorvane-PID@HOST-XXXXXX.part), flushed\n"
    "to disk and renamed when complete; a run removes the temporaries that interrupted runs\n"
    "left in its output folders. When the output folder is also an input folder, files whose\n"
    "names --name (or --clean-name, with --clean-copy) gives (photo-marked.jpg for\n"
    "{name}-marked.{ext}) are skipped as the outputs of an earlier run.\n"
    "Exit status: 0 when every file was written or skipped, 1 when any failed, 2 for bad\n"
    "arguments (or options that cannot work with the watermark, such as --zoom 1000000).\n"
    "\n"
    "For other programs: find shop -iname '*.jpg' -print0 | quorvane-batch -w mark.png\n"
    "  -o out -0 --files-from - --report - > report.jsonl\n";

// Order matters: NameOf returns the first entry for a value, so Centre is written back as "centre"
// while "center" is still accepted when parsing.
constexpr std::pair<std::string_view, Anchor> kAnchorNames[] = {
    {"top-left", Anchor::TopLeft},       {"top", Anchor::Top},       {"top-right", Anchor::TopRight},
    {"left", Anchor::Left},              {"centre", Anchor::Centre}, {"center", Anchor::Centre},
    {"right", Anchor::Right},            {"bottom-left", Anchor::BottomLeft},
    {"bottom", Anchor::Bottom},          {"bottom-right", Anchor::BottomRight}};

// "jpg" is accepted as another spelling of Jpeg; because "jpeg" comes first,
// FormatName(OutputFormat::Jpeg) gives "jpeg".
constexpr std::pair<std::string_view, OutputFormat> kFormatNames[] = {
    {"auto", OutputFormat::Auto}, {"jpeg", OutputFormat::Jpeg}, {"jpg", OutputFormat::Jpeg},
    {"png", OutputFormat::Png},   {"bmp", OutputFormat::Bmp},  {"webp", OutputFormat::Webp}};

// The value a name stands for in a table of (name, value) pairs.
template <typename Value, size_t count>
std::optional<Value> Named(const std::pair<std::string_view, Value> (&names)[count], std::string_view name) {
    // A linear, exact and case-sensitive match: "Centre" or "TOP" finds nothing, and the caller
    // turns the empty result into its own refusal.
    for (const auto& [text, value] : names)
        if (name == text) return value;
    return std::nullopt;
}

// The first name of a value: the one --help shows.
template <typename Value, size_t count>
std::string_view NameOf(const std::pair<std::string_view, Value> (&names)[count], Value value) {
    // Returns the first name paired with the value, which is the spelling ParseAnchor and
    // ParseFormat read back to the same value.
    for (const auto& [text, named] : names)
        if (named == value) return text;
    // An empty view when the value has no entry in the table.
    return {};
}

// For example, "bottom-right" gives Anchor::BottomRight, and an unknown name gives nullopt, which
// the --anchor rule refuses with the name quoted.
std::optional<Anchor> ParseAnchor(std::string_view name) { return Named(kAnchorNames, name); }

// For example, "jpg" and "jpeg" both give OutputFormat::Jpeg, and "auto" leaves the choice to
// ResolveFormat for each input.
std::optional<OutputFormat> ParseFormat(std::string_view name) { return Named(kFormatNames, name); }

// A pattern is a plain file name whose only braces are {name} and {ext}.
Refusal CheckNamePattern(std::string_view option, std::string_view pattern) {
    // Each refusal carries the option's name so that --name and --clean-name report their own
    // errors.
    if (pattern.empty()) return Refuse(OptionReason::NoPattern, option);
    // A pattern names a file inside the output folder, never a subfolder, so any slash is refused.
    if (pattern.find('/') != std::string_view::npos) return Refuse(OptionReason::PatternHasFolder, option);
    std::string_view rest = pattern;
    bool hasName = false;
    // Walks from one '{' to the next '}', checks the token between them and drops everything up to
    // that '}'. For example, "{name}-marked.{ext}" yields the tokens {name} and {ext}, while
    // "{name" finds no closing brace.
    for (size_t open; (open = rest.find('{')) != std::string_view::npos;) {
        size_t close = rest.find('}', open);
        if (close == std::string_view::npos) return Refuse(OptionReason::PatternOpenBrace, option);
        // The token includes both braces, so "{size}" is reported as it was written.
        std::string_view token = rest.substr(open, close - open + 1);
        if (token == "{name}") {
            hasName = true;
        } else if (token != "{ext}") {
            return Refuse(OptionReason::PatternUnknownPart, option, {}, token);
        }
        // Dropping up to the closing brace means a stray '}' can only be left in the tail after
        // the last token, and that tail is checked next.
        rest.remove_prefix(close + 1);
    }
    if (rest.find('}') != std::string_view::npos) return Refuse(OptionReason::PatternCloseBrace, option);
    // Without {name} every input would get the same output name.
    if (!hasName) return Refuse(OptionReason::PatternWithoutName, option);
    // An empty Refusal means the pattern was accepted.
    return {};
}

// Stores a whole number from low to high into `value` (any type it converts to).
template <typename Target>
Refusal WholeNumber(std::string_view option, std::string_view text, int32_t low, int32_t high, Target& value) {
    // The text is read as a 32-bit signed number and the range is checked before anything is
    // stored. For example, "--jobs 300" is refused with the range 1 to 256 and leaves o.jobs as it
    // was.
    auto number = ParseNumber<int32_t>(text);
    if (!number || *number < low || *number > high) return Refuse(OptionReason::WholeNumberFromTo, option, {low, high});
    // Only reached after the range check, so `value` is only written when the number was accepted.
    value = *number;
    return {};
}

// One reader serves --width-fraction and --short-side-fraction, and the template argument chooses
// which size mode the option selects.
template <SizeMode mode>
Refusal SizeFraction(BatchOptions& o, std::string_view option, std::string_view text) {
    // The mode is recorded before the number is checked, so a refused fraction still switches the
    // mode.
    o.sizeMode = mode;
    // A fraction must be finite and lie in (0, 10]. For example, "0.25" makes the mark a quarter
    // of the measured side, while "0", "nan" and "11" are refused.
    auto number = ParseNumber<double>(text);
    if (!number || !std::isfinite(*number) || *number <= 0 || *number > 10)
        return Refuse(OptionReason::FractionRange, option);
    o.fraction = *number;
    return {};
}

// A margin along the longer side of a wide banner, carried from where the user placed
// the mark, can be several times the shorter side; a margin too large for some photo
// makes that photo fail with a reason, so this only keeps the numbers sane.
constexpr double kMostMarginPercent = 1000;

// Pixels ("20") or percent of the shorter side ("2.5%"): a length that scales with the
// photo keeps the same look across photos of different sizes.
// A length in pixels or percent; `either` allows it below 0 as far as above. Says only
// whether it was taken: the caller knows how to say what it wants.
bool ReadLength(std::string_view text, Margin& margin, bool either = false) {
    // Resetting first means a length read in pixels leaves percent at zero and one read in percent
    // leaves pixels at zero, so only one of the two carries the length.
    margin = {};
    // Percent lengths may go from -1000 to 1000 only when `either` allows negatives (offsets);
    // margins and gaps start at 0.
    const double least = either ? -kMostMarginPercent : 0;
    if (!text.ends_with('%')) {
        // WholeNumber is given no option name because the caller reports its own reason. Its
        // Refusal is falsy on success, so its negation means the length was taken. For example,
        // "20" sets pixels to 20, and "-20" passes only when `either` is set.
        return !WholeNumber({}, text, either ? -1'000'000 : 0, 1'000'000, margin.pixels);
    } else if (auto percent = ParseNumber<double>(text.substr(0, text.size() - 1));
               percent && std::isfinite(*percent) && *percent >= least && *percent <= kMostMarginPercent) {
        // The percent sign is cut off before parsing. For example, "2.5%" stores 2.5, to be taken
        // later as a share of each photo's shorter side.
        margin.percent = *percent;
        return true;
    }
    return false;
}

// One margin for every edge, or "X,Y": a mark in a corner of a wide banner may want to
// sit closer to the bottom than to the side.
Refusal ReadMargin(BatchOptions& o, std::string_view option, std::string_view text) {
    // With no comma the value is one length for all four edges. For example, "20" gives both
    // marginX and marginY 20 pixels, and "10,2%" gives 10 pixels from the sides and 2% from the
    // top and bottom.
    const size_t comma = text.find(',');
    bool taken = false;
    if (comma == std::string_view::npos) {
        taken = ReadLength(text, o.marginX);
        // Copied even when the read failed, but the refusal below then reports the option.
        o.marginY = o.marginX;
    } else {
        // The && stops at the first bad half, so "x,20" is refused without reading the second
        // part.
        taken = ReadLength(text.substr(0, comma), o.marginX) && ReadLength(text.substr(comma + 1), o.marginY);
    }
    return taken ? Refusal() : Refuse(OptionReason::MarginLength, option);
}

// "X,Y": how far a centred mark lies off the middle, across and down.
Refusal ReadOffset(BatchOptions& o, std::string_view option, std::string_view text) {
    const size_t comma = text.find(',');
    // An offset always needs both parts, unlike a margin; a single "20" is refused as not a pair.
    if (comma == std::string_view::npos) return Refuse(OptionReason::OffsetNotAPair, option);
    // Offsets pass `either` as true, so "-5%,10" puts the mark 5% of the shorter side to the left
    // of the middle and 10 pixels below it.
    if (!ReadLength(text.substr(0, comma), o.offsetX, true) || !ReadLength(text.substr(comma + 1), o.offsetY, true))
        return Refuse(OptionReason::OffsetLength, option);
    return {};
}

// "PX" or "PX,RRGGBB".
Refusal ReadOutline(BatchOptions& o, std::string_view option, std::string_view text) {
    const size_t comma = text.find(',');
    // substr(0, npos) takes the whole text when there is no comma, so "3" and "3,FF0000" both read
    // their width from the part before any comma, between 1 and 100.
    if (WholeNumber(option, text.substr(0, comma), 1, 100, o.textMark.outline))
        return Refuse(OptionReason::OutlineWidth, option);
    // The colour falls back to 0, which the help text calls black, so "--outline 3" given after an
    // earlier "--outline 3,FF0000" does not keep the red.
    o.textMark.outlineColour = 0;
    if (comma == std::string_view::npos) return {};
    auto colour = ParseColour(text.substr(comma + 1));
    if (!colour) return Refuse(OptionReason::OutlineColour, option);
    o.textMark.outlineColour = *colour;
    return {};
}

// Rules that point to the same one of these form a group. --zoom, --width-fraction and
// --short-side-fraction share kOneSize; --at and --anchor share kOnePlace; --watermark and --text
// share kOneMark. The reason is what is reported when options of one group meet.
constexpr ExclusiveOptions kOneSize{OptionReason::OneSize};
constexpr ExclusiveOptions kOnePlace{OptionReason::OnePlace};
constexpr ExclusiveOptions kOneMark{OptionReason::OneMark};

// In the order of the --help text.
constexpr OptionRule<BatchOptions> kRules[] = {
    {"--recursive", "-r", false, [](auto& o, auto, auto) { o.recursive = true; return Refusal(); }},
    {"--files-from", "", true,
     [](auto& o, auto name, auto value) {
         // The value is stored before the empty check, so "--files-from ''" is refused with
         // NoListFile instead of being taken as no list.
         o.filesFrom = value;
         return value.empty() ? Refuse(OptionReason::NoListFile, name) : Refusal();
     }},
    {"--null", "-0", false, [](auto& o, auto, auto) { o.nulSeparated = true; return Refusal(); }},

    {"--watermark", "-w", true, [](auto& o, auto, auto value) { o.watermark = value; return Refusal(); },
     &kOneMark},
    {"--text", "", true,
     [](auto& o, auto name, auto value) {
         // The value is converted by TextFromOptionValue before it is stored, but the check below
         // looks at the raw value, so only an empty argument is refused.
         o.textMark.text = TextFromOptionValue(value);
         return value.empty() ? Refuse(OptionReason::NoText, name) : Refusal();
     },
     &kOneMark},
    {"--font", "", true,
     [](auto& o, auto name, auto value) {
         o.textMark.family = value;
         return value.empty() ? Refuse(OptionReason::NoFontFamily, name) : Refusal();
     }},
    {"--font-size", "", true,
     [](auto& o, auto name, auto value) { return WholeNumber(name, value, 4, 2000, o.textMark.pixelSize); }},
    {"--bold", "", false, [](auto& o, auto, auto) { o.textMark.bold = true; return Refusal(); }},
    {"--colour", "", true,
     [](auto& o, auto name, auto value) {
         // A colour that ParseColour cannot read is refused and leaves the previous colour in
         // place.
         auto colour = ParseColour(value);
         if (!colour) return Refuse(OptionReason::Colour, name);
         o.textMark.colour = *colour;
         return Refusal();
     }},
    {"--outline", "", true, ReadOutline},
    {"--shadow", "", false, [](auto& o, auto, auto) { o.textMark.shadow = true; return Refusal(); }},
    {"--angle", "", true,
     [](auto& o, auto name, auto value) {
         // The angle must be a finite number from -360 to 360 degrees; "nan" and "720" are
         // refused.
         auto degrees = ParseNumber<double>(value);
         if (!degrees || !std::isfinite(*degrees) || *degrees < -360 || *degrees > 360)
             return Refuse(OptionReason::Degrees, name);
         o.angle = *degrees;
         return Refusal();
     }},
    {"--transparency", "-t", true,
     [](auto& o, auto name, auto value) { return WholeNumber(name, value, 0, 100, o.transparency); }},
    {"--zoom", "", true,
     [](auto& o, auto name, auto value) {
         // Choosing a zoom also switches the size mode to per mille, so within one parse the last
         // size option given decides how the mark is sized.
         o.sizeMode = SizeMode::PerMille;
         return WholeNumber(name, value, 1, 1'000'000, o.zoom);
     },
     &kOneSize},
    {"--width-fraction", "", true, SizeFraction<SizeMode::WidthFraction>, &kOneSize},
    {"--short-side-fraction", "", true, SizeFraction<SizeMode::ShortSideFraction>, &kOneSize},
    {"--at", "", true,
     [](auto& o, auto name, auto value) {
         // `point` is written by ReadPoint and copied into o.at only when it was accepted, so a
         // refused --at leaves any earlier point unchanged.
         std::pair<int32_t, int32_t> point;
         Refusal refusal = ReadPoint(name, value, point);
         if (!refusal) o.at = point;
         return refusal;
     },
     &kOnePlace},
    {"--anchor", "", true,
     [](auto& o, auto name, auto value) {
         auto anchor = ParseAnchor(value);
         if (!anchor) return Refuse(OptionReason::UnknownAnchor, name, {}, value);
         o.anchor = *anchor;
         o.at.reset();  // over a preset's --at
         return Refusal();
     },
     &kOnePlace},
    {"--margin", "", true, ReadMargin},
    {"--offset", "", true, ReadOffset},
    {"--tile", "", false, [](auto& o, auto, auto) { o.tile = true; return Refusal(); }},
    {"--gap", "", true, [](auto& o, auto name, auto value) {
         // A gap takes the same pixel-or-percent form as a margin, from 0 upward.
         return ReadLength(value, o.gap) ? Refusal() : Refuse(OptionReason::Length, name);
     }},
    {"--invisible", "", true,
     [](auto& o, auto name, auto value) {
         // The id is read as an unsigned 32-bit number, which bounds it to 0 to 4294967295 as the
         // help states.
         auto id = ParseNumber<uint32_t>(value);
         if (!id) return Refuse(OptionReason::ShopId, name);
         o.invisibleId = *id;
         return Refusal();
     }},
    {"--photo-number", "", true,
     [](auto& o, auto name, auto value) {
         // Each --photo-number sets this flag anew, so "--photo-number name" followed by
         // "--photo-number 7" ends with numbering from 7.
         o.photoNumberFromName = value == "name";
         return o.photoNumberFromName ? Refusal() : WholeNumber(name, value, 0, 65535, o.firstPhotoNumber);
     }},

    {"--output", "-o", true, [](auto& o, auto, auto value) { o.outputFolder = value; return Refusal(); }},
    {"--name", "", true,
     [](auto& o, auto name, auto value) {
         // The pattern is stored before it is checked, and CheckNamePattern's refusal is what the
         // rule returns.
         o.namePattern = value;
         return CheckNamePattern(name, value);
     }},
    {"--format", "", true,
     [](auto& o, auto name, auto value) {
         // An unknown format is refused with the value quoted, for example "--format tiff".
         auto format = ParseFormat(value);
         if (!format) return Refuse(OptionReason::UnknownFormat, name, {}, value);
         o.format = *format;
         return Refusal();
     }},
    {"--quality", "-q", true, [](auto& o, auto name, auto value) { return WholeNumber(name, value, 1, 100, o.quality); }},
    {"--max-kb", "", true,
     [](auto& o, auto name, auto value) { return WholeNumber(name, value, 1, 1'000'000, o.maxKb); }},
    {"--max-side", "", true,
     [](auto& o, auto name, auto value) { return WholeNumber(name, value, 1, 1'000'000, o.maxSide); }},
    {"--square", "", false, [](auto& o, auto, auto) { o.square = true; return Refusal(); }},
    {"--lossless", "", false, [](auto& o, auto, auto) { o.lossless = true; return Refusal(); }},
    {"--keep-gps", "", false, [](auto& o, auto, auto) { o.keepGps = true; return Refusal(); }},
    {"--clean-copy", "", false, [](auto& o, auto, auto) { o.cleanCopy = true; return Refusal(); }},
    {"--clean-name", "", true,
     [](auto& o, auto name, auto value) {
         // Checked as --name is. CheckComplete later requires it to differ from --name when a
         // clean copy is written.
         o.cleanNamePattern = value;
         return CheckNamePattern(name, value);
     }},
    {"--overwrite", "", false, [](auto& o, auto, auto) { o.overwrite = true; return Refusal(); }},
    {"--overwrite-inputs", "", false, [](auto& o, auto, auto) { o.overwriteInputs = true; return Refusal(); }},
    {"--full-reencode", "", false, [](auto& o, auto, auto) { o.fullReencode = true; return Refusal(); }},

    {"--preset", "", true,
     [](auto& o, auto name, auto value) {
         // The preset is only named here; ParseBatchOptions loads it after the whole command line
         // has been read.
         o.preset = value;
         return value.empty() ? Refuse(OptionReason::NoPreset, name) : Refusal();
     }},
    {"--jobs", "-j", true, [](auto& o, auto name, auto value) { return WholeNumber(name, value, 1, 256, o.jobs); }},
    {"--report", "", true,
     [](auto& o, auto name, auto value) {
         o.reportPath = value;
         return value.empty() ? Refuse(OptionReason::NoReportFile, name) : Refusal();
     }},
    {"--verbose", "-v", false, [](auto& o, auto, auto) { o.verbose = true; return Refusal(); }},
    {"--help", "-h", false, [](auto& o, auto, auto) { o.help = true; return Refusal(); }},
    {"--version", "", false, [](auto& o, auto, auto) { o.version = true; return Refusal(); }},
};

// Every argument that is not an option names an input file or folder.
std::string TakeInput(BatchOptions& o, std::string_view argument) {
    // Each non-option argument is appended in order, and an empty string is returned because no
    // such argument can be wrong at this point.
    o.inputs.emplace_back(argument);
    return {};
}

// Ties the option syntax, the rule table and the input taker together for ReadCommandLine.
constexpr CommandLineGrammar<BatchOptions> kGrammar{OptionSyntax{}, kRules, TakeInput};

// What a run needs that no single option can check.
std::string CheckComplete(const BatchOptions& o) {
    // The checks run in order and the first that fails is the one reported. For example, a run
    // with no mark and no --output reports the missing mark.
    if (o.watermark.empty() && o.textMark.text.empty() && !o.invisibleId)
        return "--watermark, --text or --invisible is needed";
    // firstPhotoNumber is compared with 1, its default, so only a number other than 1 or the name
    // form is seen as given.
    if (!o.invisibleId && (o.firstPhotoNumber != 1 || o.photoNumberFromName))
        return "--photo-number applies to --invisible";
    // textMark includes its text, so comparing the whole style with a default-built one catches
    // any lettering option when no text was given.
    if (o.textMark.text.empty() && o.textMark != TextMarkStyle{})
        return "--font, --font-size, --bold, --colour, --outline and --shadow apply to --text";
    // A gap is only used between tiles, so a gap that is not zero without --tile is refused.
    if (o.gap != Margin{} && !o.tile) return "--gap applies to --tile";
    if (o.outputFolder.empty()) return "--output is needed";
    // A list named by --files-from counts as input even when no file or folder is named on the
    // command line.
    if (o.inputs.empty() && o.filesFrom.empty()) return "no input files or folders given";
    if (o.nulSeparated && o.filesFrom.empty()) return "--null applies to a list given with --files-from";
    if (o.cleanNamePattern != kDefaultCleanName && !o.cleanCopy) return "--clean-name applies to --clean-copy";
    // The same pattern for both would give the marked output and its clean copy one name.
    if (o.cleanCopy && o.cleanNamePattern == o.namePattern) return "--clean-name must differ from --name";
    // maxKb above 0 means a size limit was asked for. The format auto is let through because it
    // picks JPEG for JPEG and phone inputs.
    if (o.maxKb > 0 && (o.format == OutputFormat::Png || o.format == OutputFormat::Bmp))
        return "--max-kb applies to JPEG outputs only";
    // A fixed point leaves no edge to keep a distance from or middle to lie off, so margins and
    // offsets are refused with --at.
    if (o.at && (o.marginX != Margin{} || o.marginY != Margin{})) return "--margin applies to --anchor, not --at";
    if (o.at && (o.offsetX != Margin{} || o.offsetY != Margin{})) return "--offset applies to --anchor, not --at";
    return {};
}

}  // namespace

ParsedOptions ParseBatchOptions(std::span<const std::string_view> arguments) {
    // The first pass reads the command line into fresh options, both to check it and to learn
    // whether a preset was named.
    ParsedOptions parsed;
    parsed.error = ReadCommandLine(arguments, kGrammar, parsed.options);
    // The preset is not loaded for --help or --version, nor after an error in the first pass.
    if (parsed.error.empty() && !parsed.options.preset.empty() && !parsed.options.help && !parsed.options.version) {
        // The preset's settings first, then the command line again over them, so that
        // what is given here wins.
        BatchOptions merged;
        // The preset is loaded into its own BatchOptions; a load failure ends the parse with its
        // English text.
        parsed.error = EnglishText(LoadPresetFile(parsed.options.preset, merged));
        if (!parsed.error.empty()) return parsed;
        // A point given here replaces the preset's anchor, and its margin with it.
        if (parsed.options.at && parsed.options.marginX == Margin{} && parsed.options.marginY == Margin{}) {
            merged.marginX = {};
            merged.marginY = {};
        }
        // Offsets are cleared in the same way as margins.
        if (parsed.options.at && parsed.options.offsetX == Margin{} && parsed.options.offsetY == Margin{}) {
            merged.offsetX = {};
            merged.offsetY = {};
        }
        // A mark given here replaces the preset's mark of the other kind, with its lettering.
        if (!parsed.options.watermark.empty()) merged.textMark = {};
        if (!parsed.options.textMark.text.empty()) merged.watermark.clear();
        // The second pass writes the command line over the preset's values, so every option given
        // here wins. Its error, if any, replaces the first pass's empty one.
        parsed.error = ReadCommandLine(arguments, kGrammar, merged);
        parsed.options = std::move(merged);
    }
    // Help and the version are shown whatever else the command line says.
    if (parsed.error.empty() && !parsed.options.help && !parsed.options.version)
        parsed.error = CheckComplete(parsed.options);
    return parsed;
}

std::string_view BatchUsage() { return kUsage; }

// The same table that parses the command line reads presets, so presets and arguments accept the
// same values with the same ranges.
std::span<const OptionRule<BatchOptions>> BatchOptionRules() { return kRules; }

// For example, Anchor::Centre gives "centre", the first of its two names.
std::string_view AnchorName(Anchor anchor) { return NameOf(kAnchorNames, anchor); }

// For example, OutputFormat::Jpeg gives "jpeg", not "jpg".
std::string_view FormatName(OutputFormat format) { return NameOf(kFormatNames, format); }

}  // namespace quorvane
