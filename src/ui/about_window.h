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

private:
    QPlainTextEdit* readme_;
    bool fixedFontSet_ = false;
};

}  // namespace qn
