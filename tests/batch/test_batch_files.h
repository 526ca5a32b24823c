#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "picture/picture.h"
#include "storage/file_io.h"

namespace quorvane::testing_files {

// A photo with detail everywhere, so that a mark one pixel off, a shift or a mirror shows.
inline SharedPicture DetailedPhoto(int32_t width, int32_t height) {
    auto picture = Picture::Allocate(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = picture->row(y) + x * 4;
            p[0] = uint8_t(x * 5);
            p[1] = uint8_t(y * 7);
            p[2] = uint8_t((x + y) * 3);
            p[3] = 0;
        }
    return picture;
}

// A whole file's bytes; none when it cannot be read.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    Result<ByteBlock> file = ReadWholeFile(path.string(), size_t{1} << 30);
    if (!file) return {};
    return {file->data(), file->data() + file->size()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace quorvane::testing_files
