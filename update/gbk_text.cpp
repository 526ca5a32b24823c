#include "gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace quorvane {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Owns one conversion descriptor; iconv keeps shift state in it, so each call gets its own.
class Converter {
public:
    Converter() : handle_(iconv_open("UTF-8", "CP936")) {}
    ~Converter() {
        if (valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return handle_; }

private:
    iconv_t handle_;
};

}  // namespace

std::string_view GbkPrefix(std::string_view gbk, std::size_t maxCharacters) {
    std::size_t end = 0;
    for (std::size_t characters = 0; characters < maxCharacters && end < gbk.size(); ++characters) {
        end += GbkCharacterBytes(gbk[end]);
    }
    return gbk.substr(0, end);
}

std::string GbkToUtf8(std::string_view gbk) {
    std::string utf8;
    Converter converter;
    if (!converter.valid()) {
        // Without the converter only ASCII can be shown faithfully.
        for (char c : gbk) utf8 += static_cast<unsigned char>(c) < 0x80 ? std::string_view(&c, 1) : kReplacement;
        return utf8;
    }

    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter.handle(), &in, &inLeft, &out, &outLeft);
        utf8.append(buffer, static_cast<std::size_t>(out - buffer));
        if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ: an invalid sequence; EINVAL: a lead byte cut off by the end of the text.
        utf8 += kReplacement;
        ++in;
        --inLeft;
    }
    return utf8;
}

}  // namespace quorvane
