/*
 * Turns the discovered input files into a plan of jobs, each with its output path, format,
 * optional clean-copy path and photo number, and records the inputs that are skipped or refused.
 * PlanBatch works in two passes. The first drops repeated inputs and files that look like outputs
 * of an earlier run. The second refuses any output that would replace an input or the watermark,
 * or that another job already writes. File names come from the {name}/{ext} patterns through
 * ExpandPattern. IsOutputName works the other way, recognizing names a pattern produces, and
 * ResolveFormat picks each input's format from its extension when the format is auto.
 */
#include "batch/batch_plan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "batch/photo_number.h"
#include "batch/run_reasons.h"
#include "storage/file_identity.h"

namespace quorvane {
namespace fs = std::filesystem;
namespace {

// One spelling per file, so that "a/./b.jpg" and "a/b.jpg" (or a link to it) compare equal.
std::string FileKey(const fs::path& path) {
    // weakly_canonical resolves links and dots in the part of the path that exists. On error the
    // key falls back to the absolute path, tidied only lexically.
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path).lexically_normal().string() : canonical.string();
}

// Replaces each {name} and {ext} and copies every other character. For example,
// "{name}-marked.{ext}" with "photo" and "jpg" gives "photo-marked.jpg".
std::string ExpandPattern(const std::string& pattern, const std::string& name, std::string_view extension) {
    std::string result;
    for (size_t i = 0; i < pattern.size();) {
        if (pattern.compare(i, 6, "{name}") == 0) {
            result += name;
            i += 6;
        } else if (pattern.compare(i, 5, "{ext}") == 0) {
            result += extension;
            i += 5;
        } else {
            result += pattern[i++];
        }
    }
    return result;
}

// Whether `pattern` puts text of its own into names, beyond the dot before the extension.
bool PatternMarksNames(std::string_view pattern) {
    // For example, "{name}.{ext}" is cut to "{name}" and expands to nothing, so it marks no names,
    // while "{name}-marked.{ext}" leaves "-marked" and does mark them.
    if (pattern.ends_with(".{ext}")) pattern.remove_suffix(6);
    return !ExpandPattern(std::string(pattern), "", "").empty();
}

// Whether `input` lies in the folder its output goes to.
bool InOwnOutputFolder(const fs::path& input, const fs::path& output) {
    std::error_code error;
    // A bare file name has an empty parent, which stands for the current folder. equivalent
    // reports false on error, for example when the output folder does not exist yet, so such an
    // input is not taken for its own output.
    return fs::equivalent(input.parent_path().empty() ? "." : input.parent_path(), output.parent_path(), error);
}

}  // namespace

std::string OutputFileName(const std::string& pattern, const std::string& inputPath, OutputFormat format) {
    // stem drops only the last extension, so "shop/photo.jpeg" with "{name}.{ext}" and JPEG gives
    // "photo.jpg".
    return ExpandPattern(pattern, fs::path(inputPath).stem().string(), FormatExtension(format));
}

bool IsOutputName(const std::string& pattern, const std::string& fileName) {
    // Relies on the pattern holding {name}, as CheckNamePattern requires; names is then at least
    // 1.
    if (!PatternMarksNames(pattern)) return false;
    const size_t firstName = pattern.find("{name}");
    size_t names = 0;
    for (size_t at = firstName; at != std::string::npos; at = pattern.find("{name}", at + 6)) ++names;
    for (OutputFormat format : {OutputFormat::Jpeg, OutputFormat::Png, OutputFormat::Bmp, OutputFormat::Webp}) {
        const std::string_view extension = FormatExtension(format);
        // Every {name} stands for the same text, so the lengths fix the name's length.
        const size_t fixed = ExpandPattern(pattern, "", extension).size();
        // The name must have at least one character and the remaining length must divide evenly
        // among the {name}s.
        if (fileName.size() <= fixed || (fileName.size() - fixed) % names != 0) continue;
        const size_t start = ExpandPattern(pattern.substr(0, firstName), "", extension).size();
        const std::string name = fileName.substr(start, (fileName.size() - fixed) / names);
        if (ExpandPattern(pattern, name, extension) == fileName) return true;
    }
    return false;
}

std::string_view FormatExtension(OutputFormat format) {
    switch (format) {
        case OutputFormat::Jpeg: return "jpg";
        case OutputFormat::Bmp: return "bmp";
        case OutputFormat::Webp: return "webp";
        // Both Png and Auto give "png".
        default: return "png";
    }
}

OutputFormat ResolveFormat(OutputFormat requested, const std::string& inputPath) {
    if (requested != OutputFormat::Auto) return requested;
    std::string extension = fs::path(inputPath).extension().string();
    // Lower-cased so that "IMG_01.JPG" resolves as ".jpg".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool jpeg = extension == ".jpg" || extension == ".jpeg" || extension == ".jpe" || extension == ".jfif";
    // Shops and marketplaces take JPEG, not a phone's HEIC or AVIF.
    const bool phone = extension == ".heic" || extension == ".heif" || extension == ".hif" || extension == ".avif";
    if (jpeg || phone) return OutputFormat::Jpeg;
    // For example, ".webp" gives WebP, and ".gif", ".bmp" or a file without an extension gives
    // PNG.
    return extension == ".webp" ? OutputFormat::Webp : OutputFormat::Png;
}

BatchPlan PlanBatch(const BatchOptions& options, const DiscoveredInputs& inputs) {
    BatchPlan plan;
    // Failures from discovery are carried into the plan so that every input gets its line in the
    // report.
    plan.failures = inputs.failures;

    struct Candidate {
        const InputFile* input;
        OutputFormat format;
        fs::path output;
        fs::path cleanOutput;  // empty when no clean copy is asked for
    };
    std::vector<Candidate> candidates;
    std::map<std::string, std::string> taken;  // inputs already seen, by spelling
    KnownFiles takenFiles;                      // and by what the file system says they are
    // The names this run gives its photos' outputs, wherever an earlier run put them.
    std::set<std::string> outputNames;
    // With a pattern such as "{name}.{ext}" an output's name says nothing, so the set stays empty
    // and no input is skipped for its name.
    if (PatternMarksNames(options.namePattern))
        for (const InputFile& input : inputs.files)
            outputNames.insert(OutputFileName(options.namePattern, input.path, ResolveFormat(options.format, input.path)));
    std::vector<std::string> earlierFolders;
    // The trailing "/" keeps "out" from matching inputs under "out2".
    for (const std::string& folder : options.earlierOutputFolders) earlierFolders.push_back(FileKey(folder) + "/");
    for (const InputFile& input : inputs.files) {
        const std::string key = FileKey(input.path);
        auto seen = taken.find(key);
        const std::optional<std::string> seenFile = takenFiles.Find(input.path);
        // A repeat is caught by its key or by the file's identity, so a second spelling or a link
        // to the same file is skipped with the first spelling named.
        if (seen != taken.end() || seenFile) {
            // Named again: reported, so that every input named has its line, but taken once.
            const std::string first = seen != taken.end() ? seen->second : *seenFile;
            plan.skipped.push_back({input.path, "it is the same file as " + first + ", which is taken once"});
            continue;
        }
        taken.emplace(key, input.path);
        takenFiles.Add(input.path);
        const OutputFormat format = ResolveFormat(options.format, input.path);
        const fs::path folder = fs::path(options.outputFolder) / input.subfolder;
        auto outputNamed = [&](const std::string& pattern) { return folder / OutputFileName(pattern, input.path, format); };
        const std::string fileName = fs::path(input.path).filename().string();
        // An input under a folder an earlier run wrote to is skipped and counted among earlier
        // outputs.
        if (std::ranges::any_of(earlierFolders, [&](const std::string& earlier) { return key.starts_with(earlier); })) {
            plan.skipped.push_back({input.path, EnglishText(RunReason::InEarlierOutputFolder)});
            ++plan.earlierOutputs;
            continue;
        }
        // With inputs photo.jpg and photo-marked.jpg and the pattern "{name}-marked.{ext}", the
        // second is the name this run gives the first's output, so it is skipped wherever it lies.
        if (outputNames.contains(fileName) && IsOutputName(options.namePattern, fileName)) {
            plan.skipped.push_back({input.path, EnglishText(RunReason::NameOfAnotherOutput)});
            ++plan.earlierOutputs;
            continue;
        }
        const bool outputName = IsOutputName(options.namePattern, fileName) ||
                                (options.cleanCopy && IsOutputName(options.cleanNamePattern, fileName));
        fs::path output = outputNamed(options.namePattern);
        // A file named like an output, or like a clean copy when those are asked for, is skipped
        // only when it lies in the folder its own output would go to.
        if (outputName && InOwnOutputFolder(input.path, output)) {
            plan.skipped.push_back(
                {input.path, EnglishText(options.cleanCopy ? RunReason::NameOfAnOutputOrCopy : RunReason::NameOfAnOutput)});
            ++plan.earlierOutputs;
            continue;
        }
        candidates.push_back({&input, format, std::move(output),
                              options.cleanCopy ? outputNamed(options.cleanNamePattern) : fs::path()});
    }

    // An earlier run's outputs are not inputs: this run writes them anew.
    std::set<std::string> inputKeys;
    // The watermark is added too, so no output may replace it unless --overwrite-inputs is given.
    KnownFiles inputFiles;  // what the file system says they are: spellings may differ
    auto addInput = [&](const std::string& path) {
        inputKeys.insert(FileKey(path));
        inputFiles.Add(path);
    };
    for (const Candidate& candidate : candidates) addInput(candidate.input->path);
    if (!options.watermark.empty()) addInput(options.watermark);
    auto isInput = [&](const fs::path& path, const std::string& key) {
        return inputKeys.count(key) > 0 || inputFiles.Contains(path.string());
    };

    std::map<std::string, std::string> outputOf;  // output key -> the input writing it
    for (const Candidate& candidate : candidates) {
        const std::string& input = candidate.input->path;
        // Both files of an input are refused together: a clean copy alone is no use.
        auto refusal = [&](const fs::path& path) -> std::string {
            const std::string output = path.string();
            const std::string key = FileKey(path);
            if (isInput(path, key) && !options.overwriteInputs)
                return EnglishText(RunReason::ReplacesInput, {output});
            if (auto existing = outputOf.find(key); existing != outputOf.end())
                return EnglishText(RunReason::AlreadyAnOutput, {output, existing->second});
            return {};
        };
        std::string refused = refusal(candidate.output);
        // The clean copy is only checked once the marked output has passed, and either refusal
        // drops both.
        if (refused.empty() && !candidate.cleanOutput.empty()) refused = refusal(candidate.cleanOutput);
        if (!refused.empty()) {
            plan.failures.push_back({input, std::move(refused)});
            continue;
        }
        // Both paths are taken only after both have passed, so a refused input reserves neither
        // name.
        outputOf.emplace(FileKey(candidate.output), input);
        if (!candidate.cleanOutput.empty()) outputOf.emplace(FileKey(candidate.cleanOutput), input);
        // The number is based on the count of jobs already planned, so skipped and refused inputs
        // take no number.
        plan.jobs.push_back({input, candidate.output.string(), candidate.format, candidate.cleanOutput.string(),
                             PhotoNumberFor(options, input, plan.jobs.size())});
    }
    return plan;
}

size_t ExistingOutputs(const BatchPlan& plan) {
    std::error_code error;
    // exists reports false on error, so a path that cannot be checked counts as absent.
    auto exists = [&](const std::string& path) { return !path.empty() && std::filesystem::exists(path, error); };
    // Each job counts once, whether its output, its clean copy or both are already there.
    return size_t(std::count_if(plan.jobs.begin(), plan.jobs.end(), [&](const BatchJob& job) {
        return exists(job.output) || exists(job.cleanOutput);
    }));
}

}  // namespace quorvane
