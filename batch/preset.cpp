/*
 * Reads and writes presets, the "key = value" texts of a mark's settings. ReadPreset splits the
 * text into lines, skips blank and comment lines, and hands each other line to ApplyLine.
 * ApplyLine reads the value with LineValue, checks the key against kPresetKeys, earlier keys and
 * exclusive groups, then applies the batch option rule of that name to a scratch BatchOptions. The
 * document changes only when every line passes. WritePreset goes the other way, quoting the values
 * NeedsQuotes picks out so ReadPreset can read them back. The file functions place presets under
 * ConfigFolder, list them, save them through an atomic writer and load them with a size cap.
 */
#include "batch/preset.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "storage/atomic_file_writer.h"
#include "storage/file_io.h"

namespace quorvane {
namespace {

// The only keys a preset may hold; ApplyLine refuses any other with UnknownSetting, and each
// listed key is looked up among BatchOptionRules as "--" plus the key.
constexpr std::string_view kPresetKeys[] = {
    "watermark", "text",       "font",     "font-size", "bold",   "colour",         "outline",
    "shadow",    "angle",      "transparency", "zoom",  "width-fraction", "short-side-fraction",
    "anchor",    "margin",     "at",       "tile",      "gap",    "format",         "quality",
    "max-kb",    "max-side",   "square",   "clean-copy", "clean-name", "keep-gps",       "invisible",
    "photo-number", "lossless", "name", "offset"};

constexpr std::string_view kPresetExtension = ".preset";

// Both PresetPath and PresetNames build on this folder, so every name PresetNames lists is one
// PresetPath finds.
std::string PresetsFolder() { return (std::filesystem::path(ConfigFolder()) / "presets").string(); }

// A preset is a few lines; anything larger is not one.
constexpr size_t kMaxPresetBytes = 64 * 1024;

// Drops spaces, tabs and carriage returns at both ends, the last taking the \r of a CRLF line;
// all-blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // Example: "  ab \r" has first 2 and last 3, so substr(2, 2) gives "ab".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The shortest text that reads back as exactly `value`.
std::string NumberText(double value) {
    // Room for any double in its shortest form, which runs to 24 characters at most.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

std::string MarginText(const Margin& margin) {
    // A nonzero percent wins and gets a '%', e.g. 2.5 gives "2.5%"; otherwise the pixel count is
    // written, so a zero margin comes out as "0".
    return margin.percent != 0 ? NumberText(margin.percent) + "%" : std::to_string(margin.pixels);
}

// A value that needs quotes to read back whole: one with a '#' (a comment otherwise),
// spaces at its ends (trimmed otherwise), a line break, or a leading quote of its own.
bool NeedsQuotes(std::string_view value) {
    // An empty value stays bare: "key = " reads back as empty after trimming.
    if (value.empty()) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return value.find_first_of("#\n\r") != std::string_view::npos || value.front() == '"' || blank(value.front()) ||
           blank(value.back());
}

// Quotes and backslashes get a backslash before them and line breaks become \n or \r, the escapes
// LineValue undoes; e.g. a"b becomes "a\"b".
std::string Quoted(std::string_view value) {
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') quoted += "\\n";
        else if (c == '\r') quoted += "\\r";
        else quoted += c;
    }
    return quoted + '"';
}

// The value of a line after its '=': in quotes it is taken as written up to the closing
// quote (\" \\ \n \r its escapes), a comment may follow; bare, it ends at a '#' and is
// trimmed. Says why when the quotes are not closed or something but a comment follows.
std::optional<OptionReason> LineValue(std::string_view rest, std::string& value) {
    // When the rest is all blank, find gives npos and min clamps it to the size, leaving an empty
    // rest.
    rest = rest.substr(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (!rest.starts_with('"')) {
        // Bare: everything up to the first '#', or all of it when there is none, then trimmed;
        // e.g. " 12 # px" gives "12".
        value = Trimmed(rest.substr(0, rest.find('#')));
        return {};
    }
    value.clear();
    for (size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            // Only blanks or a comment may follow the closing quote: "\"a b\" # c" gives a b,
            // while "\"a\" b" is refused.
            const std::string_view after = Trimmed(rest.substr(i + 1));
            if (!after.empty() && !after.starts_with('#')) return OptionReason::AfterClosingQuote;
            return {};
        }
        if (c == '\\' && i + 1 < rest.size()) {
            const char escaped = rest[++i];
            value += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
        } else {
            value += c;
        }
    }
    // The text ran out before a closing quote.
    return OptionReason::QuoteNotClosed;
}

// Applies one "key = value" line, or says why it cannot.
Refusal ApplyLine(std::string_view line, BatchOptions& options, std::vector<const ExclusiveOptions*>& given,
                      std::vector<std::string>& keys) {
    const size_t equals = line.find('=');
    // A '#' before the '=' puts the '=' inside a comment, so a line such as "zoom # = 5" is
    // refused as not key = value.
    if (equals == std::string_view::npos || line.find('#') < equals) return Refuse(OptionReason::NotKeyValue, {});
    const std::string key(Trimmed(line.substr(0, equals)));
    std::string value;
    // The value is read before the key is checked, so a bad quote is reported even on an unknown
    // key.
    if (std::optional<OptionReason> refusal = LineValue(line.substr(equals + 1), value)) return Refuse(*refusal, key);
    if (std::ranges::find(kPresetKeys, key) == std::end(kPresetKeys))
        return Refuse(OptionReason::UnknownSetting, key, {}, key);
    // keys holds every key applied so far in this preset, so a second line with the same key is
    // refused rather than overriding the first.
    if (std::ranges::find(keys, key) != keys.end()) return Refuse(OptionReason::GivenTwice, key);
    keys.push_back(key);
    const std::string optionName = "--" + key;
    auto rule = std::ranges::find(BatchOptionRules(), optionName, &OptionRule<BatchOptions>::name);
    // Keys that share one exclusive group may not both appear: the group is recorded on its first
    // use and refused with its own reason on the second.
    if (rule->exclusive != nullptr) {
        if (std::ranges::find(given, rule->exclusive) != given.end()) return Refuse(rule->exclusive->reason, key);
        given.push_back(rule->exclusive);
    }
    // Options that take a value get the text as read; a switch accepts only "true" or "false".
    if (rule->takesValue) return rule->apply(options, key, value);
    // false applies nothing, so the switch keeps whatever the document held before the preset.
    if (value == "false") return {};
    if (value != "true") return Refuse(OptionReason::TrueOrFalse, key);
    return rule->apply(options, key, value);
}

}  // namespace

std::string EnglishText(const PresetResult& refusal) {
    if (!refusal) return {};
    // The ':' after the file name lets the lines below form "FILE:LINE: reason"; an empty file
    // name adds nothing.
    const std::string file = refusal->file.empty() ? std::string() : refusal->file + ":";
    if (refusal->line == 0) return file + " " + refusal->unreadable;
    return file + std::to_string(refusal->line) + ": " + EnglishText(refusal->setting);
}

PresetResult ReadPreset(std::string_view text, MarkDocument& document) {
    // The options' rules fill a run's options; a preset's keys reach only its document.
    BatchOptions options;
    // Copies the document into the MarkDocument part of the options, so keys the preset leaves out
    // keep their values; the run's own fields stay at their defaults.
    static_cast<MarkDocument&>(options) = document;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<const ExclusiveOptions*> given;
    std::vector<std::string> keys;
    size_t lineNumber = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so a refusal names the line as an editor
        // numbers it.
        ++lineNumber;
        // A last line without '\n' runs to the end of the text, and the min below then empties the
        // text instead of stepping past it.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        line = Trimmed(line);
        if (line.empty() || line.starts_with('#')) continue;
        // Stops at the first bad line before the copy below, so the document is left untouched: a
        // preset applies whole or not at all.
        if (Refusal refusal = ApplyLine(line, options, given, keys))
            return PresetRefusal{{}, lineNumber, std::move(*refusal)};
    }
    // Copies back only the MarkDocument part, leaving out the run's own options.
    document = options;
    return {};
}

std::string WritePreset(const MarkDocument& o) {
    std::string text;
    auto line = [&](std::string_view key, std::string_view value) {
        text.append(key).append(" = ").append(NeedsQuotes(value) ? Quoted(value) : std::string(value)).append("\n");
    };
    auto flag = [&](std::string_view key, bool on) { line(key, on ? "true" : "false"); };
    if (!o.watermark.empty()) line("watermark", o.watermark);
    const TextMarkStyle& mark = o.textMark;
    // The text's style keys are written only along with the text itself.
    if (!mark.text.empty()) {
        line("text", OptionValueOfText(mark.text));
        if (!mark.family.empty()) line("font", mark.family);
        line("font-size", std::to_string(mark.pixelSize));
        flag("bold", mark.bold);
        line("colour", ColourText(mark.colour));
        // An outline goes out as one value: the width, a comma, then its colour.
        if (mark.outline > 0) line("outline", std::to_string(mark.outline) + "," + ColourText(mark.outlineColour));
        flag("shadow", mark.shadow);
    }
    if (o.angle != 0) line("angle", NumberText(o.angle));
    line("transparency", std::to_string(o.transparency));
    // One size key is written, the one that matches the size mode.
    switch (o.sizeMode) {
        case SizeMode::PerMille: line("zoom", std::to_string(o.zoom)); break;
        case SizeMode::WidthFraction: line("width-fraction", NumberText(o.fraction)); break;
        case SizeMode::ShortSideFraction: line("short-side-fraction", NumberText(o.fraction)); break;
    }
    // Either the --at point or the anchor, margin and offset keys are written, never both.
    if (o.at) {
        line("at", std::to_string(o.at->first) + "," + std::to_string(o.at->second));
    } else {
        line("anchor", AnchorName(o.anchor));
        // One value when both axes agree, as --margin reads it.
        line("margin", o.marginX == o.marginY ? MarginText(o.marginX)
                                              : MarginText(o.marginX) + "," + MarginText(o.marginY));
        // Offsets are written only when either axis is nonzero, as "X,Y".
        if (o.offsetX != Margin{} || o.offsetY != Margin{})
            line("offset", MarginText(o.offsetX) + "," + MarginText(o.offsetY));
    }
    flag("tile", o.tile);
    if (o.tile) line("gap", MarginText(o.gap));
    // photo-number is written only with invisible, as "name" when the number comes from the file
    // name, else as the first number.
    if (o.invisibleId) {
        line("invisible", std::to_string(*o.invisibleId));
        line("photo-number", o.photoNumberFromName ? "name" : std::to_string(o.firstPhotoNumber));
    }
    line("name", o.namePattern);
    line("format", FormatName(o.format));
    if (o.quality) line("quality", std::to_string(*o.quality));
    if (o.maxKb > 0) line("max-kb", std::to_string(o.maxKb));
    if (o.maxSide > 0) line("max-side", std::to_string(o.maxSide));
    flag("square", o.square);
    flag("clean-copy", o.cleanCopy);
    line("clean-name", o.cleanNamePattern);
    flag("keep-gps", o.keepGps);
    flag("lossless", o.lossless);
    return text;
}

std::string ConfigFolder() {
    namespace fs = std::filesystem;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // The XDG rule: an unset or relative XDG_CONFIG_HOME is ignored.
    const fs::path config = configHome != nullptr && configHome[0] == '/' ? fs::path(configHome)
                                                                          : fs::path(home ? home : "") / ".config";
    // With neither an absolute XDG_CONFIG_HOME nor HOME, the path is relative, ".config/quorvane"
    // from the working directory.
    return (config / "quorvane").string();
}

std::string PresetPath(std::string_view nameOrPath) {
    // Any '/' makes it a path used as given, so "./shop" reads the file shop in the working
    // directory, while "shop" becomes shop.preset in the presets folder.
    if (nameOrPath.find('/') != std::string_view::npos) return std::string(nameOrPath);
    return (std::filesystem::path(PresetsFolder()) / (std::string(nameOrPath) + std::string(kPresetExtension))).string();
}

std::vector<std::string> PresetNames() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // Given the error code, a missing or unreadable folder leaves the loop and the list empty
    // instead of throwing.
    std::error_code unreadable;
    for (const fs::directory_entry& entry : fs::directory_iterator(PresetsFolder(), unreadable)) {
        const fs::path& path = entry.path();
        // Hidden files are the storage's temporaries, never presets.
        if (path.extension() == kPresetExtension && !path.stem().string().starts_with('.') && entry.is_regular_file(unreadable))
            names.push_back(path.stem().string());
    }
    // Sorted by std::string's ordering, so upper case comes before lower.
    std::ranges::sort(names);
    return names;
}

Status SavePresetFile(const std::string& path, const MarkDocument& options) {
    std::error_code ignored;
    // A folder that cannot be made fails the write below, with its reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const std::string text = WritePreset(options);
    AtomicFileWriter writer;
    // Open, Write and Commit run in that order; the first failing Status is returned as is and the
    // later steps are not run.
    if (Status opened = writer.Open(path); !opened) return opened;
    if (Status written = writer.Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()}); !written) return written;
    return writer.Commit();
}

PresetResult LoadPresetFile(std::string_view nameOrPath, MarkDocument& options) {
    const std::string path = PresetPath(nameOrPath);
    Result<ByteBlock> file = ReadWholeFile(path, kMaxPresetBytes);
    if (!file) return PresetRefusal{path, 0, {}, file.reason()};
    const std::string_view text(reinterpret_cast<const char*>(file->data()), file->size());
    // ReadPreset knows no file name; the path is added here so the message reads "FILE:LINE:
    // reason".
    if (PresetResult refusal = ReadPreset(text, options)) {
        refusal->file = path;
        return refusal;
    }
    namespace fs = std::filesystem;
    // A relative watermark is taken from the preset's folder, e.g. "logo.png" in
    // /presets/shop.preset becomes /presets/logo.png.
    if (!options.watermark.empty() && fs::path(options.watermark).is_relative())
        options.watermark = (fs::path(path).parent_path() / options.watermark).string();
    return {};
}

}  // namespace quorvane
