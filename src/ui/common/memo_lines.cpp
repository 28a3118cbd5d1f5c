/*
 * Converts a description to the memo's plain text and back, joining and splitting on '\n'.
 */
#include "ui/common/memo_lines.h"

#include "platform/qt_text.h"

#include <QPlainTextEdit>
#include <QStringList>

namespace qn {

void ShowLines(QPlainTextEdit& memo, const Description& lines)
{
    QStringList text;
    for (const std::string& line : lines) text << ToQString(line);
    // An empty description and a description of one empty line both give an empty box.
    memo.setPlainText(text.join('\n'));
}

Description MemoLines(const QPlainTextEdit& memo)
{
    const QString text = memo.toPlainText();
    Description lines;
    // QString::split of an empty text returns one empty item, so without this check an empty box
    // would read back as one empty line.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split('\n')) lines.push_back(ToStdString(line));
    return lines;
}

}  // namespace qn
