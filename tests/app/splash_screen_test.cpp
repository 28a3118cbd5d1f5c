#include "ui/splash_screen.h"

#include <QTest>

namespace qn {

class SplashScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheShippedPicture()
    {
        SplashScreen splash(QN_SOURCE_SHARE "/data/splash.bmp");
        QVERIFY(splash.HasPicture());
        QCOMPARE(splash.size(), QSize(504, 376));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    }

    void aMissingOrUnreadablePictureLeavesItEmptyAndStartUpGoesOn()
    {
        for (const char* path : {"/nonexistent/splash.bmp", QN_SOURCE_SHARE "/qnest.cfg"}) {
            SplashScreen splash(path);
            QVERIFY(!splash.HasPicture());
            splash.ShowNow();
            QVERIFY(splash.isVisible());
            QCOMPARE(splash.size(), QSize(504, 376));
        }
    }
};

}  // namespace qn

QTEST_MAIN(qn::SplashScreenTest)
#include "splash_screen_test.moc"
