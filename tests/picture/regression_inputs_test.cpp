// Inputs the fuzzers once crashed or stalled a decoder with, and small crafted files of
// faults found by hand, kept under tests/regression-inputs/<target>/ and replayed here,
// where the sanitizer build sees any memory error or undefined behaviour they would
// cause again. Each must give a picture within the limits or a reason; a file whose
// name starts with "damaged-" holds an incomplete or corrupt picture and must give the
// reason, and one whose name starts with "whole-" holds a complete picture and must give it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "picture/decode_picture.h"
#include "picture/picture_limits.h"

namespace quorvane {
namespace {

using Decoder = std::function<Result<SharedPicture>(std::span<const uint8_t>)>;

struct Target {
    const char* folder;
    Decoder decode;
};

TEST(RegressionInputs, EveryKeptInputDecodesOrIsRefusedWithAReason) {
    const std::filesystem::path root = std::filesystem::path(QUORVANE_SOURCE_DIR) / "tests/regression-inputs";
    const Target targets[] = {{"png", DecodePng}, {"jpeg", DecodeJpeg}, {"gif", DecodeGif},
                              {"bmp", DecodeBmp}, {"heif", DecodeHeif}, {"webp", DecodeWebp},
                              {"sniff", DecodePicture}};
    for (const Target& target : targets) {
        const std::filesystem::path folder = root / target.folder;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const Result<SharedPicture> result = target.decode(bytes);
            const std::string name = entry.path().filename().string();
            if (name.starts_with("damaged-")) {
                EXPECT_FALSE(result);
            }
            if (name.starts_with("whole-")) {
                EXPECT_TRUE(result) << result.reason();
            }
            if (result) {
                EXPECT_TRUE(CheckPictureSize(result.value()->width(), result.value()->height()));
            } else {
                EXPECT_NE(result.reason(), "");
            }
        }
    }
}

}  // namespace
}  // namespace quorvane
