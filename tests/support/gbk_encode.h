#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

// Test texts are written in UTF-8; the version page is GBK. Encoding through iconv in the
// opposite direction to the code under test keeps the expected bytes independent of the
// byte constants the code uses.
inline std::string Gbk(std::string_view utf8) {
    iconv_t converter = iconv_open("CP936", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP936 converter");
    std::string gbk(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* out = gbk.data();
    size_t outLeft = gbk.size();
    const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1)) throw std::runtime_error("text not encodable in GBK");
    gbk.resize(gbk.size() - outLeft);
    return gbk;
}

}  // namespace quorvane
