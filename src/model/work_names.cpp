#include "model/work_names.h"

#include "output/folder_packer.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <vector>

namespace qn {

WorkNames DeriveWorkNames(std::string_view workName, std::string_view folderPrefix)
{
    std::string lowered(workName);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::string safe = SafeName(lowered);
    return {std::string(folderPrefix) + safe, safe + ".qnd"};
}

bool UsableWorkNames(const WorkNames& names)
{
    return IsPlainName(names.dataFolder) && IsPlainName(names.workFileName) &&
           names.workFileName != ".qnd";
}

bool ConfirmNewWorkNames(const WorkNames& names, const std::string& worksPath, UserDialogs& dialogs)
{
    if (!UsableWorkNames(names)) {
        dialogs.ShowError("The work cannot be saved as \"" + names.workFileName +
                          "\" with the data folder \"" + names.dataFolder +
                          "\": these names must not be empty or contain \"/\". "
                          "Please change the work name.");
        return false;
    }

    std::vector<std::string> existing;
    for (const std::string& name : {names.workFileName, names.dataFolder}) {
        const std::string path = worksPath + "/" + name;
        if (FileExists(path) || FolderExists(path)) existing.push_back("\"" + name + "\"");
    }
    if (existing.empty()) return true;
    const std::string listed = existing.size() == 1 ? existing[0] : existing[0] + " and " + existing[1];
    return dialogs.AskYesNo("The works folder already holds " + listed +
                            ", probably of another work. Overwrite the existing work?");
}

}  // namespace qn
