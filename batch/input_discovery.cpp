/*
 * Expands command-line inputs into picture files and failures. Named files pass through whatever
 * their name, folders are walked by AddFolder, and a missing input becomes a failure. Each
 * folder's finds are sorted by path and appended in the order the inputs were given, so the
 * overall order follows the command line.
 */
#include "batch/input_discovery.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "batch/run_reasons.h"
#include "picture/picture_file_names.h"

namespace quorvane {
namespace fs = std::filesystem;
namespace {

// An empty skip folder matches nothing. An error from equivalent, such as a skip folder that does
// not exist yet, counts as no match.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !b.empty() && fs::equivalent(a, b, error);
}

void AddFolder(const fs::path& folder, bool recursive, const fs::path& skipFolder, DiscoveredInputs& found) {
    std::vector<InputFile> files;
    std::error_code error;
    auto options = fs::directory_options::skip_permission_denied;
    // Errors come back through error codes, not exceptions. skip_permission_denied passes over
    // unreadable subfolders instead of ending the walk.
    fs::recursive_directory_iterator it(folder, options, error), end;
    for (; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code statError;
        if (entry.is_directory(statError)) {
            // The iterator enters every subfolder unless told not to, so without `recursive` each
            // one is held back. Symlinked folders and the skip folder are never entered.
            if (!recursive || entry.is_symlink(statError) || SameFolder(entry.path(), skipFolder))
                it.disable_recursion_pending();
            continue;
        }
        if (!HasPictureExtension(entry.path().string())) continue;
        files.push_back({entry.path().string(), entry.path().parent_path().lexically_relative(folder).string()});
    }
    // A failure partway through keeps the files found before it and adds one failure for the whole
    // folder.
    if (error) found.failures.push_back({folder.string(), EnglishText(RunReason::CannotReadFolder, {}, error.message())});
    // lexically_relative gives "." for a file directly in the folder. It becomes "", so top-level
    // finds read like named files.
    for (InputFile& file : files)
        if (file.subfolder == ".") file.subfolder.clear();
    std::sort(files.begin(), files.end(), [](const InputFile& a, const InputFile& b) { return a.path < b.path; });
    found.files.insert(found.files.end(), files.begin(), files.end());
}

}  // namespace

bool HasPictureExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    if (extension.empty()) return false;
    // The dot is dropped and the rest lowercased, so "a.JPG" is checked as "jpg".
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kPictureFileSuffixes.begin(), kPictureFileSuffixes.end(), extension) != kPictureFileSuffixes.end();
}

DiscoveredInputs DiscoverInputs(const std::vector<std::string>& inputs, bool recursive, const std::string& skipFolder) {
    DiscoveredInputs found;
    for (const std::string& input : inputs) {
        std::error_code error;
        fs::file_status status = fs::status(input, error);
        if (error || !fs::exists(status)) {
            found.failures.push_back({input, EnglishText(RunReason::NoSuchInput)});
        } else if (fs::is_directory(status)) {
            AddFolder(input, recursive, skipFolder, found);
        } else {
            found.files.push_back({input, ""});
        }
    }
    return found;
}

}  // namespace quorvane
