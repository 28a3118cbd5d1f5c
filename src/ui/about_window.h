#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace qn {

// "About application": the product's name, maker, web page and the readme text.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Replaces the text box's content with the readme text.
    void SetReadmeText(const QString& text);
    // Every showing makes the controls first.
    void setVisible(bool visible) override;

private:
    // The labels, the text box and Close: made when the window is first filled or shown,
    // as most runs never open it.
    void EnsureBuilt();
    void BuildControls();

    QPlainTextEdit* readme_ = nullptr;
    bool fixedFontSet_ = false;
};

}  // namespace qn
