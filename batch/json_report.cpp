/*
 * Writes the run's JSON-lines report. JsonString escapes bytes into a JSON string, replacing bytes
 * that start no well-formed UTF-8 sequence, and AppendNameFields adds a Base64 copy of names that
 * are not UTF-8. JsonReport writes and flushes one line per file and keeps the first write
 * failure. OpenReport picks the stream and refuses paths that would replace a picture or the input
 * list.
 */
#include "batch/json_report.h"

#include "batch/input_discovery.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <cstdint>

namespace quorvane {
namespace {

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when it is not
// one (overlong forms, surrogates and values past U+10FFFF included).
size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length;
    // The second byte's bounds narrow for E0, ED, F0 and F4 to shut out overlong forms, surrogates
    // and values past U+10FFFF. For example, ED A0 80 fails because A0 is above 9F.
    uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The size check comes before any byte past the first is read, so a sequence cut off at the
    // end gives 0 without reading past the view.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each three bytes give four digits; a tail of one or two bytes is padded with '='. For "ab"
    // the group is 0x616200, giving "YWI=".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) group |= uint8_t(bytes[i + 2]);
        text += kDigits[group >> 18];
        text += kDigits[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return text;
}

const char* StatusName(FileStatus status) {
    switch (status) {
        case FileStatus::Written: return "written";
        case FileStatus::Failed: return "failed";
        case FileStatus::Skipped: return "skipped";
        case FileStatus::NotStarted: return "not-started";
    }
    return "failed";
}

bool IsUtf8(std::string_view bytes) {
    for (size_t length; !bytes.empty(); bytes.remove_prefix(length))
        if ((length = Utf8SequenceLength(bytes)) == 0) return false;
    return true;
}

// A file name's field, and its exact bytes beside it when the text cannot hold them.
void AppendNameFields(std::string& line, std::string_view key, const std::string& name) {
    line.append("\"").append(key).append("\":").append(JsonString(name));
    if (!IsUtf8(name)) line.append(",\"").append(key).append("_base64\":\"").append(Base64(name)).append("\"");
}

// Seconds to the millisecond, with a dot whatever the locale.
std::string Seconds(double seconds) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed, 3).ptr;
    return std::string(text, end);
}

}  // namespace

std::string JsonString(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    while (!bytes.empty()) {
        const size_t length = Utf8SequenceLength(bytes);
        const char c = bytes[0];
        // A byte that starts no valid sequence becomes one U+FFFD, and only that byte is skipped,
        // so the next byte is tried as a fresh start.
        if (length == 0) {
            text += "\\ufffd";
            bytes.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c == '\r') {
            text += "\\r";
        } else if (static_cast<uint8_t>(c) < 0x20) {
            text += "\\u00";
            text += kHex[c >> 4];
            text += kHex[c & 15];
        } else {
            text.append(bytes.substr(0, length));
        }
        bytes.remove_prefix(length);
    }
    return text + "\"";
}

void JsonReport::FileDone(const FileOutcome& outcome) {
    std::string line = "{";
    AppendNameFields(line, "input", outcome.input);
    line += ',';
    AppendNameFields(line, "output", outcome.output);
    line.append(",\"status\":\"").append(StatusName(outcome.status)).append("\",\"reason\":");
    line.append(JsonString(outcome.reason)).append(",\"seconds\":").append(Seconds(outcome.seconds));
    line.append(",\"path\":").append(JsonString(outcome.path)).append("}\n");
    const bool put = std::fputs(line.c_str(), stream_) != EOF;
    // A program reading the report follows the run file by file.
    Check(put && std::fflush(stream_) == 0);
}

// Finished flushes once more and also checks the stream's error flag, which stays set after a
// failure in any earlier call.
void JsonReport::Finished(const BatchSummary&) { Check(std::fflush(stream_) == 0 && !std::ferror(stream_)); }

void JsonReport::Check(bool written) {
    // Only the first failure's reason is kept. When errno is 0, EIO's text stands in, so the
    // reason is never empty.
    if (!written && error_.empty()) error_ = std::strerror(errno ? errno : EIO);
}

Result<std::FILE*> OpenReport(const BatchOptions& options) {
    const std::string& path = options.reportPath;
    if (path == "-") return stdout;
    std::error_code error;
    // Only an existing file with a picture extension is refused; a picture name that does not
    // exist yet is opened.
    if (HasPictureExtension(path) && std::filesystem::exists(path, error))
        return Fail("--report would replace the picture " + path);
    // An error from equivalent, such as a report file that does not exist yet, counts as
    // different, so a fresh report path passes.
    if (!options.filesFrom.empty() && std::filesystem::equivalent(path, options.filesFrom, error))
        return Fail("--report would replace the list it reads, " + path);
    std::FILE* stream = std::fopen(path.c_str(), "w");
    if (stream == nullptr) return Fail("cannot write the report " + path + ": " + std::strerror(errno));
    return stream;
}

}  // namespace quorvane
