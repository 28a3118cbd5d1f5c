/*
 * Turns a work name into the names a new work is saved under, and vets them before anything of the
 * work is written. DeriveWorkNames lowers A-Z and passes the result through SafeName.
 * ConfirmNewWorkNames runs UsableWorkNames before it looks at the works folder, so a caller needs
 * only ConfirmNewWorkNames. All messages and questions go through the given UserDialogs, and
 * nothing here writes to disk.
 */
#include "model/work_names.h"

#include "platform/core_text.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <array>
#include <vector>

namespace qn {

WorkNames DeriveWorkNames(std::string_view workName, std::string_view folderPrefix)
{
    // Only ASCII bytes are lowered; two-byte letters pass unchanged and SafeName's table maps
    // them, keeping their case, so "Žena" gives "Zena.qnd".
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
    // Checked first: the paths built below join the names straight onto worksPath.
    if (!UsableWorkNames(names)) {
        dialogs.ShowError(FillText(CoreText("qn::WorkNames",
                                            "The work cannot be saved as \"%1\" with the data folder \"%2\": these names "
                                            "must not be empty or contain \"/\". Please change the work name."),
                                   {names.workFileName, names.dataFolder}));
        return false;
    }

    std::vector<std::string> existing;
    // The work file comes before the data folder, so with both present the message names the file
    // as %1.
    for (const std::string& name : {names.workFileName, names.dataFolder}) {
        const std::string path = worksPath + "/" + name;
        // Either kind of entry counts, so a folder named like the work file is reported too.
        if (FileExists(path) || FolderExists(path)) existing.push_back(name);
    }
    // existing holds at most two names, one per candidate, so these three cases cover every
    // outcome.
    if (existing.empty()) return true;
    if (existing.size() == 1)
        return dialogs.AskYesNo(FillText(CoreText("qn::WorkNames", "The works folder already holds \"%1\", probably of "
                                                                   "another work. Overwrite the existing work?"),
                                         {existing[0]}));
    return dialogs.AskYesNo(FillText(CoreText("qn::WorkNames", "The works folder already holds \"%1\" and \"%2\", "
                                                               "probably of another work. Overwrite the existing work?"),
                                     {existing[0], existing[1]}));
}

std::string SafeName(std::string_view text)
{
    struct Letter {
        unsigned char first;
        unsigned char second;
        char plain;
    };
    // Each entry pairs a lead byte and its following byte with the one letter written instead; no
    // pair appears twice.
    static constexpr std::array<Letter, 18> kLetters {{
        {0xC3, 0xA1, 'a'}, {0xC3, 0xA9, 'e'}, {0xC3, 0xAD, 'i'}, {0xC3, 0xB3, 'o'},
        {0xC3, 0xB4, 'o'}, {0xC3, 0xBA, 'u'}, {0xC3, 0x9A, 'U'}, {0xC3, 0x9D, 'Y'},
        {0xC4, 0x8C, 'C'}, {0xC4, 0x8D, 'c'}, {0xC4, 0xBD, 'L'}, {0xC4, 0xBE, 'l'},
        {0xC5, 0xA0, 'S'}, {0xC5, 0xA1, 's'}, {0xC5, 0xA4, 'T'}, {0xC5, 0xA5, 't'},
        {0xC5, 0xBD, 'Z'}, {0xC5, 0xBE, 'z'},
    }};

    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == ' ') {
            result += '_';
        } else if (byte == '!' || byte == '?') {
            // Left out entirely, so "Why?" gives "Why".
            continue;
        } else if (byte >= 0xC3 && byte <= 0xC5) {
            // A two-byte letter: both bytes go; one without an entry (or a lone lead
            // byte at the end) becomes "_", which keeps the name usable.
            char plain = '_';
            if (i + 1 < text.size()) {
                // The following byte is taken whatever it is, so a lead byte before a plain letter
                // swallows that letter into the single "_".
                const auto second = static_cast<unsigned char>(text[++i]);
                for (const Letter& letter : kLetters)
                    if (letter.first == byte && letter.second == second) plain = letter.plain;
            }
            result += plain;
        } else {
            result += static_cast<char>(byte);
        }
    }
    return result;
}

}  // namespace qn
