/*
 * Reads a point option written as X,Y. Text without a comma, or with a side that ParseNumber
 * rejects, is refused in the option's name.
 */
#include "batch/command_line.h"

namespace quorvane {

Refusal ReadPoint(std::string_view option, std::string_view text, std::pair<int32_t, int32_t>& point) {
    size_t comma = text.find(',');
    // The split is at the first comma, so "1,2,3" leaves "2,3" for y, which is refused.
    auto x = comma == std::string_view::npos ? std::nullopt : ParseNumber<int32_t>(text.substr(0, comma));
    auto y = comma == std::string_view::npos ? std::nullopt : ParseNumber<int32_t>(text.substr(comma + 1));
    if (!x || !y) return Refuse(OptionReason::Point, option);
    point = {*x, *y};
    return {};
}

}  // namespace quorvane
