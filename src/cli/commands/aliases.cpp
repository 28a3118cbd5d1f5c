#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "model/alias_file.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_lock.h"
#include "model/work_session.h"
#include "platform/file_error.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace qn {

namespace {

// The place of the one entry of `kind` named exactly `name`. Throws FileError when there
// is none or more than one: aliases set for the wrong one of two would go unnoticed.
std::uint16_t PlaceNamed(const _engine& work, NamedKind kind, const std::string& kindName, const std::string& name)
{
    std::vector<int> found;
    const int count = kind == NamedKind::kCharacter ? work.characters.count() : work.locations.count();
    for (int place = 1; place <= count; ++place) {
        const std::string_view entry = kind == NamedKind::kCharacter ? work.characters.Item(place)->name.view()
                                                                     : work.locations.Item(place)->name.view();
        if (entry == name) found.push_back(place);
    }
    if (found.empty()) throw FileError("The work has no " + kindName + " named \"" + name + "\".");
    if (found.size() > 1) {
        std::string places;
        for (const int place : found) places += (places.empty() ? "" : ", ") + std::to_string(place);
        throw FileError("The work has " + std::to_string(found.size()) + " " + kindName + "s named \"" + name +
                        "\" (at " + places + " in the list): rename one in the program first.");
    }
    return static_cast<std::uint16_t>(found.front());
}

}  // namespace

int AliasesCommand(const Run& run)
{
    const std::vector<std::string>& operands = run.arguments.operands;
    if (operands.size() < 3) throw UsageError("aliases wants WORK.qnd character|location NAME [ALIAS...]");
    const std::string& workFile = operands[0];
    const std::string& kindName = operands[1];
    const std::string& name = operands[2];
    if (kindName != "character" && kindName != "location")
        throw UsageError("aliases are kept for a character or a location, not \"" + kindName + "\"");
    const NamedKind kind = kindName == "character" ? NamedKind::kCharacter : NamedKind::kLocation;
    const bool setting = operands.size() > 3;
    std::vector<std::string> aliases;
    if (setting) {
        const std::string why = ParseAliases(std::vector<std::string>(operands.begin() + 3, operands.end()), aliases);
        if (!why.empty()) throw UsageError("ALIAS: " + why);
    }

    // The aliases are read under the user's folder's lock, shared, so that a restore is
    // never seen half-made (HoldForReading).
    std::optional<WorkReading> reading;
    HoldForReading(run, reading);
    // A change holds the work, so that it is not made beside the program that has the
    // work open, nor beside a restore that replaces it.
    WorkLock lock;
    if (setting) {
        auto taken = WorkLock::Take(workFile);
        if (const auto* holder = std::get_if<WorkLockHolder>(&taken))
            throw FileError("Cannot change the aliases of \"" + workFile + "\": the work is open " +
                            DescribeLockHolder(*holder) + ". Close it there first.");
        lock = std::move(std::get<WorkLock>(taken));
    }
    _qnSettings settings;
    settings.worksPath = WorksFolderOf(run.arguments, workFile);
    auto read = std::make_unique<_engine>();
    OpenWork(workFile, *read);
    // The aliases are read and written by the session, as the program's are.
    WorkSession session(settings);
    session.OpenRead(std::move(read), std::move(lock));
    if (!session.aliasesProblem().empty()) throw FileError(session.aliasesProblem());
    const _engine& work = session.work();
    const std::uint16_t place = PlaceNamed(work, kind, kindName, name);
    AlsoKnownAs aka = AlsoKnownAsOf(work.aliases, work, kind, place);
    if (!setting) {
        for (const std::string& alias : aka.aliases) run.out << alias << '\n';
        return kExitSuccess;
    }
    aka.aliases = aliases;
    WorkAliases changed = work.aliases;
    SetAliases(changed, kind, place, name, aka);
    // Nothing changed, nothing written.
    run.changed = session.ChangeAliases(changed);
    return kExitSuccess;
}

}  // namespace qn
