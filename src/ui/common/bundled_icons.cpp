#include "ui/common/bundled_icons.h"

#include "platform/qt_plain_png.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include <functional>

// The resource lives in a static library, whose initialiser the linker would drop unless
// something refers to it; this does, once, before the first icon is made.
static void InitialiseIconResource()
{
    static const bool initialised = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)initialised;
}

namespace qn {

namespace {

// The bundled drawings are PNG files of the plain kind, inflated directly; should one
// not be, Qt's own PNG reader reads it. Left to find the reader itself, Qt asks every
// installed image plugin whether it reads PNG, which loads them all (and their
// libraries) at the first paint.
QPixmap ReadBundledDrawing(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (auto plain = DecodePlainPng({bytes.constData(), static_cast<std::size_t>(bytes.size())}))
            return QPixmap::fromImage(*std::move(plain));
    }
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// A bundled icon drawn at two sizes, read from the resource only when it is first painted:
// a plain QIcon decodes every file as soon as it is added, which at start-up costs more
// than all the windows together.
class BundledIconEngine final : public QIconEngine {
public:
    BundledIconEngine(QString name, int pixels) : name_(std::move(name)), pixels_(pixels) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The larger drawing serves anything above the base size.
        const int file = size.width() > pixels_ || size.height() > pixels_ ? pixels_ * 2 : pixels_;
        const QString key = QString("qn-icon:%1-%2-%3-%4x%5").arg(name_).arg(file).arg(int(mode)).arg(size.width()).arg(size.height());
        QPixmap cached;
        if (QPixmapCache::find(key, &cached)) return cached;

        QPixmap drawing = ReadBundledDrawing(QString(":/icons/%1-%2.png").arg(name_).arg(file));
        if (drawing.size() != size && !drawing.isNull())
            drawing = drawing.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && !drawing.isNull()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            drawing = QApplication::style()->generatedIconPixmap(mode, drawing, &option);
        }
        QPixmapCache::insert(key, drawing);
        return drawing;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap drawing = pixmap(rect.size() * ratio, mode, state);
        drawing.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawing);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return QSize(pixels_, pixels_).scaled(size, Qt::KeepAspectRatio).boundedTo(size);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(pixels_, pixels_), QSize(pixels_ * 2, pixels_ * 2)};
    }

    QIconEngine* clone() const override { return new BundledIconEngine(name_, pixels_); }
    QString key() const override { return QStringLiteral("qn-bundled"); }

private:
    QString name_;
    int pixels_;
};

// An icon whose source is looked up only when it is first needed: asking the icon theme
// or the style for an icon reads and decodes its files at once.
class LaterIconEngine final : public QIconEngine {
public:
    explicit LaterIconEngine(std::function<QIcon()> resolve) : resolve_(std::move(resolve)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LaterIconEngine(*this); }
    QString key() const override { return QStringLiteral("qn-later"); }

private:
    const QIcon& Icon()
    {
        if (resolve_) {
            icon_ = resolve_();
            resolve_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> resolve_;
    QIcon icon_;
};

}  // namespace

QIcon BundledIcon(const QString& bundledName, IconSize size)
{
    InitialiseIconResource();
    return QIcon(new BundledIconEngine(bundledName, static_cast<int>(size)));
}

QIcon ThemedIcon(const QString& themeName, const QString& bundledName, IconSize size)
{
    return QIcon(new LaterIconEngine([=] {
        return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName) : BundledIcon(bundledName, size);
    }));
}

QIcon ThemedStyleIcon(const QString& themeName, QStyle::StandardPixmap fallback)
{
    return QIcon(new LaterIconEngine([=] {
        return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName)
                                              : QApplication::style()->standardIcon(fallback);
    }));
}

}  // namespace qn
