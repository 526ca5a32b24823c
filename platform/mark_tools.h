#pragma once

#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <functional>

class QCheckBox;
class QSpinBox;

namespace quorvane {

// The watermark's further settings in one strip: a button that opens the text mark
// dialog, the angle, and the tile switch with the gap between tiles. Its labels are
// drawn light, as it sits on the window's dark header band.
class MarkTools : public QWidget {
public:
    MarkTools(QWidget* parent, const QRect& geometry);

    QPushButton* textMarkButton() const { return textMarkButton_; }
    QSpinBox* angleBox() const { return angleBox_; }
    QCheckBox* tileSwitch() const { return tileSwitch_; }
    QSpinBox* gapBox() const { return gapBox_; }

    int Angle() const;
    bool Tiled() const;
    int Gap() const;
    // Writes raise no event.
    void SetAngle(int degrees);
    void Show(int degrees, bool tiled, int gap);

    // Heard when the user changes the angle, or the tile switch or the gap.
    std::function<void()> onAngleChanged;
    std::function<void()> onTilingChanged;

private:
    QPushButton* textMarkButton_;
    QSpinBox* angleBox_;
    QCheckBox* tileSwitch_;
    QSpinBox* gapBox_;
};

}  // namespace quorvane
