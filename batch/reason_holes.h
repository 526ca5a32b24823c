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
std::string FillReasonText(std::string_view text, std::span<const int64_t> figures,
                           std::initializer_list<ReasonHole> holes);

}  // namespace quorvane
