#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "batch/batch_options.h"
#include "editor/preset_choosing.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quorvane {

// How a marked photo is written for a shop: format, JPEG quality or a size limit, the
// longest side, a square white canvas, GPS, a clean copy, an invisible mark with the
// shop's id; and the presets that keep these settings with a mark. Shows and reads only the output's settings of a
// MarkDocument; the mark's settings are the window's.
class ExportSettingsPanel : public QWidget, public PresetPanel {
public:
    explicit ExportSettingsPanel(QWidget* parent = nullptr);

    void Show(const MarkDocument& settings) override;
    void Read(MarkDocument& settings) const override;
    void ListPresets() override;
    void ShowChosenPreset(const std::string& name) override;
    std::optional<std::string> AskPresetName(const std::string& offered) override;

    // A preset was picked from the list; its name.
    std::function<void(const std::string& name)> onPresetChosen;
    // 保存预设… was clicked.
    std::function<void()> onSavePresetClicked;

    // For tests and the dialog's layout.
    QComboBox* formatChooser() const { return format_; }
    QCheckBox* losslessBox() const { return lossless_; }
    QComboBox* qualityChooser() const { return qualityMode_; }
    QSpinBox* qualityBox() const { return quality_; }
    QSpinBox* maxKbBox() const { return maxKb_; }
    QSpinBox* maxSideBox() const { return maxSide_; }
    QCheckBox* squareBox() const { return square_; }
    QCheckBox* keepGpsBox() const { return keepGps_; }
    QCheckBox* cleanCopyBox() const { return cleanCopy_; }
    QCheckBox* invisibleBox() const { return invisible_; }
    QLineEdit* shopIdBox() const { return shopId_; }
    QComboBox* presetChooser() const { return presets_; }
    QPushButton* savePresetButton() const { return savePreset_; }

private:
    void EnableForChoices();

    QComboBox* presets_;
    QPushButton* savePreset_;
    QComboBox* format_;
    QLabel* formatHint_;
    QCheckBox* lossless_;
    QComboBox* qualityMode_;
    QSpinBox* quality_;
    QSpinBox* maxKb_;
    QSpinBox* maxSide_;
    QCheckBox* square_;
    QCheckBox* keepGps_;
    QLabel* gpsHint_;
    QCheckBox* cleanCopy_;
    QCheckBox* invisible_;
    QLineEdit* shopId_;
    QLabel* invisibleHint_;
};

}  // namespace quorvane
