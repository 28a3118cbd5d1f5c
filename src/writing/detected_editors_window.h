#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace qn {

// "Detected editors": lists the editors found for one document format and lets the person
// pick one. The answer goes back through the engine's editIndex: the picked position, or
// _engine::kNoChoice when the window was closed any other way.
class DetectedEditorsWindow : public QDialog {
    Q_OBJECT
public:
    DetectedEditorsWindow(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    // "Plain text (txt)" … "Open document (odt)" for formats 1 … 4; empty for any other.
    static QString FormatText(int format);

    // Shows `names` for `format`, the first one selected, and sets the answer to no choice
    // until "Ok" is clicked.
    void PrepareDetectedEditors(int format, const std::vector<std::string>& names);

private:
    void onOkClicked();

    AppServices& services_;
    QLabel* formatLabel_;
    QListWidget* editorList_;
};

}  // namespace qn
