#include "model/chapter_editing.h"
#include "model/scene_list.h"
#include "model/story_time.h"
#include "model/story_time_file.h"
#include "model/work_session.h"
#include "platform/core_text.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "ui/common/object_names.h"
#include "ui/timeline/timeline_content.h"
#include "ui/timeline/timeline_window.h"

#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <filesystem>
#include <functional>
#include <optional>

namespace qn {

using namespace object_names;

namespace {

using test::Find;

StoryTiming At(const char* start, const char* duration = nullptr)
{
    const std::optional<StoryMoment> moment = ParseStoryMoment(start);
    if (!moment) qFatal("not a moment: %s", start);
    return {*moment, duration ? ParseStoryDuration(duration) : std::nullopt};
}

// Three characters, two locations, two chapters. In story order: Childhood (1990, read
// third: a flashback), Arrival (Anna at the harbour, 10:00 to 12:00), Watch and Signal (both
// at 11:00; Signal puts Anna in the tower while she is at the harbour: a conflict), Letter;
// Unplanned has no story time. Opened in the program's windows.
struct TimelineFixture : test::ProgramFixture {
    explicit TimelineFixture(const std::function<void(const std::string& dataFolder)>& beforeOpening = {})
    {
        _engine work;
        work.NewWork();
        work.workName = "Harbour";
        work.dataFolder = "data_harbour";
        test::AddChapter(work, "Storm", 2);
        test::AddChapter(work, "Memory", 4);
        for (const char* name : {"Anna", "Boris", "Clara"}) test::AddCharacter(work, name);
        for (const char* name : {"Harbour", "Tower"}) test::AddLocation(work, name);
        const auto scene = [&](std::uint16_t chapter, std::uint16_t order, const char* name, std::uint16_t pov,
                               std::uint16_t location, std::uint16_t importance) {
            SceneRecord& added = test::AddScene(work, chapter, order, name);
            added.povCharacter = pov;
            added.location = location;
            added.importance = importance;
        };
        scene(1, 1, "Arrival", 1, 1, 0);
        scene(1, 2, "Watch", 2, 2, 1);
        scene(2, 1, "Childhood", 1, 2, 2);
        scene(2, 2, "Signal", 1, 2, 0);
        scene(2, 3, "Letter", 3, 1, 1);
        scene(2, 4, "Unplanned", 3, 0, 2);
        if (beforeOpening) beforeOpening(Works("data_harbour"));
        SaveAndOpen(work, "harbour.qnd");
        if (!app.session.storyTimesProblem().empty()) return;
        app.session.Edit([](_engine& open) {
            SetStoryTiming(open.storyTimes, 1, 1, "Arrival", At("2024-03-01T10:00", "2h"));
            SetStoryTiming(open.storyTimes, 1, 2, "Watch", At("2024-03-01T11:00", "1h"));
            SetStoryTiming(open.storyTimes, 2, 1, "Childhood", At("1990-05-01"));
            SetStoryTiming(open.storyTimes, 2, 2, "Signal", At("2024-03-01T11:00", "30m"));
            SetStoryTiming(open.storyTimes, 2, 3, "Letter", At("2024-03-02"));
        });
    }

    TimelineWindow& window() { return Find<TimelineWindow>(main, own::timeline::kWindow); }
    TimelineView& view() { return *window().view(); }
    QListWidget& notes() { return Find<QListWidget>(window(), own::timeline::kNotesList); }
    QListWidget& unscheduled() { return Find<QListWidget>(window(), own::timeline::kUnscheduledList); }
    QString Summary() { return Find<QLabel>(window(), own::timeline::kSummaryLabel).text(); }

    void Open()
    {
        Menu(own::main_window::kTimelineItem);
        if (!window().isVisible()) qFatal("the timeline did not open");
    }
    // The scheduled scene (its index in story order) labelled `label`.
    int Scene(const QString& label)
    {
        const int index = static_cast<int>(Labels().indexOf(label));
        if (index < 0) qFatal("no scene %s on the timeline", qPrintable(label));
        return index;
    }
    // The scheduled scenes' labels in story order, as the reading list numbers them.
    QStringList Labels()
    {
        QStringList labels;
        QTreeView& reading = Find<QTreeView>(window(), own::timeline::kReadingList);
        QMap<int, QString> byStory;
        for (int row = 0; row < reading.model()->rowCount(); ++row)
            byStory[reading.model()->index(row, 3).data().toString().section(' ', 0, 0).toInt() - 1] =
                reading.model()->index(row, 1).data().toString();
        for (auto it = byStory.cbegin(); it != byStory.cend(); ++it) labels.append(it.value());
        return labels;
    }
    QStringList Notes()
    {
        QStringList texts;
        for (int i = 0; i < notes().count(); ++i) texts.append(notes().item(i)->text());
        return texts;
    }
    // The name in the scene editor that `act` opens (which is then closed); empty when
    // none opens.
    QString EditedScene(const std::function<void()>& act)
    {
        QString name;
        const bool opened = test::OnModal(
            [&](QWidget& editor) {
                if (editor.objectName() == scene_editor::kWindow)
                    name = Find<QLineEdit>(editor, scene_editor::kNameEdit).text();
                QTest::keyClick(&editor, Qt::Key_Escape);
            },
            act);
        return opened ? name : QString();
    }
};

}  // namespace

class TimelineWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scenesAreDrawnInLanesWithConflictsAndFlashbacksMarked()
    {
        TimelineFixture f;
        // Ctrl+Shift+T in the main window opens it.
        QVERIFY(!f.main.findChild<TimelineWindow*>(own::timeline::kWindow)->isVisible());
        f.main.show();
        QApplication::setActiveWindow(&f.main);
        QTest::keyClick(&f.main, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.window().isVisible());
        QVERIFY2(test::ClashingMnemonics(f.window()).isEmpty(),
                 qPrintable(test::ClashingMnemonics(f.window()).join("; ")));
        QCOMPARE(f.Labels(), QStringList({"2.1 Childhood", "1.1 Arrival", "1.2 Watch", "2.2 Signal", "2.3 Letter"}));
        QCOMPARE(f.Summary(), QString("5 scenes on the timeline, 1 without a story time, 1 conflict, 1 flashback"));

        // One lane per point-of-view character, or per location.
        struct Case {
            int lanes;
            QStringList names;
            QList<int> laneOfScene;  // in story order
        } cases[] = {
            {0, {"Anna", "Boris", "Clara"}, {0, 0, 1, 0, 2}},
            {1, {"Harbour", "Tower"}, {1, 0, 1, 1, 0}},
        };
        for (const Case& c : cases) {
            Find<QComboBox>(f.window(), own::timeline::kLanesCombo).setCurrentIndex(c.lanes);
            QCOMPARE(f.view().LaneNames(), c.names);
            for (int scene = 0; scene < 5; ++scene) QCOMPARE(f.view().LaneOf(scene), c.laneOfScene[scene]);
        }
        Find<QComboBox>(f.window(), own::timeline::kLanesCombo).setCurrentIndex(0);
        // Arrival and Signal overlap in Anna's lane: side by side, not one over the other.
        QVERIFY(!f.view().BoxRect(f.Scene("1.1 Arrival")).intersects(f.view().BoxRect(f.Scene("2.2 Signal"))));

        QCOMPARE(f.Notes(), QStringList({
                                "Anna is in two places at once: 1.1 Arrival at Harbour and 2.2 Signal at Tower",
                                "Flashback: 2.1 Childhood is read after 1.2 Watch but happens before it",
                            }));
        // Reading order beside story order: Childhood is read third and happens first.
        QTreeView& reading = Find<QTreeView>(f.window(), own::timeline::kReadingList);
        QCOMPARE(reading.model()->index(2, 1).data().toString(), QString("2.1 Childhood"));
        QCOMPARE(reading.model()->index(2, 3).data().toString(), QString("1 \u2190 flashback"));
        QCOMPARE(reading.model()->index(3, 3).data().toString(), QString("4"));

        // Every box is painted; the conflicting ones in red, the others not.
        const QImage image = f.view().viewport()->grab().toImage();
        QCOMPARE(f.view().paintedBoxes(), 5);
        const QColor red(0xd4, 0x00, 0x00);
        for (const QString& label : f.Labels()) {
            const QRect box = f.view().BoxRect(f.Scene(label));
            QVERIFY2(f.view().viewport()->rect().contains(box), qPrintable(label));
            const bool inConflict = label == "1.1 Arrival" || label == "2.2 Signal";
            QCOMPARE(image.pixelColor(box.topLeft() + QPoint(1, 1)) == red, inConflict);
        }

        // A box's tooltip tells its times, and the point-of-view character's age then.
        f.app.session.Edit([](_engine& work) { SetBirth(work.storyTimes, 1, "Anna", DaysOfDate(1990, 2, 28)); });
        const QPoint arrival = f.view().BoxRect(f.Scene("1.1 Arrival")).center();
        QHelpEvent help(QEvent::ToolTip, arrival, f.view().viewport()->mapToGlobal(arrival));
        QApplication::sendEvent(f.view().viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("Chapter 1: Storm\nScene 1: Arrival\nStarts: 2024-03-01 10:00\nLasts: 2h\n"
                                           "Point of view: Anna, 34 years old\nLocation: Harbour\n"
                                           "In two places at once: see the conflicts below"));

        // With a day number read between them, Childhood still goes back from Arrival.
        f.app.session.Edit([](_engine& work) { SetStoryTiming(work.storyTimes, 1, 2, "Watch", At("day 3")); });
        QCOMPARE(f.Summary(), QString("5 scenes on the timeline, 1 without a story time, 1 conflict, 1 flashback"));
        QCOMPARE(f.Notes().last(), QString("Flashback: 2.1 Childhood is read after 1.1 Arrival but happens before it"));
        QVERIFY(f.app.dialogs.Errors().empty());
    }

    void aSceneIsChosenByClickOrKeyboardAndOpensInTheSceneEditor()
    {
        TimelineFixture f;
        f.Open();
        // Zoomed in so far that Signal and Arrival lie apart from the others.
        for (int i = 0; i < 40; ++i) f.view().ZoomIn();
        const int signal = f.Scene("2.2 Signal");
        f.view().Select(signal);
        const QRect box = f.view().BoxRect(signal);
        QVERIFY(f.view().viewport()->rect().contains(box.center()));
        QCOMPARE(f.EditedScene([&] { QTest::mouseClick(f.view().viewport(), Qt::LeftButton, {}, box.center()); }),
                 QString("Signal"));
        // Nothing but a box opens anything.
        QCOMPARE(f.EditedScene([&] { QTest::mouseClick(f.view().viewport(), Qt::LeftButton, {}, QPoint(2, 2)); }),
                 QString());

        // Left and Right go through the scenes in story order; Enter opens the chosen one.
        f.view().Fit();
        f.view().setFocus();
        QTest::keyClick(&f.view(), Qt::Key_Home);
        QTest::keyClick(&f.view(), Qt::Key_Right);
        QTest::keyClick(&f.view(), Qt::Key_Right);
        QTest::keyClick(&f.view(), Qt::Key_Left);
        QCOMPARE(f.view().selected(), f.Scene("1.1 Arrival"));
        QCOMPARE(f.EditedScene([&] { QTest::keyClick(&f.view(), Qt::Key_Return); }), QString("Arrival"));
        // The reading list shows the same scene chosen.
        QCOMPARE(Find<QTreeView>(f.window(), own::timeline::kReadingList).currentIndex().row(), 0);

        // The scenes without a story time, listed apart, open too.
        QCOMPARE(f.unscheduled().count(), 1);
        QCOMPARE(f.unscheduled().item(0)->text(), QString("2.4 Unplanned"));
        QCOMPARE(f.EditedScene([&] {
                     f.unscheduled().setCurrentRow(0);
                     QTest::keyClick(&f.unscheduled(), Qt::Key_Return);
                 }),
                 QString("Unplanned"));
        QVERIFY(f.app.dialogs.Errors().empty());
    }

    void theDayFormIsShownAndTypedInTheProgramsLanguage()
    {
        // German as far as the day form goes: the word the core's texts give for it.
        struct German {
            German()
            {
                SetTextTranslator([](const char* context, const char* source) {
                    const bool day = std::string(context) == "qn::StoryTime" && std::string(source) == "day";
                    return day ? std::string("Tag") : std::string(source);
                });
            }
            ~German() { SetTextTranslator(nullptr); }
        } german;
        TimelineFixture f;
        f.app.session.Edit([](_engine& work) { SetStoryTiming(work.storyTimes, 1, 2, "Watch", At("day 3 14:00")); });
        f.Open();
        QTreeView& reading = Find<QTreeView>(f.window(), own::timeline::kReadingList);
        QCOMPARE(reading.model()->index(1, 1).data().toString(), QString("1.2 Watch"));
        QCOMPARE(reading.model()->index(1, 2).data().toString(), QString("Tag 3 14:00"));

        // The Scene editor shows it so and takes it so; the work keeps the English form.
        f.view().Select(f.Scene("1.2 Watch"));
        QString shown;
        QVERIFY(test::OnModal(
            [&](QWidget& editor) {
                shown = Find<QLineEdit>(editor, scene_editor::kStoryStartEdit).text();
                test::SetText(editor, scene_editor::kStoryStartEdit, "tag 4, 09:00");
                test::Click(editor, scene_editor::kSaveButton);
            },
            [&] { QTest::keyClick(&f.view(), Qt::Key_Return); }));
        QCOMPARE(shown, QString("Tag 3 14:00"));
        QVERIFY(f.app.dialogs.Messages().empty());
        const std::optional<StoryTiming> watch = StoryTimingOf(f.app.work().storyTimes, f.app.work(), 1, 2);
        QVERIFY(watch.has_value());
        QCOMPARE(StoryMomentText(watch->start), std::string("day 4 09:00"));
    }

    void theWindowFollowsTheSessionAndClearsOnAnotherWork()
    {
        TimelineFixture f;
        f.Open();
        ChangeScene(f.app.session, f.app.work().scenes.PositionOf(2, 4), SceneFields(*f.app.work().scenes.Item(
                                                                             f.app.work().scenes.PositionOf(2, 4))),
                    At("day 3"));
        // A day number shares no axis with the dates: it follows them.
        QCOMPARE(f.Labels().last(), QString("2.4 Unplanned"));
        QCOMPARE(f.unscheduled().count(), 0);
        QVERIFY(f.view().BoxRect(f.Scene("2.4 Unplanned")).left() > f.view().BoxRect(f.Scene("2.3 Letter")).right());

        // Hidden, it waits to be shown again; the chosen scene stays chosen where it goes.
        f.view().Select(f.Scene("1.2 Watch"));
        f.window().hide();
        f.app.session.Edit([](_engine& work) { SetStoryTiming(work.storyTimes, 2, 1, "Childhood", std::nullopt); });
        QVERIFY(f.Summary().startsWith("6 scenes"));
        f.Open();
        QCOMPARE(f.Summary(), QString("5 scenes on the timeline, 1 without a story time, 1 conflict, 0 flashbacks"));
        QCOMPARE(f.view().selected(), f.Scene("1.2 Watch"));
        QCOMPARE(Find<QTreeView>(f.window(), own::timeline::kReadingList).currentIndex().data().toInt(), 2);

        // Another work clears it; the window stays a view and saved nothing.
        QVERIFY(f.app.session.IsModified());
        f.app.session.CloseWork();
        QCOMPARE(f.view().LaneNames(), QStringList());
        QCOMPARE(f.notes().count(), 0);
        QCOMPARE(f.unscheduled().count(), 0);
        QVERIFY(!Find<QAction>(f.main, own::main_window::kTimelineItem).isEnabled());
        QVERIFY(!std::filesystem::exists(f.Works("data_harbour/storytime.txt")));
    }

    void theWidestStoryStaysDrawableAtEveryZoom()
    {
        TimelineFixture f;
        f.app.session.Edit([](_engine& work) {
            SetStoryTiming(work.storyTimes, 1, 1, "Arrival", At("0001-01-01T00:00", "1m"));
            SetStoryTiming(work.storyTimes, 2, 3, "Letter", At("9999-12-31T23:59"));
            SetStoryTiming(work.storyTimes, 2, 4, "Unplanned", At("day -999999"));
            SetStoryTiming(work.storyTimes, 1, 2, "Watch", At("day 999999 23:00", "P36500D"));
        });
        f.Open();
        TimelineView& view = f.view();
        const auto drawn = [&] {
            const QImage image = view.viewport()->grab().toImage();
            return !image.isNull() && view.paintedBoxes() > 0;
        };
        QVERIFY(drawn());
        // Fitted, every box lies inside the view, in story order from left to right.
        int right = 0;
        for (const QString& label : f.Labels()) {
            const QRect box = view.BoxRect(f.Scene(label));
            QVERIFY2(view.viewport()->rect().contains(box.topLeft()), qPrintable(label));
            QVERIFY2(box.left() >= right - 6, qPrintable(label));
            right = box.left();
        }
        // Zoomed in as far as it goes on the chosen scene, then scrolled to the end: the
        // scroll range holds it all.
        view.Select(f.Scene("2.3 Letter"));
        for (int i = 0; i < 80; ++i) view.ZoomIn();
        QVERIFY(view.viewport()->rect().contains(view.BoxRect(f.Scene("2.3 Letter")).topLeft()));
        QVERIFY(drawn());
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        // The last scene, a hundred years long, reaches to the end.
        QVERIFY(view.viewport()->rect().intersects(view.BoxRect(f.Scene("1.2 Watch"))));
        QVERIFY(drawn());
        view.Fit();
        QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    }

    void oneSceneDecadesAwayLeavesTheOthersReadable()
    {
        // A whole day each on five days running, and one decades before: as dates, and as
        // day numbers.
        struct Case {
            const char* name;
            const char* away;
            const char* days[5];
        } cases[] = {
            {"dates", "1991-10-31", {"2024-03-01", "2024-03-02", "2024-03-03", "2024-03-04", "2024-03-05"}},
            {"day numbers", "day -11800", {"day 1", "day 2", "day 3", "day 4", "day 5"}},
        };
        const QString dinner = "1.1 Dinner with the harbour master";
        for (const Case& c : cases) {
            TimelineFixture f;
            f.app.session.Edit([&](_engine& work) {
                work.scenes.Item(work.scenes.PositionOf(1, 1))->name = "Dinner with the harbour master";
                const std::pair<int, int> places[] = {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {2, 4}};
                for (int i = 0; i < 5; ++i) {
                    const auto [chapter, order] = places[i];
                    const SceneRecord& scene = *work.scenes.Item(work.scenes.PositionOf(chapter, order));
                    SetStoryTiming(work.storyTimes, chapter, order, scene.name.str(), At(c.days[i]));
                }
                SetStoryTiming(work.storyTimes, 2, 1, "Childhood", At(c.away));
            });
            f.Open();
            TimelineView& view = f.view();
            QCOMPARE(f.Labels().first(), QString("2.1 Childhood"));
            const auto readable = [&](const char* size) {
                // Every box in view across (the lanes scroll down in a small window); the
                // five days each wide enough to read, the one long before them still drawn,
                // left of them.
                const QRect away = view.BoxRect(f.Scene("2.1 Childhood"));
                for (const QString& label : f.Labels()) {
                    const QRect box = view.BoxRect(f.Scene(label));
                    const QString where = QString("%1, %2, %3: %4 px wide at %5")
                                              .arg(c.name, size, label).arg(box.width()).arg(box.left());
                    QVERIFY2(box.left() >= 0 && box.right() < view.viewport()->width(), qPrintable(where));
                    if (label != "2.1 Childhood") QVERIFY2(box.width() >= 20 && box.left() > away.right(), qPrintable(where));
                }
                QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
            };
            readable("default size");
            QVERIFY(!QTest::currentTestFailed());
            // The axis is broken between them, with a mark that tells the time left out.
            const QList<QRect> breaks = view.BreakRects();
            QCOMPARE(breaks.size(), 1);
            QVERIFY(breaks[0].left() > view.BoxRect(f.Scene("2.1 Childhood")).right() &&
                    breaks[0].right() < view.BoxRect(f.Scene(dinner)).left());
            const QPoint mark(breaks[0].center().x(), breaks[0].top() + 20);
            QHelpEvent help(QEvent::ToolTip, mark, view.viewport()->mapToGlobal(mark));
            QApplication::sendEvent(view.viewport(), &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(),
                     QString("The axis leaves out the time from %1 to %2").arg(c.away, c.days[0]));
            // The reading order names its scenes whole; a name too long for the column is
            // read in its tooltip.
            QTreeView& reading = Find<QTreeView>(f.window(), own::timeline::kReadingList);
            QCOMPARE(reading.model()->index(0, 1).data().toString(), dinner);
            QVERIFY2(reading.columnWidth(1) >= reading.fontMetrics().horizontalAdvance(dinner) + 8,
                     qPrintable(QString("%1 px for %2 px").arg(reading.columnWidth(1))
                                    .arg(reading.fontMetrics().horizontalAdvance(dinner))));
            QCOMPARE(reading.model()->index(0, 1).data(Qt::ToolTipRole).toString(), dinner);

            f.window().resize(f.window().minimumSize());
            QTRY_COMPARE(f.window().size(), QSize(560, 380));
            readable("smallest size");
            QVERIFY(!QTest::currentTestFailed());
            // The keyboard goes from the scene long before to the others; zoomed in, the
            // chosen scene stays in view, and Fit brings the opening view back.
            view.setFocus();
            QTest::keyClick(&view, Qt::Key_Home);
            QTest::keyClick(&view, Qt::Key_Right);
            QCOMPARE(view.selected(), f.Scene(dinner));
            for (int i = 0; i < 6; ++i) view.ZoomIn();
            QVERIFY(view.horizontalScrollBar()->maximum() > 0);
            QVERIFY(view.viewport()->rect().contains(view.BoxRect(f.Scene(dinner)).center()));
            QTest::keyClick(&view, Qt::Key_Home);
            QVERIFY(view.viewport()->rect().contains(view.BoxRect(f.Scene("2.1 Childhood")).center()));
            view.Fit();
            readable("fitted again");
            QVERIFY(!QTest::currentTestFailed());
            QVERIFY(f.app.dialogs.Errors().empty());
        }
    }

    void theSceneEditorGivesBackTheFocusAndTheSmallestWindowShowsItAll()
    {
        TimelineFixture f;
        f.main.show();
        f.Open();
        QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        f.view().Select(f.Scene("1.1 Arrival"));
        f.view().setFocus();
        QCOMPARE(f.EditedScene([&] { QTest::keyClick(&f.view(), Qt::Key_Return); }), QString("Arrival"));
        // Back in the timeline, where the next Enter opens the same scene again.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f.window()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&f.view()));

        f.window().resize(f.window().minimumSize());
        QTRY_COMPARE(f.window().size(), QSize(560, 380));
        const QLabel& summary = Find<QLabel>(f.window(), own::timeline::kSummaryLabel);
        // The summary is read whole: its lines fit in its label.
        QVERIFY2(summary.height() >= summary.heightForWidth(summary.width()) &&
                     (summary.wordWrap() || summary.width() >= summary.sizeHint().width()),
                 qPrintable(QString("%1x%2").arg(summary.width()).arg(summary.height())));
        QVERIFY(f.window().rect().contains(summary.geometry()));
        // The drawing keeps room for its axis and a lane.
        const QSize drawing = f.view().viewport()->size();
        QVERIFY2(drawing.height() >= 120 && drawing.width() >= 240,
                 qPrintable(QString("%1x%2").arg(drawing.width()).arg(drawing.height())));
    }

    void aDamagedStoryTimeFileIsShownAsAProblem()
    {
        TimelineFixture f([](const std::string& data) {
            std::filesystem::create_directories(data + "/graph");
            test::WriteFile(data + "/storytime.txt", "quillnest-story-time=1\nscene.1.1=2024-02-30\t-\tArrival\n");
        });
        f.Open();
        const QLabel& problem = Find<QLabel>(f.window(), own::timeline::kProblemLabel);
        QVERIFY(problem.isVisible());
        QVERIFY2(problem.text().contains("storytime.txt") && problem.text().contains("damaged"),
                 qPrintable(problem.text()));
        // Sentences, each with its full stop.
        QVERIFY2(problem.text().contains(". The story times") && problem.text().endsWith('.'), qPrintable(problem.text()));
        // The centre does not say there are no story times: they could not be read.
        QVERIFY2(!f.view().EmptyText().contains("No scene has a story time yet") &&
                     f.view().EmptyText().contains("story time file"),
                 qPrintable(f.view().EmptyText()));
        QCOMPARE(f.view().LaneNames(), QStringList());
        QCOMPARE(f.unscheduled().count(), 6);
        QVERIFY(!f.view().viewport()->grab().isNull());
    }
};

}  // namespace qn

QTEST_MAIN(qn::TimelineWindowTest)
#include "timeline_window_test.moc"
