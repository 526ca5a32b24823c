#include "slider.h"

#include <QSignalBlocker>
#include <algorithm>

#include "control_placement.h"

namespace quorvane {

namespace {

int ClampToSliderRange(int value) { return std::clamp(value, 0, 32767); }

}  // namespace

Slider::Slider(QWidget* parent, const QString& name, const QRect& geometry) : QSlider(Qt::Horizontal, parent) {
    PlaceControl(this, name, geometry);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setTracking(true);
    // actionTriggered covers every user notification but the thumb's release, and comes
    // before the new value is set; Position() reads the slider position, which the
    // action has already moved. sliderReleased is the thumb's final position.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int) { Report(); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { Report(); });
}

void Slider::Report() {
    if (onPositionChanged) onPositionChanged();
}

void Slider::SetPosition(int position) {
    QSignalBlocker quiet(this);
    setValue(ClampToSliderRange(position));
}

void Slider::SetMinimum(int minimum) {
    QSignalBlocker quiet(this);
    setMinimum(ClampToSliderRange(minimum));
}

void Slider::SetMaximum(int maximum) {
    QSignalBlocker quiet(this);
    setMaximum(ClampToSliderRange(maximum));
}

void Slider::SetSteps(int lineStep, int pageStep) {
    setSingleStep(lineStep);
    setPageStep(pageStep);
}

}  // namespace quorvane
