#include "batch/batch_plan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

namespace quorvane {
namespace fs = std::filesystem;
namespace {

// One spelling per file, so that "a/./b.jpg" and "a/b.jpg" (or a link to it) compare equal.
std::string FileKey(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path).lexically_normal().string() : canonical.string();
}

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

}  // namespace

std::string_view FormatExtension(OutputFormat format) {
    switch (format) {
        case OutputFormat::Jpeg: return "jpg";
        case OutputFormat::Bmp: return "bmp";
        default: return "png";
    }
}

OutputFormat ResolveFormat(OutputFormat requested, const std::string& inputPath) {
    if (requested != OutputFormat::Auto) return requested;
    std::string extension = fs::path(inputPath).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool jpeg = extension == ".jpg" || extension == ".jpeg" || extension == ".jpe" || extension == ".jfif";
    return jpeg ? OutputFormat::Jpeg : OutputFormat::Png;
}

BatchPlan PlanBatch(const BatchOptions& options, const DiscoveredInputs& inputs) {
    BatchPlan plan;
    plan.failures = inputs.failures;

    std::set<std::string> inputKeys;
    for (const InputFile& input : inputs.files) inputKeys.insert(FileKey(input.path));
    inputKeys.insert(FileKey(options.watermark));

    std::set<std::string> taken;                    // inputs already planned
    std::map<std::string, std::string> outputOf;    // output key -> the input writing it
    for (const InputFile& input : inputs.files) {
        if (!taken.insert(FileKey(input.path)).second) continue;
        OutputFormat format = ResolveFormat(options.format, input.path);
        std::string name = ExpandPattern(options.namePattern, fs::path(input.path).stem().string(),
                                         FormatExtension(format));
        fs::path output = fs::path(options.outputFolder) / input.subfolder / name;
        std::string key = FileKey(output);
        if (inputKeys.count(key) && !options.overwriteInputs) {
            plan.failures.push_back({input.path, "its output " + output.string() +
                                                     " would replace an input file; give --overwrite-inputs to allow that"});
            continue;
        }
        auto [existing, fresh] = outputOf.emplace(key, input.path);
        if (!fresh) {
            plan.failures.push_back(
                {input.path, "its output " + output.string() + " is already the output of " + existing->second});
            continue;
        }
        plan.jobs.push_back({input.path, output.string(), format});
    }
    return plan;
}

}  // namespace quorvane
