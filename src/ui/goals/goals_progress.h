#pragma once

#include "ui/common/app_services.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace qn {

// Keeps the open work's goals file's history and tells the progress toward its goals.
//
// The work's last complete total of words is recorded as the day's total in the goals
// file of a named work's data folder (never a data folder it would have to create) at
// every new total and every change of the work or its goals, and the progress text
// follows them.
// A damaged goals file is never written: the text says so until the person starts over
// in the Goals window.
class GoalsProgress : public QObject {
    Q_OBJECT
public:
    GoalsProgress(AppServices& services, QObject* parent = nullptr);

    // The work's last complete total; none until every chapter was counted.
    std::optional<std::int64_t> workTotal() const { return total_; }

public Q_SLOTS:
    void WorkTotalCounted(std::int64_t total);
    void WorkReplaced();
    // The goals or the history changed elsewhere (the Goals window): the text follows.
    void Update();

Q_SIGNALS:
    // "Goal: 12,345 of 80,000 words (15 %)  ·  Today: 420 of 1,000 words"; empty without goals.
    void progressChanged(const QString& text);

private:
    AppServices& services_;
    std::optional<std::int64_t> total_;
};

}  // namespace qn
