#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

namespace quorvane {

// An open/save dialog kept as an object with settings, like a control without visible
// presence. Its file name persists between uses and pre-fills the next dialog.
class FileDialogObject {
public:
    enum class Type { Open = 0, Save = 1 };

    explicit FileDialogObject(QWidget* owner) : owner_(owner) {}

    Type type = Type::Open;
    // Description and pattern pairs, every part separated by '|':
    // "Pictures|*.bmp;*.png|All|*.*". The first pair is selected when the dialog opens.
    QString filter;
    QString fileName;
    // Lets tests answer this dialog without a person: the hook gets the dialog and
    // returns the chosen name, or nothing for a cancel. Empty: the dialog is shown.
    using AnswerHook = std::function<std::optional<QString>(const FileDialogObject&)>;
    AnswerHook answerHook;

    // Shows the dialog; true when the user confirmed, and then fileName is the choice.
    // The folder of every confirmed choice is remembered across runs.
    [[nodiscard]] bool Open();
    // The folder the dialog opens in when no name pre-fills it: the one remembered from
    // the last choice. Empty when the dialog is pre-filled or nothing is remembered.
    QString StartFolder() const;

    // The filter as the toolkit's dialog wants it: one "description (patterns)" each.
    static QStringList NameFilters(const QString& filter);

private:
    QWidget* owner_;
};

}  // namespace quorvane
