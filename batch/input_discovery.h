#pragma once

#include <string>
#include <vector>

namespace quorvane {

struct InputFile {
    std::string path;
    std::string subfolder;  // below the folder it was found in ("" for named files and top-level finds)
};

// A file that gives no output, and why.
struct FileFailure {
    std::string file;
    std::string reason;
};

struct DiscoveredInputs {
    std::vector<InputFile> files;
    std::vector<FileFailure> failures;  // inputs that are missing or folders that cannot be read
};

// Whether a file name has one of the picture extensions the decoders read.
bool HasPictureExtension(const std::string& path);

// Files named on the command line are taken whatever their name; folders give their
// files with picture extensions, sorted by name, and with `recursive` those of their
// subfolders too (symbolic links to folders are not followed, so there are no loops).
// `skipFolder` (the output folder) is never searched, so a second run does not pick up
// the outputs of the first.
DiscoveredInputs DiscoverInputs(const std::vector<std::string>& inputs, bool recursive, const std::string& skipFolder);

}  // namespace quorvane
