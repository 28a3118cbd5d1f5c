/*
 * Every name is an inline constexpr char array, so all translation units share one definition.
 * Each array decays to the const char* that setObjectName and AddNamedEntry take. The same string
 * often names parts of different windows, and sometimes parts with different roles: "Button1"
 * closes the chapter editor but saves the work properties. A lookup by name is therefore
 * unambiguous only when it starts from the right window. Within each window's group, the
 * documented names shown here do not repeat.
 */
#pragma once

// The objectName of every window and named part, one constant per name, grouped by window.
// The windows set these names and the tests find widgets by them, so both read them from
// here. Names such as "Form6", "Edit1" or "Button2" are the documented names of the windows
// and their parts and stay exactly as they are; each window has its own "Button1", so each
// gets its own constant. The group `own` holds the names this program gives to windows and
// parts of its own.

namespace qn::object_names {

// The main window, its tree, its grid and their popup menus.
namespace main_window {
// The documented windows run from Form1 to Form16, one number per group. The splash screen is the
// only window in these groups named outside that pattern.
inline constexpr char kWindow[] = "Form1";
inline constexpr char kMenuBar[] = "MainMenu1";
// The MenuItem numbers follow no menu order. The Work menu is MenuItem1, while the entries listed
// after it are MenuItem10, MenuItem42 and MenuItem3, so a new entry's name cannot be derived from
// its position.
inline constexpr char kWorkMenu[] = "MenuItem1";
inline constexpr char kNewItem[] = "MenuItem10";
inline constexpr char kNewWithWizardItem[] = "MenuItem42";
inline constexpr char kOpenItem[] = "MenuItem3";
inline constexpr char kSaveItem[] = "MenuItem4";
inline constexpr char kSaveAsItem[] = "MenuItem5";
inline constexpr char kCloseItem[] = "MenuItem40";
inline constexpr char kPrintSetupItem[] = "MenuItem17";
inline constexpr char kWorkPropertiesItem[] = "MenuItem9";
inline constexpr char kQuitItem[] = "MenuItem6";
inline constexpr char kEditorMenu[] = "MenuItem2";
inline constexpr char kGraphicsManagerItem[] = "MenuItem39";
inline constexpr char kPreferencesItem[] = "MenuItem14";
inline constexpr char kActionsMenu[] = "MenuItem18";
inline constexpr char kExportItem[] = "MenuItem19";
inline constexpr char kPrintLibraryItem[] = "MenuItem20";
inline constexpr char kBackupItem[] = "MenuItem21";
inline constexpr char kRestoreItem[] = "MenuItem22";
inline constexpr char kCompletizeItem[] = "MenuItem23";
inline constexpr char kHelpMenu[] = "MenuItem13";
inline constexpr char kWebPageItem[] = "MenuItem16";
inline constexpr char kOnlineManualItem[] = "MenuItem43";
// The only name in this group without a component number, though it sits among the documented
// names.
inline constexpr char kSampleWorkItem[] = "SampleWorkItem";
inline constexpr char kAboutItem[] = "MenuItem15";
// The SpeedButton numbers are out of order: Add new is 3, Edit 4, Remove 5 and Duplicate 7.
inline constexpr char kWriteChapterButton[] = "SpeedButton1";
inline constexpr char kManageChaptersButton[] = "SpeedButton2";
inline constexpr char kActionCenterButton[] = "SpeedButton6";
inline constexpr char kAddNewButton[] = "SpeedButton3";
inline constexpr char kEditButton[] = "SpeedButton4";
inline constexpr char kDuplicateButton[] = "SpeedButton7";
inline constexpr char kRemoveButton[] = "SpeedButton5";
inline constexpr char kInformationMemo[] = "Memo1";
inline constexpr char kStatusBar[] = "StatusBar1";
inline constexpr char kTree[] = "TreeView1";
// The tree's popup is PopupMenu2 and the grid's popup is PopupMenu1. The tree's entries skip
// MenuItem28 and MenuItem32.
inline constexpr char kTreePopup[] = "PopupMenu2";
inline constexpr char kTreeWriteItem[] = "MenuItem27";
inline constexpr char kTreeEditItem[] = "MenuItem29";
inline constexpr char kTreeCopyItem[] = "MenuItem30";
inline constexpr char kTreeDeleteItem[] = "MenuItem31";
inline constexpr char kTreeMoveUpItem[] = "MenuItem33";
inline constexpr char kTreeMoveDownItem[] = "MenuItem34";
inline constexpr char kGridTabControl[] = "TabControl1";
inline constexpr char kGrid[] = "StringGrid1";
inline constexpr char kGridPopup[] = "PopupMenu1";
// The grid popup's entries are MenuItem7, 8, 35, 11, 36, 37 and 12. None of these numbers is used
// by the tree popup or the menu bar.
inline constexpr char kGridAddItem[] = "MenuItem7";
inline constexpr char kGridEditItem[] = "MenuItem8";
inline constexpr char kGridDuplicateItem[] = "MenuItem35";
inline constexpr char kGridRemoveItem[] = "MenuItem11";
inline constexpr char kGridMoveUpItem[] = "MenuItem36";
inline constexpr char kGridMoveDownItem[] = "MenuItem37";
inline constexpr char kGridWriteItem[] = "MenuItem12";
}  // namespace main_window

// The chapter editor.
namespace chapter_editor {
// The editor reuses the main window's strings "StringGrid1", "PopupMenu1" and "Memo1", and its
// popup uses MenuItem1 to MenuItem3. A search for these names has to start from this window rather
// than from the application.
inline constexpr char kWindow[] = "Form2";
inline constexpr char kNameLabel[] = "Label1";
inline constexpr char kNameEdit[] = "Edit1";
inline constexpr char kShortDescriptionLabel[] = "Label2";
inline constexpr char kShortDescriptionEdit[] = "Edit2";
inline constexpr char kDescriptionLabel[] = "Label6";
inline constexpr char kDescriptionMemo[] = "Memo1";
inline constexpr char kScenesGroup[] = "GroupBox1";
inline constexpr char kSceneCountCaption[] = "Label4";
inline constexpr char kSceneCountLabel[] = "Label5";
inline constexpr char kNewSceneButton[] = "SpeedButton1";
inline constexpr char kEditSceneButton[] = "SpeedButton2";
inline constexpr char kDeleteSceneButton[] = "SpeedButton3";
inline constexpr char kDuplicateSceneButton[] = "SpeedButton4";
inline constexpr char kMoveUpButton[] = "SpeedButton5";
inline constexpr char kMoveDownButton[] = "SpeedButton6";
inline constexpr char kDeleteAllScenesButton[] = "SpeedButton7";
inline constexpr char kSceneGrid[] = "StringGrid1";
inline constexpr char kScenePopup[] = "PopupMenu1";
// The popup's entries are MenuItem1, 2, 3, 5, 6 and 7; "MenuItem4" is not among them.
inline constexpr char kPopupAddItem[] = "MenuItem1";
inline constexpr char kPopupEditItem[] = "MenuItem2";
inline constexpr char kPopupRemoveItem[] = "MenuItem3";
inline constexpr char kPopupRemoveAllItem[] = "MenuItem7";
inline constexpr char kPopupMoveUpItem[] = "MenuItem5";
inline constexpr char kPopupMoveDownItem[] = "MenuItem6";
// Here Button1 closes and Button2 saves; the work properties window uses the opposite numbers.
inline constexpr char kCloseButton[] = "Button1";
inline constexpr char kSaveButton[] = "Button2";
}  // namespace chapter_editor

// The character editor.
namespace character_editor {
// The character editor's group lists no SpeedButton, so the picture_chooser names "SpeedButton1"
// and "SpeedButton2" do not clash with any name listed for this window.
inline constexpr char kWindow[] = "Form3";
inline constexpr char kNameLabel[] = "Label1";
inline constexpr char kNameEdit[] = "Edit1";
inline constexpr char kNicknameLabel[] = "Label2";
inline constexpr char kNicknameEdit[] = "Edit2";
inline constexpr char kProfessionLabel[] = "Label3";
inline constexpr char kProfessionEdit[] = "Edit3";
inline constexpr char kTypeLabel[] = "Label4";
inline constexpr char kTypeList[] = "ComboBox1";
inline constexpr char kFemaleCheck[] = "CheckBox1";
// Descriptive names such as these stand beside numbered ones inside a documented group, so a
// name's style does not show which group it belongs to.
inline constexpr char kBirthLabel[] = "BirthLabel";
inline constexpr char kBirthEdit[] = "BirthEdit";
inline constexpr char kAliasesLabel[] = "AliasesLabel";
inline constexpr char kAliasesEdit[] = "AliasesEdit";
inline constexpr char kExactCaseCheck[] = "ExactCaseCheck";
inline constexpr char kShortDescriptionLabel[] = "Label5";
inline constexpr char kShortDescriptionEdit[] = "Edit4";
inline constexpr char kDescriptionLabel[] = "Label6";
inline constexpr char kDescriptionMemo[] = "Memo1";
// OK is Button2 and Close is Button1, while the idea and location editors use Button1 for OK. The
// same role gets different numbers in different windows.
inline constexpr char kOkButton[] = "Button2";
inline constexpr char kCloseButton[] = "Button1";
}  // namespace character_editor

// The graphics manager.
namespace graphics_manager {
// The graphics manager numbers its four SpeedButtons 1 to 4 in the order listed. It shares "Edit1"
// and "Button1" with most of the other windows.
inline constexpr char kWindow[] = "Form4";
inline constexpr char kSourceLabel[] = "Label1";
inline constexpr char kSourceList[] = "ComboBox1";
inline constexpr char kImportButton[] = "SpeedButton1";
inline constexpr char kEraseButton[] = "SpeedButton2";
inline constexpr char kEraseAllButton[] = "SpeedButton3";
inline constexpr char kAddNoteButton[] = "SpeedButton4";
inline constexpr char kGrid[] = "StringGrid1";
inline constexpr char kFileNameEdit[] = "Edit1";
inline constexpr char kCloseButton[] = "Button1";
inline constexpr char kUseButton[] = "Button2";
}  // namespace graphics_manager

// The idea editor.
namespace ideas_editor {
inline constexpr char kWindow[] = "Form5";
inline constexpr char kNameLabel[] = "Label1";
inline constexpr char kNameEdit[] = "Edit1";
inline constexpr char kDescriptionLabel[] = "Label2";
inline constexpr char kDescriptionMemo[] = "Memo1";
inline constexpr char kOkButton[] = "Button1";
inline constexpr char kCloseButton[] = "Button2";
}  // namespace ideas_editor

// The work properties window.
namespace work_properties {
// The Edit numbers are not in form order: the work file's field is Edit5 and the folder's field is
// Edit4. The work file's label is Label10.
inline constexpr char kWindow[] = "Form6";
inline constexpr char kNameLabel[] = "Label1";
inline constexpr char kNameEdit[] = "Edit1";
inline constexpr char kAuthorLabel[] = "Label2";
inline constexpr char kAuthorEdit[] = "Edit2";
inline constexpr char kFormLabel[] = "Label3";
inline constexpr char kFormList[] = "ComboBox1";
inline constexpr char kGenreLabel[] = "Label4";
inline constexpr char kGenreList[] = "ComboBox2";
inline constexpr char kSubgenreLabel[] = "Label5";
inline constexpr char kSubgenreList[] = "ComboBox3";
inline constexpr char kShortDescriptionLabel[] = "Label6";
inline constexpr char kShortDescriptionEdit[] = "Edit3";
inline constexpr char kWorkFileLabel[] = "Label10";
inline constexpr char kWorkFileEdit[] = "Edit5";
inline constexpr char kDescriptionLabel[] = "Label7";
inline constexpr char kDescriptionMemo[] = "Memo1";
inline constexpr char kManagementGroup[] = "GroupBox1";
// "CheckBox1" is also the management check of the preferences window and of the wizard, so these
// three share both a role and a name.
inline constexpr char kManagementCheck[] = "CheckBox1";
inline constexpr char kFolderLabel[] = "Label8";
inline constexpr char kFolderEdit[] = "Edit4";
inline constexpr char kFormatLabel[] = "Label9";
inline constexpr char kFormatList[] = "ComboBox4";
// Save is Button1 and Close is Button2 here, the reverse of the chapter editor and the preferences
// window.
inline constexpr char kSaveButton[] = "Button1";
inline constexpr char kCloseButton[] = "Button2";
}  // namespace work_properties

// The preferences window.
namespace preferences {
inline constexpr char kWindow[] = "Form7";
inline constexpr char kPages[] = "PageControl1";
inline constexpr char kGeneralPage[] = "TabSheet1";
inline constexpr char kManagementCheck[] = "CheckBox1";
inline constexpr char kFormatLabel[] = "Label5";
inline constexpr char kFormatList[] = "ComboBox1";
inline constexpr char kPrefixLabel[] = "Label6";
inline constexpr char kPrefixEdit[] = "Edit5";
inline constexpr char kAskCheck[] = "CheckBox2";
inline constexpr char kLabelsCheck[] = "CheckBox3";
inline constexpr char kEditorsPage[] = "TabSheet2";
// Each editor row n uses Label n, Edit n, Button 2n+1 for browse and Button 2n+2 for detect. For
// txt, n is 1: Label1, Edit1, Button3, Button4. For odt, n is 4: Label4, Edit4, Button9, Button10.
inline constexpr char kTxtEditorLabel[] = "Label1";
inline constexpr char kTxtEditorEdit[] = "Edit1";
inline constexpr char kTxtBrowseButton[] = "Button3";
inline constexpr char kTxtDetectButton[] = "Button4";
inline constexpr char kRtfEditorLabel[] = "Label2";
inline constexpr char kRtfEditorEdit[] = "Edit2";
inline constexpr char kRtfBrowseButton[] = "Button5";
inline constexpr char kRtfDetectButton[] = "Button6";
inline constexpr char kDocxEditorLabel[] = "Label3";
inline constexpr char kDocxEditorEdit[] = "Edit3";
inline constexpr char kDocxBrowseButton[] = "Button7";
inline constexpr char kDocxDetectButton[] = "Button8";
inline constexpr char kOdtEditorLabel[] = "Label4";
inline constexpr char kOdtEditorEdit[] = "Edit4";
inline constexpr char kOdtBrowseButton[] = "Button9";
inline constexpr char kOdtDetectButton[] = "Button10";
// With Close as Button1 and Save as Button2, this window uses every Button number from 1 to 10.
inline constexpr char kCloseButton[] = "Button1";
inline constexpr char kSaveButton[] = "Button2";
}  // namespace preferences

// The window that lists the editors found for a format.
namespace detected_editors {
// The editor list is "ListBox1", the same string as the Manage chapters window's chapter list.
inline constexpr char kWindow[] = "Form8";
inline constexpr char kCaptionLabel[] = "Label1";
inline constexpr char kFormatLabel[] = "Label2";
inline constexpr char kEditorList[] = "ListBox1";
inline constexpr char kOkButton[] = "Button1";
inline constexpr char kCloseButton[] = "Button2";
}  // namespace detected_editors

// The Manage chapters window.
namespace manage_chapters {
inline constexpr char kWindow[] = "Form9";
// This window's menu bar reuses the main window's "MainMenu1". Its entries are MenuItem1 to
// MenuItem7 and MenuItem10; the group lists no MenuItem8 or MenuItem9.
inline constexpr char kMenuBar[] = "MainMenu1";
inline constexpr char kSnapshotMenu[] = "MenuItem1";
inline constexpr char kCreateItem[] = "MenuItem3";
inline constexpr char kViewActualItem[] = "MenuItem10";
inline constexpr char kCloneItem[] = "MenuItem4";
inline constexpr char kDeleteItem[] = "MenuItem5";
inline constexpr char kChapterMenu[] = "MenuItem2";
inline constexpr char kBackupItem[] = "MenuItem6";
inline constexpr char kRestoreItem[] = "MenuItem7";
inline constexpr char kChaptersLabel[] = "Label1";
inline constexpr char kChapterList[] = "ListBox1";
// The count pairs have the caption just below the value label (Label12 then Label13, Label5 then
// Label6). The date pairs are the other way round: the creation date's caption is Label9 and its
// value is Label8.
inline constexpr char kChapterCountCaption[] = "Label12";
inline constexpr char kChapterCountLabel[] = "Label13";
inline constexpr char kSnapshotsLabel[] = "Label2";
inline constexpr char kSnapshotList[] = "ListBox2";
inline constexpr char kSnapshotCountCaption[] = "Label5";
inline constexpr char kSnapshotCountLabel[] = "Label6";
inline constexpr char kCreateButton[] = "SpeedButton1";
inline constexpr char kCloneButton[] = "SpeedButton2";
inline constexpr char kDeleteButton[] = "SpeedButton3";
inline constexpr char kActualChapterLabel[] = "Label3";
inline constexpr char kActualChapterEdit[] = "Edit1";
inline constexpr char kActualSnapshotGroup[] = "GroupBox1";
inline constexpr char kCreationDateCaption[] = "Label9";
inline constexpr char kCreationDateLabel[] = "Label8";
inline constexpr char kLastUpdateCaption[] = "Label11";
inline constexpr char kLastUpdateLabel[] = "Label10";
inline constexpr char kDescriptionLabel[] = "Label7";
inline constexpr char kDescriptionMemo[] = "Memo1";
inline constexpr char kCloseButton[] = "Button1";
}  // namespace manage_chapters

// The window that asks for a new snapshot's description.
namespace snapshot {
// The snapshot window's Create is Button1 and Cancel is Button2.
inline constexpr char kWindow[] = "Form10";
inline constexpr char kHeadingLabel[] = "Label1";
inline constexpr char kDescriptionMemo[] = "Memo1";
inline constexpr char kCreateButton[] = "Button1";
inline constexpr char kCancelButton[] = "Button2";
}  // namespace snapshot

// The About window.
namespace about {
// The About window's single button is Button1. Label2 is not among its names.
inline constexpr char kWindow[] = "Form11";
inline constexpr char kTitleLabel[] = "Label1";
inline constexpr char kMakerLabel[] = "Label3";
inline constexpr char kWebPageLabel[] = "Label4";
inline constexpr char kReadmeMemo[] = "Memo1";
inline constexpr char kCloseButton[] = "Button1";
}  // namespace about

// The Action center and its printer setup.
namespace action_center {
inline constexpr char kWindow[] = "Form12";
inline constexpr char kActionLabel[] = "Label1";
inline constexpr char kActionList[] = "ComboBox1";
// The own kScopeBoxPattern builds the names of this group's boxes from this string.
inline constexpr char kScopeGroup[] = "CheckGroup1";
inline constexpr char kPrinterSetupButton[] = "Button4";
inline constexpr char kCloseButton[] = "Button2";
inline constexpr char kRunButton[] = "Button3";
// A printer setup dialog is named as a part of the Action center, so it is looked up from that
// window.
inline constexpr char kPrinterSetupDialog[] = "PrinterSetupDialog1";
}  // namespace action_center

// The scene editor.
namespace scene_editor {
// The scene editor's time fields use descriptive names. The age label has no matching edit among
// these names.
inline constexpr char kWindow[] = "Form13";
inline constexpr char kNameLabel[] = "Label1";
inline constexpr char kNameEdit[] = "Edit1";
inline constexpr char kDescriptionLabel[] = "Label2";
inline constexpr char kDescriptionMemo[] = "Memo1";
inline constexpr char kInformationGroup[] = "GroupBox1";
inline constexpr char kPovCharacterLabel[] = "Label3";
inline constexpr char kPovCharacterList[] = "ComboBox1";
inline constexpr char kImportanceLabel[] = "Label4";
inline constexpr char kImportanceList[] = "ComboBox2";
inline constexpr char kLocationLabel[] = "Label5";
inline constexpr char kLocationList[] = "ComboBox3";
inline constexpr char kFocusLabel[] = "Label6";
inline constexpr char kFocusList[] = "CheckListBox1";
// Unlike the documented GroupBox1 above it, this group has a descriptive name.
inline constexpr char kStoryTimeGroup[] = "StoryTimeGroup";
inline constexpr char kStoryStartLabel[] = "StoryStartLabel";
inline constexpr char kStoryStartEdit[] = "StoryStartEdit";
inline constexpr char kStoryDurationLabel[] = "StoryDurationLabel";
inline constexpr char kStoryDurationEdit[] = "StoryDurationEdit";
inline constexpr char kStoryAgeLabel[] = "StoryAgeLabel";
inline constexpr char kSaveButton[] = "Button1";
inline constexpr char kCloseButton[] = "Button2";
}  // namespace scene_editor

// The location editor.
namespace location_editor {
// "AliasesEdit" and "ExactCaseCheck" are the same strings as in the character editor, so the two
// editors' alias fields share names.
inline constexpr char kWindow[] = "Form14";
inline constexpr char kNameLabel[] = "Label1";
inline constexpr char kNameEdit[] = "Edit1";
inline constexpr char kAliasesLabel[] = "AliasesLabel";
inline constexpr char kAliasesEdit[] = "AliasesEdit";
inline constexpr char kExactCaseCheck[] = "ExactCaseCheck";
inline constexpr char kDescriptionLabel[] = "Label2";
inline constexpr char kDescriptionMemo[] = "Memo1";
inline constexpr char kOkButton[] = "Button1";
inline constexpr char kCloseButton[] = "Button2";
}  // namespace location_editor

// The window that edits a picture's note.
namespace edit_note {
// The only button listed for this window is Button2; no Button1 is named here.
inline constexpr char kWindow[] = "Form15";
inline constexpr char kNoteLabel[] = "Label1";
inline constexpr char kNoteEdit[] = "Edit1";
inline constexpr char kOkButton[] = "Button2";
}  // namespace edit_note

// The new work wizard.
namespace wizard {
// The wizard's pages reuse "PageControl1" and "TabSheet1" to "TabSheet3", which the preferences
// window also uses. Its Next button is Button2 and its Back button is Button3.
inline constexpr char kWindow[] = "Form16";
inline constexpr char kStepLabel[] = "Label1";
inline constexpr char kStepTextLabel[] = "Label2";
inline constexpr char kPages[] = "PageControl1";
inline constexpr char kBasicsPage[] = "TabSheet1";
inline constexpr char kAuthorLabel[] = "Label3";
inline constexpr char kAuthorEdit[] = "Edit1";
inline constexpr char kWorkNameLabel[] = "Label4";
inline constexpr char kWorkNameEdit[] = "Edit2";
inline constexpr char kDescriptionLabel[] = "Label5";
inline constexpr char kDescriptionMemo[] = "Memo1";
inline constexpr char kDirectionPage[] = "TabSheet2";
// "Bevel1" and "Image1" are also picture_frame's names, and "Image1" is also the splash screen's
// image.
inline constexpr char kBookBevel[] = "Bevel1";
inline constexpr char kBookImage[] = "Image1";
inline constexpr char kFormLabel[] = "Label6";
inline constexpr char kFormList[] = "ComboBox1";
inline constexpr char kGenreLabel[] = "Label7";
inline constexpr char kGenreList[] = "ComboBox2";
inline constexpr char kSubgenreLabel[] = "Label8";
inline constexpr char kSubgenreList[] = "ComboBox3";
inline constexpr char kStartPage[] = "TabSheet3";
// The start page's checks are CheckBox2 to CheckBox5, and the management check is CheckBox1.
inline constexpr char kChapterCheck[] = "CheckBox2";
inline constexpr char kSceneCheck[] = "CheckBox3";
inline constexpr char kCharacterCheck[] = "CheckBox4";
inline constexpr char kFemaleCheck[] = "CheckBox5";
inline constexpr char kManagementCheck[] = "CheckBox1";
inline constexpr char kCancelButton[] = "Button1";
inline constexpr char kBackButton[] = "Button3";
inline constexpr char kNextButton[] = "Button2";
// This button has a descriptive name among the wizard's numbered ones.
inline constexpr char kImportButton[] = "WizardImportButton";
}  // namespace wizard

// The splash screen.
namespace splash_screen {
// Starts lower-case, unlike the FormN names of the other documented windows.
inline constexpr char kWindow[] = "splashScreen";
inline constexpr char kImage[] = "Image1";
}  // namespace splash_screen

// The picture with its buttons in the character and location editors.
namespace picture_chooser {
// These are the same strings as SpeedButton1 and SpeedButton2 of the main window, the chapter
// editor and the graphics manager. Only a lookup started from the editor that holds the chooser
// finds these buttons.
inline constexpr char kChooseButton[] = "SpeedButton1";
inline constexpr char kClearButton[] = "SpeedButton2";
}  // namespace picture_chooser

// A framed picture (the graphics manager's preview, the editors' pictures).
namespace picture_frame {
// These names repeat in each window that shows a framed picture.
inline constexpr char kFrame[] = "Bevel1";
inline constexpr char kImage[] = "Image1";
}  // namespace picture_frame

// Names of this program's own, for windows and parts that have no documented name.
namespace own {

// Parts of the main window.
namespace main_window {
// "TabControl1Tabs" extends the documented "TabControl1". The status bar panels append their
// index, counted from 0, to "StatusBar1". "WordsPanel" does not follow that pattern.
inline constexpr char kGridTabs[] = "TabControl1Tabs";
inline constexpr char kCountsPanel[] = "StatusBar1Panel0";
inline constexpr char kChapterPanel[] = "StatusBar1Panel1";
inline constexpr char kWordsPanel[] = "WordsPanel";
// Starts lower-case, like "splashScreen"; the other own names start upper-case.
inline constexpr char kRecentMenu[] = "openRecentMenu";
inline constexpr char kAutomaticBackupsItem[] = "AutomaticBackupsItem";
inline constexpr char kGoalsItem[] = "GoalsItem";
inline constexpr char kSearchItem[] = "SearchItem";
inline constexpr char kCompileItem[] = "CompileItem";
inline constexpr char kTimelineItem[] = "TimelineItem";
inline constexpr char kImportItem[] = "ImportItem";
inline constexpr char kAppearancesItem[] = "AppearancesItem";
}  // namespace main_window

// Parts of the Manage chapters window.
namespace manage_chapters {
// Label14 is one past Label13, the highest Label number in the documented Manage chapters group,
// so it does not collide with a documented name in that window.
inline constexpr char kHintLabel[] = "Label14";
inline constexpr char kCompareItem[] = "CompareWithPreviousItem";
}  // namespace manage_chapters

// The Compare window, which shows what changed between two snapshots of a chapter.
namespace compare {
// Every name in this group starts with "Compare", so none of them repeats a name in another
// window.
inline constexpr char kWindow[] = "CompareWindow";
inline constexpr char kOlderBox[] = "CompareOlderBox";
inline constexpr char kNewerBox[] = "CompareNewerBox";
inline constexpr char kOnlyChangedCheck[] = "CompareOnlyChangedCheck";
inline constexpr char kSummaryLabel[] = "CompareSummaryLabel";
inline constexpr char kTextView[] = "CompareTextView";
inline constexpr char kPreviousButton[] = "ComparePreviousButton";
inline constexpr char kNextButton[] = "CompareNextButton";
inline constexpr char kOpenBothButton[] = "CompareOpenBothButton";
inline constexpr char kCloseButton[] = "CompareCloseButton";
}  // namespace compare

// The automatic backups page of the preferences window.
namespace preferences {
// The automatic backups page sits beside the documented pages TabSheet1 and TabSheet2 but has a
// descriptive name.
inline constexpr char kBackupsPage[] = "AutomaticBackupsTab";
inline constexpr char kBackupsCheck[] = "AutomaticBackupsCheck";
inline constexpr char kKeptLabel[] = "AutomaticBackupsKeptLabel";
inline constexpr char kKeptSpin[] = "AutomaticBackupsKept";
inline constexpr char kBudgetLabel[] = "AutomaticBackupsBudgetLabel";
inline constexpr char kBudgetSpin[] = "AutomaticBackupsBudget";
inline constexpr char kBackupsNote[] = "AutomaticBackupsNote";
}  // namespace preferences

// Parts of the Action center: the scope boxes are named by this pattern, %1 the box's index
// counted from 0.
namespace action_center {
// %1 is replaced by the box's index. Index 2, the third box, gives "CheckGroup1Item2".
inline constexpr char kScopeBoxPattern[] = "CheckGroup1Item%1";
}  // namespace action_center

// The goals window.
namespace goals {
// The goals window's Save and Close buttons are the plain "SaveButton" and "CloseButton", not
// names prefixed with the window's name.
inline constexpr char kWindow[] = "GoalsWindow";
inline constexpr char kProblemLabel[] = "GoalsProblemLabel";
inline constexpr char kWorkGoalEdit[] = "WorkGoalEdit";
inline constexpr char kDailyGoalEdit[] = "DailyGoalEdit";
inline constexpr char kWorkTotalLabel[] = "WorkTotalLabel";
inline constexpr char kTodayLabel[] = "TodayLabel";
inline constexpr char kStartOverButton[] = "StartOverButton";
inline constexpr char kSaveButton[] = "SaveButton";
// "CloseButton" also names the Close button of the automatic backups, Compile and import windows,
// so a lookup by this name must start at the window.
inline constexpr char kCloseButton[] = "CloseButton";
}  // namespace goals

// The search window.
namespace search {
// Every name in this group starts with "Search", so none of them clashes across windows.
inline constexpr char kWindow[] = "SearchWindow";
inline constexpr char kQueryEdit[] = "SearchQueryEdit";
inline constexpr char kSearchButton[] = "SearchButton";
inline constexpr char kMatchCaseCheck[] = "SearchMatchCaseCheck";
inline constexpr char kWholeWordsCheck[] = "SearchWholeWordsCheck";
inline constexpr char kIgnoreAccentsCheck[] = "SearchIgnoreAccentsCheck";
inline constexpr char kAllSnapshotsCheck[] = "SearchAllSnapshotsCheck";
inline constexpr char kSummaryLabel[] = "SearchSummaryLabel";
inline constexpr char kOutOfDateLabel[] = "SearchOutOfDateLabel";
inline constexpr char kResultsTree[] = "SearchResultsTree";
inline constexpr char kWriteLabel[] = "SearchWriteLabel";
inline constexpr char kWriteButton[] = "SearchWriteButton";
inline constexpr char kCloseButton[] = "SearchCloseButton";
}  // namespace search

// The appearances window.
namespace appearances {
// Every name in this group starts with "Appearances". The characters table and the locations table
// are listed as separate parts.
inline constexpr char kWindow[] = "AppearancesWindow";
inline constexpr char kSummaryLabel[] = "AppearancesSummaryLabel";
inline constexpr char kOutOfDateLabel[] = "AppearancesOutOfDateLabel";
inline constexpr char kByScenesCheck[] = "AppearancesByScenesCheck";
inline constexpr char kCountButton[] = "AppearancesCountButton";
inline constexpr char kTabs[] = "AppearancesTabs";
inline constexpr char kCharactersTable[] = "AppearancesCharactersTable";
inline constexpr char kLocationsTable[] = "AppearancesLocationsTable";
inline constexpr char kHintsList[] = "AppearancesHintsList";
inline constexpr char kShowDismissedCheck[] = "AppearancesShowDismissedCheck";
inline constexpr char kCloseButton[] = "AppearancesCloseButton";
}  // namespace appearances

// The timeline window.
namespace timeline {
// Every name in this group starts with "Timeline". The three lists are named separately, so each
// can be found on its own.
inline constexpr char kWindow[] = "TimelineWindow";
inline constexpr char kProblemLabel[] = "TimelineProblemLabel";
inline constexpr char kLanesCombo[] = "TimelineLanesCombo";
inline constexpr char kZoomInButton[] = "TimelineZoomInButton";
inline constexpr char kZoomOutButton[] = "TimelineZoomOutButton";
inline constexpr char kFitButton[] = "TimelineFitButton";
inline constexpr char kSummaryLabel[] = "TimelineSummaryLabel";
inline constexpr char kView[] = "TimelineView";
inline constexpr char kNotesList[] = "TimelineNotesList";
inline constexpr char kReadingList[] = "TimelineReadingList";
inline constexpr char kUnscheduledList[] = "TimelineUnscheduledList";
inline constexpr char kCloseButton[] = "TimelineCloseButton";
}  // namespace timeline

// The automatic backups window.
namespace automatic_backups {
// This window's Restore button is "RestoreBackupButton", which has no window prefix, and its Close
// button is the shared "CloseButton".
inline constexpr char kWindow[] = "AutomaticBackupsWindow";
inline constexpr char kBackupList[] = "AutomaticBackupsList";
inline constexpr char kStatusLabel[] = "AutomaticBackupsStatus";
inline constexpr char kRestoreButton[] = "RestoreBackupButton";
inline constexpr char kCloseButton[] = "CloseButton";
}  // namespace automatic_backups

// The Compile window, which compiles the work's chapters into one manuscript file.
namespace compile {
// The Compile and Close buttons are "CompileButton" and "CloseButton"; the other parts carry the
// "Compile" prefix.
inline constexpr char kWindow[] = "CompileWindow";
inline constexpr char kFormatBox[] = "CompileFormatBox";
inline constexpr char kLayoutBox[] = "CompileLayoutBox";
inline constexpr char kSurnameEdit[] = "CompileSurnameEdit";
inline constexpr char kLanguageBox[] = "CompileLanguageBox";
inline constexpr char kChapterList[] = "CompileChapterList";
inline constexpr char kAllButton[] = "CompileAllButton";
inline constexpr char kNoneButton[] = "CompileNoneButton";
inline constexpr char kNumberCheck[] = "CompileNumberCheck";
inline constexpr char kTitlePageCheck[] = "CompileTitlePageCheck";
inline constexpr char kFileEdit[] = "CompileFileEdit";
inline constexpr char kChooseButton[] = "CompileChooseButton";
inline constexpr char kCompileButton[] = "CompileButton";
inline constexpr char kCloseButton[] = "CloseButton";
}  // namespace compile

// Work -> "Import manuscript…": a new work made from the writer's manuscript.
namespace import_window {
// The group also names a second window, the split window with its list, which is looked up by
// "ImportSplitWindow".
inline constexpr char kWindow[] = "ImportWindow";
inline constexpr char kFileList[] = "ImportFileList";
inline constexpr char kChooseButton[] = "ImportChooseButton";
inline constexpr char kRuleBox[] = "ImportRuleBox";
inline constexpr char kFormatBox[] = "ImportFormatBox";
inline constexpr char kSeparatorsEdit[] = "ImportSeparatorsEdit";
inline constexpr char kChapterTable[] = "ImportChapterTable";
// The Merge and Split buttons act on the chapter table above them.
inline constexpr char kMergeButton[] = "ImportMergeButton";
inline constexpr char kSplitButton[] = "ImportSplitButton";
inline constexpr char kSplitWindow[] = "ImportSplitWindow";
inline constexpr char kSplitList[] = "ImportSplitList";
inline constexpr char kSummaryLabel[] = "ImportSummaryLabel";
inline constexpr char kWorkFileEdit[] = "ImportWorkFileEdit";
inline constexpr char kReasonLabel[] = "ImportReasonLabel";
inline constexpr char kImportButton[] = "ImportButton";
inline constexpr char kCloseButton[] = "CloseButton";
}  // namespace import_window

// The progress window of a long operation.
namespace progress {
// One name serves the progress window of every long operation.
inline constexpr char kWindow[] = "ProgressDialog";
}  // namespace progress

// The word counter whose counts the main window shows.
namespace word_counts {
// objectName works on any QObject, so this name can be on the counter object itself and not only
// on a widget.
inline constexpr char kCounter[] = "WordCounts";
}  // namespace word_counts

// The chart of daily word totals.
namespace daily_totals_chart {
// The chart's name is the only one in this group.
inline constexpr char kChart[] = "DailyTotalsChart";
}  // namespace daily_totals_chart

}  // namespace own

}  // namespace qn::object_names
