// The yardstick for the compose tool: what the work costs with nothing but libjpeg-turbo
// and one write. Decodes a JPEG into 4-byte pixels and writes a file of the size of the
// compose tool's output (54-byte header plus W x H x 4 bytes).
//   decode_write_baseline PHOTO.jpg OUT

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>  // needs FILE declared first

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: decode_write_baseline PHOTO.jpg OUT\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) return 1;
    std::fseek(in, 0, SEEK_END);
    long size = std::ftell(in);
    std::fseek(in, 0, SEEK_SET);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) return 1;
    std::fclose(in);

    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const size_t stride = size_t{info.output_width} * 4;
    const size_t pixelBytes = stride * info.output_height;
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(pixelBytes + 54));
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[8];
        for (int i = 0; i < 8; ++i) rows[i] = pixels + 54 + stride * (info.output_scanline + i);
        jpeg_read_scanlines(&info, rows, std::min<JDIMENSION>(8, info.output_height - info.output_scanline));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) return 1;
    size_t done = 0;
    while (done < pixelBytes + 54) {
        ssize_t wrote = ::write(out, pixels + done, pixelBytes + 54 - done);
        if (wrote <= 0) return 1;
        done += static_cast<size_t>(wrote);
    }
    ::close(out);
    std::free(pixels);
    return 0;
}
