// The preset reader on arbitrary text: it answers "" or "LINE: reason", and a preset it
// accepts is written back to text that reads to the same settings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "batch/batch_options.h"
#include "batch/preset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quorvane::BatchOptions options;
    const std::string refusal = quorvane::ReadPreset(text, options);
    if (!refusal.empty()) {
        if (refusal.find(": ") == std::string::npos) std::abort();
        return 0;
    }
    const std::string written = quorvane::WritePreset(options);
    quorvane::BatchOptions again;
    if (!quorvane::ReadPreset(written, again).empty()) std::abort();
    if (quorvane::WritePreset(again) != written) std::abort();
    return 0;
}
