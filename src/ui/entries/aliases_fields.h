#pragma once

#include "model/alias_file.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace qn {

// "Also known as" and "Exact case" of the character and location editors: the other names
// of the entry, typed apart by commas, and whether its names are matched with their case as
// written. The widgets are the editor's children; the editor lays out Row() under Label()
// and puts Edit() and Check() in its tab order.
class AliasesFields : public QObject {
    Q_OBJECT
public:
    AliasesFields(QWidget* editor, const char* labelName, const char* editName, const char* checkName);

    QLabel* Label() const { return label_; }
    QLineEdit* Edit() const { return edit_; }
    QCheckBox* Check() const { return check_; }
    // The edit with the check box at its right.
    QHBoxLayout* Row() const { return row_; }

    // Shows `aliases`; `problem` not empty (the aliases file cannot be changed): shown
    // disabled, with the problem as their tool tip.
    void Show(const AlsoKnownAs& aliases, const std::string& problem);
    // What was typed, or none while the fields are disabled: they keep what is kept. False
    // with the reason in `refusal` when an alias cannot be kept.
    bool Read(std::optional<AlsoKnownAs>& aliases, QString& refusal) const;

private:
    QLabel* label_;
    QLineEdit* edit_;
    QCheckBox* check_;
    QHBoxLayout* row_;
};

}  // namespace qn
