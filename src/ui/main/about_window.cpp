/*
 * Builds the About dialog lazily through BuiltOnFirstUse. The constructor only names and sizes the
 * window. BuildControls creates the title, the credit line, the web link, the readme box and the
 * Close button, and SetReadmeText makes sure they exist before filling the readme.
 */
#include "ui/main/about_window.h"

#include "ui/common/object_names.h"
#include "ui/common/web_addresses.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace qn {

AboutWindow::AboutWindow(QWidget* parent) : BuiltOnFirstUse(parent)
{
    setObjectName(object_names::about::kWindow);
    setWindowTitle(tr("About application"));
    setFixedSize(402, 318);
}

void AboutWindow::BuildControls()
{
    auto* title = new QLabel("Quillnest", this);
    title->setObjectName(object_names::about::kTitleLabel);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    // The title is bold at 1.8 times the inherited point size; for example, a 9-point font becomes
    // 16.2 points.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* maker = new QLabel(tr("Made by the Quillnest developers, 2026"), this);
    maker->setObjectName(object_names::about::kMakerLabel);
    maker->setAlignment(Qt::AlignCenter);

    // Both %1 placeholders take the same address, so the link's text shows the address it opens.
    auto* webPage = new QLabel(QString("<a href=\"%1\">%1</a>").arg(kWebPageAddress), this);
    webPage->setObjectName(object_names::about::kWebPageLabel);
    webPage->setAlignment(Qt::AlignCenter);
    webPage->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // This handler opens the link through QDesktopServices, since the label's setOpenExternalLinks
    // is not set.
    connect(webPage, &QLabel::linkActivated, this,
            [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });

    readme_ = new QPlainTextEdit(this);
    readme_->setObjectName(object_names::about::kReadmeMemo);
    readme_->setAccessibleName(tr("Read me"));
    readme_->setReadOnly(true);
    readme_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Turning wrapping off keeps the readme's own line layout, and long lines scroll sideways.
    readme_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(object_names::about::kCloseButton);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(maker);
    layout->addWidget(webPage);
    layout->addWidget(readme_, 1);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

void AboutWindow::SetReadmeText(const QString& text)
{
    // This call must come first, because readme_ stays null until BuildControls has run.
    EnsureBuilt();
    // Looking up the fixed-pitch font costs start-up time; it is needed only once shown.
    if (!fixedFontSet_) {
        readme_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        fixedFontSet_ = true;
    }
    readme_->setPlainText(text);
}

}  // namespace qn
