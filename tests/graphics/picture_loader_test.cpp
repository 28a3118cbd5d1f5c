/*
 * Qt test of LoadPicture, which looks up a picture by name in the shared faces folder or the
 * work's graph folder and draws it fitted and centred on a white QLabel pixmap. Failures are
 * reported through the dialogs. Each slot builds a fresh Setup: a temporary tree holding
 * data/faces and works/d/graph, settings pointing into it, an engine whose data folder is "d", and
 * a 100 by 100 label. Tests read pixel colours at the edges of the expected rectangle. They also
 * check whether a failure keeps the previous picture or leaves the surface white.
 */
#include "ui/graphics/picture_loader.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "platform/files.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <QImage>
#include <QLabel>
#include <QtTest>

#include <filesystem>
#include <sys/stat.h>

namespace qn {

using test::ScriptedUserDialogs;
using test::TempFolder;

class PictureLoaderTest : public QObject {
    Q_OBJECT

private:
    // A shared faces folder and a work data folder "d" with its "graph" folder.
    struct Setup {
        TempFolder temp;
        _qnSettings settings;
        _engine engine;
        ScriptedUserDialogs dialogs;
        QLabel surface;

        Setup()
        {
            // Graph and Face rebuild from these settings the same paths the loader is expected to
            // search.
            settings.dataPath = temp / "data";
            settings.worksPath = temp / "works";
            for (const char* folder : {"data", "data/faces", "works", "works/d", "works/d/graph"})
                CreateFolder(temp / folder);
            engine.dataFolder = "d";
            // The expected pixel coordinates assume this 100 by 100 size.
            surface.resize(100, 100);
        }
        std::string Graph(const std::string& name) const { return settings.worksPath + "/d/graph/" + name; }
        std::string Face(const std::string& name) const { return settings.dataPath + "/faces/" + name; }
        // Reads whatever pixmap the label holds now, so results before and after a call can be
        // compared.
        QImage Shown() const { return surface.pixmap().toImage(); }
    };

    static void WritePicture(const std::string& path, int width, int height, Qt::GlobalColor color)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        // On failure QVERIFY returns only from this helper, and the calling slot continues.
        QVERIFY(image.save(QString::fromStdString(path), "PNG"));
    }

    static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

private Q_SLOTS:
    void drawsALandscapePictureAcrossTheWidth()
    {
        Setup s;
        WritePicture(s.Graph("wide.png"), 400, 200, Qt::red);
        QVERIFY(LoadPicture(s.engine, s.settings, s.dialogs, "wide.png", s.surface));
        const QImage shown = s.Shown();
        QCOMPARE(shown.size(), QSize(100, 100));
        // Target rectangle left 0, top 25, right 99, bottom 74; white around it.
        QCOMPARE(At(shown, 0, 25), QColor(Qt::red));
        QCOMPARE(At(shown, 99, 74), QColor(Qt::red));
        QCOMPARE(At(shown, 50, 24), QColor(Qt::white));
        QCOMPARE(At(shown, 50, 75), QColor(Qt::white));
        QVERIFY(s.dialogs.log().empty());
    }

    void drawsAPortraitPictureDownTheHeight()
    {
        Setup s;
        WritePicture(s.Graph("tall.png"), 200, 400, Qt::blue);
        QVERIFY(LoadPicture(s.engine, s.settings, s.dialogs, "tall.png", s.surface));
        const QImage shown = s.Shown();
        // The portrait mirrors the landscape case: columns 25 to 74 are blue.
        QCOMPARE(At(shown, 25, 0), QColor(Qt::blue));
        QCOMPARE(At(shown, 74, 99), QColor(Qt::blue));
        QCOMPARE(At(shown, 24, 50), QColor(Qt::white));
        QCOMPARE(At(shown, 75, 50), QColor(Qt::white));
    }

    void prefersTheSharedFaceOfTheSameName()
    {
        Setup s;
        // The same name exists in both folders; green shows that the faces folder wins.
        WritePicture(s.Face("default3.bmp"), 10, 10, Qt::green);
        WritePicture(s.Graph("default3.bmp"), 10, 10, Qt::red);
        QVERIFY(LoadPicture(s.engine, s.settings, s.dialogs, "default3.bmp", s.surface));
        QCOMPARE(At(s.Shown(), 50, 50), QColor(Qt::green));
    }

    void missingPictureLeavesTheSurfaceAsItWas()
    {
        Setup s;
        WritePicture(s.Graph("wide.png"), 400, 200, Qt::red);
        QVERIFY(LoadPicture(s.engine, s.settings, s.dialogs, "wide.png", s.surface));
        const QImage before = s.Shown();

        // Even while wide.png exists, a name with parent steps and an empty name must fail exactly
        // like a missing file.
        for (const char* name : {"missing.png", "../d/graph/wide.png", ""}) {
            s.dialogs.Clear();
            QVERIFY(!LoadPicture(s.engine, s.settings, s.dialogs, name, s.surface));
            QCOMPARE(s.dialogs.Errors(), std::vector<std::string> {"Error opening picture!"});
            // A name that cannot be opened keeps the previous picture on the surface.
            QCOMPARE(s.Shown(), before);
        }
    }

    void undecodablePictureLeavesAWhiteSurfaceAndSaysWhy()
    {
        Setup s;
        WritePicture(s.Graph("wide.png"), 400, 200, Qt::red);
        QVERIFY(LoadPicture(s.engine, s.settings, s.dialogs, "wide.png", s.surface));
        test::WriteFile(s.Graph("broken.png"), "this is not a picture");

        QVERIFY(!LoadPicture(s.engine, s.settings, s.dialogs, "broken.png", s.surface));
        const QImage shown = s.Shown();
        // Unlike a missing file, one that opens but does not decode leaves the surface white, and
        // its message names the full path.
        QCOMPARE(At(shown, 0, 50), QColor(Qt::white));
        QCOMPARE(At(shown, 50, 50), QColor(Qt::white));
        const auto errors = s.dialogs.Errors();
        QCOMPARE(errors.size(), std::size_t(1));
        QVERIFY2(errors[0].find(s.Graph("broken.png")) != std::string::npos, errors[0].c_str());
    }

    // A pipe or a device under a picture's name is no picture file, never waited on or
    // read; a file larger than any picture is refused before it is read, as a damaged one.
    void pictureThatIsAPipeADeviceOrTooLargeIsRefusedAtOnce()
    {
        Setup s;
        // mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(s.Graph("pipe.png").c_str(), 0600), 0);
        // A link to a device that never ends; the loader must refuse it without reading.
        std::filesystem::create_symlink("/dev/zero", s.Graph("zero.png"));
        for (const char* name : {"pipe.png", "zero.png"}) {
            s.dialogs.Clear();
            QVERIFY(!LoadPicture(s.engine, s.settings, s.dialogs, name, s.surface));
            QCOMPARE(s.dialogs.Errors(), std::vector<std::string> {"Error opening picture!"});
        }

        WritePicture(s.Graph("huge.png"), 40, 20, Qt::red);
        // A valid PNG grown one byte past read_limits::kPicture, so the size check alone refuses
        // it.
        std::filesystem::resize_file(s.Graph("huge.png"), read_limits::kPicture + 1);
        s.dialogs.Clear();
        QVERIFY(!LoadPicture(s.engine, s.settings, s.dialogs, "huge.png", s.surface));
        // Nothing was loaded earlier in this slot, so the white pixel shows that the refusal
        // itself paints the surface.
        QCOMPARE(At(s.Shown(), 50, 50), QColor(Qt::white));
        QCOMPARE(s.dialogs.Errors(),
                 std::vector<std::string> {"Cannot read \"" + s.Graph("huge.png") + "\": it is larger than 256 MB"});
    }
};

}  // namespace qn

// QTEST_MAIN supplies main and runs each private slot; the .moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(qn::PictureLoaderTest)
#include "picture_loader_test.moc"
