#include "platform/qt_user_dialogs.h"

#include "platform/qt_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace qn {

namespace {

QString Title() { return QApplication::applicationDisplayName(); }

std::optional<std::string> Chosen(const QString& name)
{
    if (name.isEmpty()) return std::nullopt;
    return ToStdString(name);
}

// The start folder plus the proposed name, as QFileDialog takes them in one text.
QString StartPath(const UserDialogs::FileRequest& request)
{
    if (request.fileName.empty()) return ToQString(request.folder);
    if (request.fileName.front() == '/') return ToQString(request.fileName);
    return ToQString(request.folder + "/" + request.fileName);
}

// Shows a message box and returns the button pressed. The text is always plain: it often
// holds names from files (works, chapters, lock holders), which must never be read as
// markup.
QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
                                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                 const QString& caption = Title())
{
    QMessageBox box(icon, caption, ToQString(text), buttons, parent);
    // Over a window that stays on top (the splash at start-up) the box must too, or
    // window managers that keep such windows above the rest would hide it there.
    if (parent != nullptr && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

bool AsksBeforeReplacing(const QString& chosen, const std::string& defaultSuffix)
{
    if (!QFileInfo::exists(chosen)) return false;
    return defaultSuffix.empty() || !chosen.endsWith("." + ToQString(defaultSuffix));
}

void QtUserDialogs::ShowMessage(const std::string& text)
{
    Show(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtUserDialogs::ShowError(const std::string& text)
{
    Show(parent_, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtUserDialogs::AskYesNo(const std::string& text)
{
    return Show(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QtUserDialogs::AskYesNoTitled(const std::string& caption, const std::string& text)
{
    return Show(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                ToQString(caption)) == QMessageBox::Yes;
}

UserDialogs::Answer QtUserDialogs::AskYesNoCancel(const std::string& text)
{
    switch (Show(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                 QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::kYes;
    case QMessageBox::No: return Answer::kNo;
    default: return Answer::kCancel;
    }
}

UserDialogs::Answer QtUserDialogs::AskSaveDiscardCancel(const std::string& text)
{
    switch (Show(parent_, QMessageBox::Question, text,
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Save: return Answer::kYes;
    case QMessageBox::Discard: return Answer::kNo;
    default: return Answer::kCancel;
    }
}

std::optional<std::string> QtUserDialogs::OpenFileName(const FileRequest& request)
{
    return Chosen(QFileDialog::getOpenFileName(parent_, ToQString(request.title), StartPath(request),
                                               ToQString(request.filter)));
}

std::vector<std::string> QtUserDialogs::OpenFileNames(const FileRequest& request)
{
    std::vector<std::string> chosen;
    for (const QString& name :
         QFileDialog::getOpenFileNames(parent_, ToQString(request.title), StartPath(request), ToQString(request.filter)))
        chosen.push_back(ToStdString(name));
    return chosen;
}

std::optional<std::string> QtUserDialogs::SaveFileName(const FileRequest& request)
{
    // The dialog's own question would come for every existing file, also for the
    // program's own output that the person means to renew; this one asks only for others.
    // It is asked after the dialog, so it works the same with the desktop's own dialog.
    QString start = StartPath(request);
    for (;;) {
        QFileDialog dialog(parent_, ToQString(request.title), start, ToQString(request.filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(ToQString(request.defaultSuffix));
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const QString chosen = dialog.selectedFiles().constFirst();
        if (!AsksBeforeReplacing(chosen, request.defaultSuffix)) return Chosen(chosen);
        const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(QFileInfo(chosen).fileName());
        QMessageBox box(QMessageBox::Warning, ToQString(request.title), question, QMessageBox::Yes | QMessageBox::No,
                        parent_);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() == QMessageBox::Yes) return Chosen(chosen);
        start = chosen;  // back to the dialog, on the name that was refused
    }
}

std::optional<std::string> QtUserDialogs::FolderName(const FileRequest& request)
{
    return Chosen(QFileDialog::getExistingDirectory(parent_, ToQString(request.title), ToQString(request.folder)));
}

std::optional<std::string> QtUserDialogs::PictureFileName(const FileRequest& request)
{
    const QString filter = request.filter.empty()
                               ? QCoreApplication::translate("qn::QtUserDialogs",
                                                             "Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)")
                               : ToQString(request.filter);
    return Chosen(QFileDialog::getOpenFileName(parent_, ToQString(request.title), StartPath(request), filter));
}

}  // namespace qn
