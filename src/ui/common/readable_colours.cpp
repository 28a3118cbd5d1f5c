#include "ui/common/readable_colours.h"

#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace qn {

namespace {

double Luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Keeps a widget's text colour readable when the palette under it changes: each time the
// widget's palette changes, the wanted colour is made readable on its window colour again.
class ReadableTextColour final : public QObject {
public:
    ReadableTextColour(QWidget& widget, const QColor& wanted) : QObject(&widget), widget_(widget), wanted_(wanted)
    {
        widget.installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget has taken on a new palette (the desktop's theme changed): its window
        // colour is the new one now.
        if (watched == &widget_ && event->type() == QEvent::PaletteChange) Apply();
        return false;
    }

private:
    void Apply()
    {
        const QPalette current = widget_.palette();
        // Only the text colour is the widget's own; every other colour goes on following
        // the desktop's.
        QPalette own;
        bool changed = false;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor shown = ReadableOn(wanted_, current.color(group, QPalette::Window));
            changed = changed || current.color(group, QPalette::WindowText) != shown;
            own.setColor(group, QPalette::WindowText, shown);
        }
        // Setting the palette changes it once more; that second change finds it right.
        if (changed) widget_.setPalette(own);
    }

    QWidget& widget_;
    QColor wanted_;
};

}  // namespace

double ContrastRatio(const QColor& one, const QColor& other)
{
    const double a = Luminance(one) + 0.05;
    const double b = Luminance(other) + 0.05;
    return a > b ? a / b : b / a;
}

QColor ReadableOn(const QColor& wanted, const QColor& background)
{
    if (ContrastRatio(wanted, background) >= kReadableContrast) return wanted;
    const bool darkBackground = Luminance(background) < 0.18;
    const QColor toward = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
    // Mixed toward white or black in small steps; the first mix that reads well keeps the
    // most of the wanted colour. White or black itself always reads well enough on the
    // side of middle grey it is chosen for.
    for (int step = 1; step <= 20; ++step) {
        const double share = step / 20.0;
        const QColor mixed = QColor::fromRgbF(
            static_cast<float>(wanted.redF() + (toward.redF() - wanted.redF()) * share),
            static_cast<float>(wanted.greenF() + (toward.greenF() - wanted.greenF()) * share),
            static_cast<float>(wanted.blueF() + (toward.blueF() - wanted.blueF()) * share));
        if (ContrastRatio(mixed, background) >= kReadableContrast) return mixed;
    }
    return toward;
}

QColor TextColourOn(const QColor& background)
{
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                         : QColor(Qt::white);
}

void SetReadableTextColour(QWidget& widget, const QColor& wanted)
{
    new ReadableTextColour(widget, wanted);
}

QPalette DarkPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor dimmed(0x90, 0x90, 0x90);
    QPalette palette(text, window, QColor(0x6a, 0x6a, 0x6a), QColor(0x1e, 0x1e, 0x1e), QColor(0x5a, 0x5a, 0x5a), text,
                     QColor(Qt::white), base, window);
    palette.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    palette.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    palette.setColor(QPalette::AlternateBase, QColor(0x32, 0x32, 0x32));
    palette.setColor(QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, dimmed);
    palette.setColor(QPalette::Highlight, QColor(0x1d, 0x5f, 0xa0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xf0));
    palette.setColor(QPalette::LinkVisited, QColor(0xc0, 0x9c, 0xf0));
    palette.setColor(QPalette::BrightText, QColor(0xff, 0x70, 0x70));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    return palette;
}

void SetFieldColour(QWidget& widget, const QColor& background)
{
    // Only these colours are the widget's own; the others follow the desktop's.
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, TextColourOn(background));
    }
    widget.setPalette(palette);
}

}  // namespace qn
