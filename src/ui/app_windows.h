#pragma once

namespace qn {

class MainWindow;
class ChapterEditor;
class CharacterEditor;
class GraphicsManager;
class IdeasEditor;
class WorkPropertiesWindow;
class PreferencesWindow;
class DetectedEditorsWindow;
class SceneEditor;
class LocationEditor;
class EditNoteWindow;
class Wizard;

// The application's windows, each created once at start-up (in the order of the members)
// and reused. A window reaches another through this table when it needs it; the table is
// filled while the windows are created, so a window must not use another in its
// constructor. A null entry is a window the program does not have.
struct AppWindows {
    MainWindow* main = nullptr;                       // Form1
    ChapterEditor* chapterEditor = nullptr;           // Form2
    CharacterEditor* characterEditor = nullptr;       // Form3
    IdeasEditor* ideasEditor = nullptr;               // Form5
    WorkPropertiesWindow* workProperties = nullptr;   // Form6
    PreferencesWindow* preferences = nullptr;         // Form7
    DetectedEditorsWindow* detectedEditors = nullptr; // Form8
    SceneEditor* sceneEditor = nullptr;               // Form13
    LocationEditor* locationEditor = nullptr;         // Form14
    GraphicsManager* graphicsManager = nullptr;       // Form4
    EditNoteWindow* editNote = nullptr;               // Form15
    Wizard* wizard = nullptr;                         // Form16, created after the splash
};

}  // namespace qn
