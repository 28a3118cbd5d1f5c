#pragma once

namespace qn {

struct Run;

// The commands of quillnest-cli, one a file. Each runs with its operands and options
// already checked against its entry in the command table, and returns the exit status;
// a failure is thrown (UsageError for a wrong command line).
int InfoCommand(const Run& run);
int ConvertCommand(const Run& run);
int ExportCommand(const Run& run);
int PrintCommand(const Run& run);
int BackupCommand(const Run& run);
int RestoreCommand(const Run& run);
int CompletizeCommand(const Run& run);
int PackCommand(const Run& run);
int UnpackCommand(const Run& run);
int WordsCommand(const Run& run);
int SnapshotListCommand(const Run& run);
int SnapshotCreateCommand(const Run& run);
int SnapshotCloneCommand(const Run& run);
int SnapshotDeleteCommand(const Run& run);
int DiffCommand(const Run& run);
int SearchCommand(const Run& run);
int CompileCommand(const Run& run);
int TimelineCommand(const Run& run);
int ImportCommand(const Run& run);
int AppearancesCommand(const Run& run);
int AliasesCommand(const Run& run);

}  // namespace qn
