#pragma once

#include <QRect>
#include <QSlider>
#include <QString>
#include <functional>

namespace quorvane {

// A horizontal slider with tick marks below, one per unit. The program's writes never
// raise an event; every scroll notification from the user does (a key, a page click, a
// wheel turn, each step of dragging the thumb and the thumb's final position), even one
// that leaves the position where it was. Values are kept within 0 to 32767.
class Slider : public QSlider {
public:
    Slider(QWidget* parent, const QString& name, const QRect& geometry);

    // The thumb's position; with tracking on it is also the value once an action is done.
    int Position() const { return sliderPosition(); }
    void SetPosition(int position);
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);
    void SetSteps(int lineStep, int pageStep);

    std::function<void()> onPositionChanged;

private:
    void Report();
};

}  // namespace quorvane
