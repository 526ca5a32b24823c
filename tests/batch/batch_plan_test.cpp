#include <gtest/gtest.h>

#include <string>

#include "batch/batch_plan.h"

namespace quorvane {
namespace {

// Which names a second run takes for outputs of the first: only names the pattern gives,
// and never under a pattern whose outputs look like any photo.
TEST(OutputNames, ArePreciselyTheNamesThePatternGives) {
    struct Case {
        const char* pattern;
        const char* name;
        bool output;
    };
    const Case cases[] = {
        {"{name}-marked.{ext}", "shirt-marked.jpg", true},
        {"{name}-marked.{ext}", "shirt-marked.png", true},
        {"{name}-marked.{ext}", "shirt-marked.bmp", true},
        {"{name}-marked.{ext}", "shirt-marked-marked.jpg", true},  // an output marked twice
        {"{name}-marked.{ext}", "shirt.jpg", false},
        {"{name}-marked.{ext}", "shirt-marked.gif", false},          // no format writes GIF
        {"{name}-marked.{ext}", "-marked.jpg", false},               // {name} is never empty
        {"{name}-marked.{ext}", "shirt-marked.jpeg", false},
        {"wm_{name}.{ext}", "wm_shirt.jpg", true},
        {"wm_{name}.{ext}", "shirt_wm.jpg", false},
        {"{ext}-{name}.{ext}", "png-hat.png", true},
        {"{ext}-{name}.{ext}", "jpg-hat.png", false},                // both {ext} are one format
        {"{name}+{name}.{ext}", "cap+cap.jpg", true},
        {"{name}+{name}.{ext}", "cap+hat.jpg", false},               // both {name} are one name
        {"{name}.{ext}", "shirt.jpg", false},                        // outputs look like photos
        {"{name}", "shirt.jpg", false},
        {"{name}{ext}", "shirt.jpg", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOutputName(c.pattern, c.name), c.output) << c.pattern << " " << c.name;
}

}  // namespace
}  // namespace quorvane
