/*
 * Collapses file-system change reports for a set of documents into one signal. Every fileChanged
 * or directoryChanged report restarts a 150 ms single-shot timer, and only its timeout emits
 * changed.
 */
#include "ui/common/document_watcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

namespace qn {

DocumentWatcher::DocumentWatcher(QObject* parent)
    : QObject(parent), watcher_(new QFileSystemWatcher(this)), gathering_(new QTimer(this))
{
    gathering_->setSingleShot(true);
    gathering_->setInterval(150);
    // start() restarts a running timer, so a burst of reports less than 150 ms apart yields one
    // changed, 150 ms after the last report.
    connect(watcher_, &QFileSystemWatcher::fileChanged, gathering_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, gathering_, qOverload<>(&QTimer::start));
    connect(gathering_, &QTimer::timeout, this, &DocumentWatcher::changed);
}

void DocumentWatcher::Watch(const std::vector<QString>& documents)
{
    const QStringList watched = watcher_->files() + watcher_->directories();
    if (!watched.isEmpty()) watcher_->removePaths(watched);
    QStringList paths;
    for (const QString& document : documents) {
        const QFileInfo file(document);
        paths << file.absolutePath() << file.absoluteFilePath();
    }
    paths.removeDuplicates();
    // Paths that do not exist are dropped before addPaths, so a document not yet on disk is
    // watched only through its folder, if that folder exists.
    paths.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    if (!paths.isEmpty()) watcher_->addPaths(paths);
}

}  // namespace qn
