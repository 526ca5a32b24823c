#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/text_mark_style.h"
#include "picture/picture.h"
#include "result/result.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace quorvane {

// Draws a style into a mark picture; a refusal's reason is already in the window's
// language, as the dialog shows it as it is.
using TextMarkRenderer = std::function<Result<SharedPicture>(const TextMarkStyle&)>;

// The lines of a text mark and how they look, with a sample drawn as they change. OK
// keeps the dialog open while the text cannot be drawn, and says why.
class TextMarkDialog : public QDialog {
public:
    // `families` are offered in their order; a start family not among them is replaced by
    // the first.
    TextMarkDialog(QWidget* parent, const std::vector<std::string>& families, const TextMarkStyle& start,
                   TextMarkRenderer render);

    TextMarkStyle Style() const;
    // The drawn picture of Style() once the dialog is accepted.
    const SharedPicture& Picture() const { return picture_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool ConfirmByKey();
    void ShowSample();
    void PickColour(uint32_t& colour, QPushButton* button, const QString& title);

    TextMarkRenderer render_;
    uint32_t colour_;
    uint32_t outlineColour_;
    SharedPicture picture_;

    QPlainTextEdit* text_;
    QComboBox* family_;
    QCheckBox* bold_;
    QSpinBox* size_;
    QPushButton* colourButton_;
    QSpinBox* outline_;
    QPushButton* outlineColourButton_;
    QCheckBox* shadow_;
    QLabel* sample_;
    QDialogButtonBox* buttons_;
};

struct TextMark {
    TextMarkStyle style;
    SharedPicture picture;
};

// Runs the dialog over `parent`: the style and its picture on OK, nothing on cancel.
std::optional<TextMark> AskForTextMark(QWidget* parent, const std::vector<std::string>& families,
                                       const TextMarkStyle& start, const TextMarkRenderer& render);

}  // namespace quorvane
