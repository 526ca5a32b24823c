#include "page_layout.h"

#include <algorithm>

namespace quorvane {

namespace {

constexpr int kBoxHeight = 40;
constexpr int kSliderHeight = 24;
// The view's own height on the design page, and the least it keeps: room for the
// vertical bar's two arrows and its thumb.
constexpr int kDesignViewHeight = 408;
constexpr int kMinimumViewHeight = 48;
// The buttons after the save button keep the row's rhythm of about 104 pixels; the
// batch button is wider for its longer text. The row keeps the margin on its right
// that it has on its left.
constexpr QRect kExportButton{340, 472, 70, 24};
constexpr QRect kBatchButton{444, 472, 80, 24};
constexpr int kButtonsRowRight = kBatchButton.right() + 1 + 27;

// A slider at `designTop` in its box, moved below the box's title where the title
// reaches lower, and ending above the box's bottom frame line.
QRect SliderInBox(int left, int designTop, int width, int titleBottom) {
    const int top = std::max(designTop, titleBottom);
    return QRect(left, top, width, std::min(kSliderHeight, kBoxHeight - 1 - top));
}

}  // namespace

PageLayout PageLayoutFor(QSize pageSize, int titleBottom) {
    const int dx = pageSize.width() - kDesignPageSize.width();
    const int dy = pageSize.height() - kDesignPageSize.height();
    const int half = dx / 2;
    PageLayout layout;
    layout.opacityBox = QRect(2, 0, 272 + half, kBoxHeight);
    layout.opacitySlider = SliderInBox(8, 13, 257 + half, titleBottom);
    // The design page is one pixel narrower than this box and the scroll bar were drawn
    // for; they end on the page's last column rather than beyond it, where their frame
    // lines would be cut off.
    layout.sizeBox = QRect(275 + half, 0, 279 + dx - half, kBoxHeight);
    layout.sizeSlider = SliderInBox(6, 11, 257 + dx - half, titleBottom);
    layout.view = QRect(2, 39, 551 + dx, kDesignViewHeight + dy);
    layout.horizontalBar = QRect(3, 448 + dy, 551 + dx, 16);
    layout.backdrop = QRect(-5, 448 + dy, 560 + dx, 80);
    layout.loadPictureButton = QRect(27, 472 + dy, 70, 24);
    layout.loadWatermarkButton = QRect(131, 472 + dy, 70, 24);
    layout.saveButton = QRect(236, 472 + dy, 70, 24);
    layout.exportButton = kExportButton.translated(0, dy);
    layout.batchButton = kBatchButton.translated(0, dy);
    layout.browser = QRect(1, 1, 553 + dx, 507 + dy);
    return layout;
}

QRect MarkToolsPlace(int windowWidth) {
    // Two rows between the caption's buttons and the page container's top. A window too
    // narrow for them cuts them off at its right rather than cover the navigation bar,
    // whose last item ends at 138.
    constexpr int kWidth = 270, kTop = 28, kHeight = 50, kRightMargin = 10, kNavigationBarRight = 148;
    return QRect(std::max(kNavigationBarRight, windowWidth - kRightMargin - kWidth), kTop, kWidth, kHeight);
}

QRect VerifyButtonPlace(int windowWidth) {
    constexpr int kWidth = 96, kHeight = 24, kGap = 8, kNavigationBarRight = 148;
    const QRect tools = MarkToolsPlace(windowWidth);
    return QRect(std::max(kNavigationBarRight, tools.left() - kGap - kWidth), tools.top() + (tools.height() - kHeight) / 2,
                 kWidth, kHeight);
}

QSize MinimumPageSize() {
    return QSize(kButtonsRowRight, kDesignPageSize.height() - (kDesignViewHeight - kMinimumViewHeight));
}

}  // namespace quorvane
