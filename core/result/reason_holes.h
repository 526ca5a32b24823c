#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane {

// A named hole in a reason's text and what goes in it.
using ReasonHole = std::pair<std::string_view, std::string_view>;

// Fills the holes of a reason's text: each {n} takes the next of `figures` as a whole
// number, each named hole the next of `holes` of its name. Both languages' texts of a
// reason are filled here, so that they say the same figures in the same order.
inline std::string FillReasonText(std::string_view text, std::span<const int64_t> figures,
                                  std::initializer_list<ReasonHole> holes) {
    constexpr std::string_view kNumber = "{n}";
    std::string filled;
    size_t nextFigure = 0;
    std::vector<size_t> used(holes.size(), 0);  // how many of each name were filled
    while (!text.empty()) {
        // The nearest hole of any kind.
        size_t at = text.find(kNumber);
        std::string_view hole = kNumber;
        for (const auto& [name, value] : holes) {
            if (const size_t found = text.find(name); found < at) {
                at = found;
                hole = name;
            }
        }
        filled.append(text.substr(0, at));
        if (at == std::string_view::npos) break;
        if (hole == kNumber) {
            if (nextFigure < figures.size()) filled += std::to_string(figures[nextFigure]);
            ++nextFigure;
        } else {
            // The first value of that name not yet used, else its last.
            size_t seen = 0, first = holes.size();
            const ReasonHole* chosen = nullptr;
            for (size_t i = 0; i < holes.size(); ++i) {
                const ReasonHole& entry = holes.begin()[i];
                if (entry.first != hole) continue;
                if (first == holes.size()) first = i;
                chosen = &entry;
                if (seen++ == used[first]) break;
            }
            ++used[first];
            filled.append(chosen->second);
        }
        text.remove_prefix(at + hole.size());
    }
    return filled;
}

// The row of `reason` in a table of reasons' texts, or an empty row where it has none.
template <typename Row, size_t N, typename Reason>
const Row& ReasonRow(const Row (&rows)[N], Reason reason) {
    static constexpr Row kNone{};
    const auto row = std::ranges::find(rows, reason, &Row::reason);
    return row == std::end(rows) ? kNone : *row;
}

}  // namespace quorvane
