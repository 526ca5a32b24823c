#pragma once

#include <QRect>
#include <QSize>

namespace quorvane {

// The page the design window (564 x 633) gives the page container.
inline constexpr QSize kDesignPageSize{554, 511};

// Where the pages' controls sit on a page of some size. At the design page they stand
// where the window's layout puts them. On another page the two slider boxes share the
// change of width, and the view takes all of the change in width and height, so the
// scroll bar, its backdrop and the buttons keep their distance to the page's bottom.
struct PageLayout {
    QRect opacityBox;
    QRect opacitySlider;  // in opacityBox
    QRect sizeBox;
    QRect sizeSlider;  // in sizeBox
    QRect view;
    QRect horizontalBar;
    QRect backdrop;
    QRect loadPictureButton;
    QRect loadWatermarkButton;
    QRect saveButton;
    QRect exportButton;
    QRect batchButton;
    QRect browser;  // on the shop's page
};

// `titleBottom` is where a slider box's title ends, in the box: a slider never starts
// above it, and it is shortened to stay inside its box.
PageLayout PageLayoutFor(QSize pageSize, int titleBottom);

// Where the mark's tools sit on the window's header band, right of the navigation bar
// and below the caption, kept to the window's right edge: off the pages, so that no
// control of theirs moves for them.
QRect MarkToolsPlace(int windowWidth);

// The 验证隐形水印 button's place on the same header band, left of the mark's tools and
// never over the navigation bar.
QRect VerifyButtonPlace(int windowWidth);

// The smallest page on which the buttons, the slider boxes with their titles and a
// strip of the view with its vertical bar still fit.
QSize MinimumPageSize();

}  // namespace quorvane
