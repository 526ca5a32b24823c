#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace quorvane {

// A named hole in a reason's text and what goes in it.
using ReasonHole = std::pair<std::string_view, std::string_view>;

// Fills the holes of a reason's text: each {n} takes the next of `figures` as a whole
// number, each named hole its text. Both languages' texts of a reason are filled here, so
// that they say the same figures in the same order.
inline std::string FillReasonText(std::string_view text, std::span<const int64_t> figures,
                                  std::initializer_list<ReasonHole> holes) {
    constexpr std::string_view kNumber = "{n}";
    std::string filled;
    size_t next = 0;
    while (!text.empty()) {
        // The nearest hole of any kind.
        size_t at = text.find(kNumber);
        std::string_view hole = kNumber, filling;
        for (const auto& [name, value] : holes) {
            if (const size_t found = text.find(name); found < at) {
                at = found;
                hole = name;
                filling = value;
            }
        }
        filled.append(text.substr(0, at));
        if (at == std::string_view::npos) break;
        if (hole == kNumber) {
            if (next < figures.size()) filled += std::to_string(figures[next]);
            ++next;
        } else {
            filled.append(filling);
        }
        text.remove_prefix(at + hole.size());
    }
    return filled;
}

}  // namespace quorvane
