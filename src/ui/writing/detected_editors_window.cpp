#include "ui/writing/detected_editors_window.h"

#include "platform/qt_text.h"
#include "ui/common/object_names.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace qn {

DetectedEditorsWindow::DetectedEditorsWindow(QWidget* parent) : BuiltOnFirstUse(parent)
{
    setObjectName(object_names::detected_editors::kWindow);
    setWindowTitle(tr("Detected editors"));
    setFixedSize(299, 240);
}

void DetectedEditorsWindow::BuildControls()
{
    auto* caption = new QLabel(tr("Suitable for format:"), this);
    caption->setObjectName(object_names::detected_editors::kCaptionLabel);
    // A caption much shorter than its place (in some languages) leaves the rest of it to the
    // format's name, which is longer there too; otherwise both keep their places.
    const int captionWidth = caption->fontMetrics().horizontalAdvance(caption->text());
    const int formatLeft = captionWidth + 30 <= 130 ? 11 + captionWidth + 10 : 141;
    caption->setGeometry(11, 8, formatLeft - 11, 20);

    formatLabel_ = new QLabel(this);
    formatLabel_->setObjectName(object_names::detected_editors::kFormatLabel);
    formatLabel_->setGeometry(formatLeft, 8, 291 - formatLeft, 20);
    QFont bold = formatLabel_->font();
    bold.setBold(true);
    formatLabel_->setFont(bold);

    editorList_ = new QListWidget(this);
    editorList_->setObjectName(object_names::detected_editors::kEditorList);
    editorList_->setAccessibleName(tr("Editors found"));
    editorList_->setGeometry(11, 34, 277, 152);
    // A double click picks the editor, as "Ok" does.
    connect(editorList_, &QListWidget::itemActivated, this, &DetectedEditorsWindow::onOkClicked);

    auto* ok = new QPushButton(tr("&Ok"), this);
    ok->setObjectName(object_names::detected_editors::kOkButton);
    ok->setGeometry(106, 198, 86, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DetectedEditorsWindow::onOkClicked);

    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(object_names::detected_editors::kCloseButton);
    close->setGeometry(202, 198, 86, 30);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QString DetectedEditorsWindow::FormatText(int format)
{
    switch (format) {
    case 1: return tr("Plain text (txt)");
    case 2: return tr("Rich text format (rtf)");
    case 3: return tr("Office Open XML (docx)");
    case 4: return tr("Open document (odt)");
    default: return {};
    }
}

std::optional<int> DetectedEditorsWindow::ChooseEditor(int format, const std::vector<std::string>& names,
                                                       const std::vector<std::string>& paths)
{
    PrepareDetectedEditors(format, names, paths);
    exec();
    return choice_;
}

void DetectedEditorsWindow::PrepareDetectedEditors(int format, const std::vector<std::string>& names,
                                                   const std::vector<std::string>& paths)
{
    EnsureBuilt();
    formatLabel_->setText(FormatText(format));
    editorList_->clear();
    // The path tells apart editors of the same name in different folders; the tooltip
    // shows it whole when the row is too narrow.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const QString path = i < paths.size() ? ToQString(paths[i]) : QString();
        auto* item = new QListWidgetItem(path.isEmpty() ? ToQString(names[i]) : ToQString(names[i]) + " (" + path + ")", editorList_);
        item->setToolTip(path);
    }
    if (editorList_->count() > 0) editorList_->setCurrentRow(0);
    // Every way of closing but "Ok" is no choice.
    choice_.reset();
}

void DetectedEditorsWindow::onOkClicked()
{
    const QListWidgetItem* item = editorList_->currentItem();
    if (item != nullptr && item->isSelected()) choice_ = editorList_->row(item);
    accept();
}

}  // namespace qn
