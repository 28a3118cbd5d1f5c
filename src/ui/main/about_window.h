#pragma once

#include "ui/common/built_on_first_use.h"

#include <QDialog>

class QPlainTextEdit;

namespace qn {

// "About application": the product's name, maker, web page and the readme text.
class AboutWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Replaces the text box's content with the readme text.
    void SetReadmeText(const QString& text);
private:
    // The labels, the text box and Close: made when the window is first filled or shown,
    // as most runs never open it.
    void BuildControls() override;

    QPlainTextEdit* readme_ = nullptr;
    bool fixedFontSet_ = false;
};

}  // namespace qn
