// quorvane-decode FILE: decodes one picture and prints "W H\n" followed by its pixels
// (B, G, R, t, rows from the top). Exits non-zero, with the reason on standard error,
// when the file gives no picture. Used to check the decoders against reference decodes.

#include <cstdio>
#include <cstring>

#include "picture/decode_picture.h"
#include "picture/picture_file.h"
#include "program_version.h"

int main(int argc, char** argv) {
    // A picture file of that name is still read as ./--version.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorvane-decode %s\n", quorvane::kProgramVersion);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvane-decode FILE\n");
        return 2;
    }
    quorvane::Result<quorvane::SharedPicture> decoded = quorvane::ReadPictureFile(argv[1], quorvane::DecodePicture);
    if (!decoded) {
        std::fprintf(stderr, "%s: %s\n", argv[1], decoded.reason().c_str());
        return 1;
    }
    const quorvane::Picture& picture = *decoded.value();
    std::printf("%d %d\n", picture.width(), picture.height());
    std::fflush(stdout);
    if (std::fwrite(picture.data(), 1, picture.byteSize(), stdout) != picture.byteSize()) return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
