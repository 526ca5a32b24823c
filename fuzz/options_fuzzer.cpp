// The option parser of both command lines on arbitrary arguments, split at NUL bytes:
// every argument list is either taken or refused with a reason, never a crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "batch/batch_options.h"
#include "batch/compose_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string_view> arguments;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= all.size();) {
        const size_t end = std::min(all.find('\0', start), all.size());
        arguments.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    const quorvane::ParsedOptions batch = quorvane::ParseBatchOptions(arguments);
    if (batch.error.empty() && batch.options.transparency > 100) std::abort();
    const quorvane::ParsedComposeOptions compose = quorvane::ParseComposeOptions(arguments);
    (void)compose;
    return 0;
}
