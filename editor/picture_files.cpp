/*
 * Builds the open dialog's filter from the shared list of picture endings, and tests a file name's
 * ending against that same list, ignoring case.
 */
#include "editor/picture_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "editor/editor_texts.h"

namespace quorvane {

std::string OpenPictureFilter() {
    std::string filter = std::string(kPictureFilesDescription) + "|";
    for (std::string_view suffix : kPictureFileSuffixes) {
        // The first ending follows the bar bare and later ones get a semicolon, so endings a and b
        // give "D|*.a;*.b".
        if (filter.back() != '|') filter += ';';
        filter += "*.";
        filter += suffix;
    }
    return filter;
}

bool IsPictureFileName(std::string_view fileName) {
    std::string suffix = std::filesystem::path(fileName).extension().string();
    if (suffix.empty()) return false;
    // extension() keeps the leading dot, which the list's entries lack.
    suffix.erase(0, 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kPictureFileSuffixes.begin(), kPictureFileSuffixes.end(), suffix) != kPictureFileSuffixes.end();
}

}  // namespace quorvane
