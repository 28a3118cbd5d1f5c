#pragma once

#include <cstdint>
#include <string>

namespace qn {

// Folders where the program and a user's files live.
inline constexpr const char* kShareFolder = QN_SHARE_FOLDER;  // installed shared data
inline constexpr const char* kBinFolder = QN_BIN_FOLDER;      // installed program

// The program's folder paths and preferences. One instance lives for the whole run,
// created by main() and handed to whoever needs it.
class _qnSettings {
public:
    // Editor commands per document format; empty = none set.
    std::string editorTXT;
    std::string editorRTF;
    std::string editorDOC;
    std::string editorODT;

    // Absolute folders without a trailing "/"; filled by SetupPaths.
    std::string dataPath;
    std::string userPath;
    std::string binPath;
    std::string worksPath;
    std::string docsPath;

    bool enableLoging = false;
    std::uint8_t defaultWorkFormat = 0;  // 1 txt, 2 rtf, 3 docx, 4 odt; 0 = not set
    std::string workFolderPrefix;
    bool enableManagement = false;
    bool askWhenNotSaved = false;
    bool showLabelsInTreeview = false;
    bool writeOnDoubleclick = false;

    // The environment variable HOME, empty when unset.
    static std::string HomeFolder();

    // Decides the five folders: the user's folder ~/Qnest when it holds a configuration,
    // else a self-contained folder (the current folder holds "qnest.cfg"), else a first
    // run of an installed program, which creates ~/Qnest, its "works" and "tmp" and copies
    // the shared configuration and log there. A folder that cannot be created throws
    // FileError naming it. `shareFolder` is the installed shared folder. Without
    // `firstRun` the folders are only decided: nothing is created or copied.
    void SetupPaths(const std::string& shareFolder = kShareFolder, bool firstRun = true);

    std::string ConfigFilePath() const { return userPath + "/qnest.cfg"; }

    // Reads the configuration file. False when there is none; a file that ends before
    // its "<end>" line keeps what was read and counts as read. Throws FileError when
    // the file exists but cannot be read.
    bool ReadConfig();
    // Rewrites the configuration file whole, atomically; throws FileError on failure
    // and leaves the previous file as it was.
    bool WriteConfig() const;

    // The configuration file's text as WriteConfig writes it.
    std::string ConfigText() const;
    // Applies a configuration file's text to the fields, as ReadConfig does.
    void ApplyConfigText(const std::string& text);
};

}  // namespace qn
