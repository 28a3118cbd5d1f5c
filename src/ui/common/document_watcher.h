#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace qn {

// Watches a window's documents on disk and says once when an editor has saved one of them.
// The folder of each is watched as well: a save that puts a new file in a document's place
// ends the watch of the file itself. An editor's save may write in pieces or touch the
// folder more than once, so the reports of one save are gathered into one `changed`.
class DocumentWatcher : public QObject {
    Q_OBJECT

public:
    explicit DocumentWatcher(QObject* parent);

    // Watches `documents` (and their folders) from now on, in place of what it watched;
    // those not there are passed over.
    void Watch(const std::vector<QString>& documents);

Q_SIGNALS:
    void changed();

private:
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* gathering_ = nullptr;
};

}  // namespace qn
