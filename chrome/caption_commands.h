#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

struct Chrome;

// The shop's front page shown by the second navigation item; the environment variable
// QUORVANE_SHOP_URL replaces it (tests and demonstrations point it at a local page).
inline constexpr const char* kShopAddress = "https://shop.quorvane.example/";
[[nodiscard]] std::string ShopAddress();

// Runs the command named by caption slot `slot` (1 to 6): close ends the program,
// minimise minimises the window; any other name does nothing. Returns true when the
// program is ending, after which the caller must leave the window alone.
[[nodiscard]] bool RunCaptionCommand(Chrome& chrome, int32_t slot);

// Shows the page of navigation position 1 (the editor; the browser is emptied) or 2
// (the shop in the browser). Other positions change nothing.
void SwitchPage(Chrome& chrome, int32_t position);

}  // namespace quorvane
