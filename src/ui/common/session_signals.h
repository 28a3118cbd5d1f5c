#pragma once

#include "model/work_session.h"

#include <QObject>

namespace qn {

// The work session's news as Qt signals, so windows connect to them like to any other
// signal. Listens to the session for as long as it lives.
class SessionSignals : public QObject, public WorkSessionListener {
    Q_OBJECT
public:
    explicit SessionSignals(WorkSession& session, QObject* parent = nullptr) : QObject(parent), session_(session)
    {
        session_.AddListener(*this);
    }
    ~SessionSignals() override { session_.RemoveListener(*this); }

    void WorkReplaced() override { Q_EMIT workReplaced(); }
    void WorkChanged() override { Q_EMIT workChanged(); }

Q_SIGNALS:
    // Another work, or none, is open now.
    void workReplaced();
    // The open work changed, or was saved.
    void workChanged();

private:
    WorkSession& session_;
};

}  // namespace qn
