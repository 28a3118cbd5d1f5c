#pragma once

namespace qn {

class WorkSession;
class _qnSettings;
class Clock;
class ProcessRunner;
class UserDialogs;

// The model and the platform seams, created once by the application and handed by
// reference to every window.
struct AppServices {
    WorkSession& session;
    _qnSettings& settings;
    UserDialogs& dialogs;
    const Clock& clock;
    ProcessRunner& processes;
};

}  // namespace qn
