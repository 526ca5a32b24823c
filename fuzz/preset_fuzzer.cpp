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
    if (const quorvane::PresetResult refusal = quorvane::ReadPreset(text, options)) {
        // A refusal names its line and says why in both languages.
        if (refusal->line == 0 || quorvane::EnglishText(refusal->setting).empty() ||
            quorvane::ChineseText(refusal->setting).empty())
            std::abort();
        return 0;
    }
    const std::string written = quorvane::WritePreset(options);
    quorvane::BatchOptions again;
    if (quorvane::ReadPreset(written, again)) std::abort();
    if (quorvane::WritePreset(again) != written) std::abort();
    return 0;
}
