#pragma once

#include "ui/common/built_on_first_use.h"

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;

namespace qn {

// "Detected editors": lists the editors found for one document format and lets the person
// pick one. Shown modally by the preferences window, which owns it.
class DetectedEditorsWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit DetectedEditorsWindow(QWidget* parent = nullptr);

    // "Plain text (txt)" … "Open document (odt)" for formats 1 … 4; empty for any other.
    static QString FormatText(int format);

    // Shows `names` for `format`, each with its full path from `paths` (entry i of both
    // describes the same editor), the first one selected, and waits for the person. The
    // position of the editor picked with "Ok"; none when the window was closed any other
    // way, or "Ok" had nothing selected.
    std::optional<int> ChooseEditor(int format, const std::vector<std::string>& names,
                                    const std::vector<std::string>& paths);

private:
    // The labels, the list and the buttons: made when the window is first prepared or
    // shown, as most runs never open it.
    void BuildControls() override;
    void PrepareDetectedEditors(int format, const std::vector<std::string>& names,
                                const std::vector<std::string>& paths);
    void onOkClicked();

    QLabel* formatLabel_ = nullptr;
    QListWidget* editorList_ = nullptr;
    std::optional<int> choice_;
};

}  // namespace qn
