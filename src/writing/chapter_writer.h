#pragma once

#include <string>
#include <vector>

namespace qn {

class Clock;
class ProcessRunner;
class UserDialogs;
class WorkSession;
class _engine;
class _qnSettings;

// The program start that opens a document in the configured editor.
struct EditorInvocation {
    std::string program;
    std::vector<std::string> arguments;  // the document's path always comes last, whole
};

// Turns the configured editor text into a program and its arguments; no shell is ever
// involved, so nothing in the text or the path is interpreted.
//
// The text is the program's path as it stands ("/usr/bin/kate", "/opt/My Editor/run").
// Only when it contains blanks and no file of that exact name exists is it split at runs
// of blanks and tabs into the program and its leading options ("kate -n" runs "kate" with
// "-n" and then the document). Quotes have no meaning. A text of nothing but blanks gives
// an empty program. A program without "/" is looked for in PATH by the runner.
EditorInvocation MakeEditorInvocation(const std::string& editorCommand, const std::string& document);

// Opens the latest snapshot of the actual chapter (the chapter at position actualChapter)
// in the editor the settings hold for the work's document format, and waits until the
// editor ends. Does nothing when there is no chapter at that position.
//
// Without an editor for the format it only shows "No text editor defined. …" and touches
// nothing. Otherwise it first gives snap<N>.txt today's date as its last-modified date,
// then starts the editor with the path of "<N>.<ext>" as its last argument. The snapshot
// count and the work do not change, whatever the editor does or returns.
//
// Throws FileError when the description file cannot be read or written (the editor is
// not started), and std::runtime_error naming the program when it cannot be started.
// The work's listeners are told once the editor ended (the snapshot's date changed).
void WriteChapter(WorkSession& session, const _qnSettings& settings, const Clock& clock, UserDialogs& dialogs,
                  ProcessRunner& runner);

// Opens the documents of snapshots `numbers` of the actual chapter, each in its own start
// of the editor for the work's document format, and does not wait for them. The latest
// snapshot opens as its own document; an older one, which is not written on (a writer
// clones it to go on from it), opens as a read-only copy in "snapshot copies" in the
// user's temporary folder. Nothing in the chapter is touched: no date changes. Without an
// editor it only shows "No text editor defined. …". Throws FileError when a copy cannot be
// made (no editor is started then), and std::runtime_error naming the program when it
// cannot be started.
void OpenSnapshotsInEditor(const _engine& work, const _qnSettings& settings, const std::vector<int>& numbers,
                           UserDialogs& dialogs, ProcessRunner& runner);

}  // namespace qn
