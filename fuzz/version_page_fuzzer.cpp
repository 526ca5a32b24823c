// The version page as fetched from the network: every step the update check takes with
// the page's bytes, from the marked block to the texts shown to the user.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "download_address.h"
#include "gbk_text.h"
#include "text_between.h"
#include "version_number.h"
#include "version_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quorvane;
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    const std::string_view page = VersionPageText(body);
    if (page.find('\0') != std::string_view::npos) std::abort();
    const std::string block = VersionBlock(page);
    if (block.size() > page.size()) std::abort();
    const std::string latest = VersionValue(block, kLatestVersionKey);
    const std::string address = VersionValue(block, kDownloadAddressKey);
    const std::string mode = VersionValue(block, kDownloadModeKey);
    (void)IsNewerVersion(latest, "1.0");
    (void)IsOpenableDownloadAddress(address);
    (void)GbkToUtf8(latest);
    (void)(mode == kMandatoryDownloadMode);

    // The helpers on their own, with marks taken from the input itself: the first two
    // bytes are the lengths of the opening and closing marks.
    if (size >= 2) {
        const std::string_view rest = body.substr(2);
        const size_t openingLength = data[0] % 16 > rest.size() ? rest.size() : data[0] % 16;
        const std::string_view opening = rest.substr(0, openingLength);
        const size_t closingLength = data[1] % 16 > rest.size() - openingLength ? rest.size() - openingLength
                                                                                : data[1] % 16;
        const std::string_view closing = rest.substr(openingLength, closingLength);
        const std::string_view text = rest.substr(openingLength + closingLength);
        if (TextBetween(text, opening, closing).size() > text.size()) std::abort();
    }
    (void)ReadVersionNumber(body);
    (void)GbkToUtf8(body);
    return 0;
}
