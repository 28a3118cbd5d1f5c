#include "ui/readable_colours.h"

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

// Keeps a widget's text colour readable when the palette under it changes: the widget's
// own palette is set from the application's again, with the wanted colour made readable
// on the new window colour.
class ReadableTextColour final : public QObject {
public:
    ReadableTextColour(QWidget& widget, const QColor& wanted) : QObject(&widget), widget_(widget), wanted_(wanted)
    {
        widget.installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The application's palette changed (a new desktop theme); the widget's own
        // palette change is the one Apply made.
        if (watched == &widget_ && event->type() == QEvent::ApplicationPaletteChange) Apply();
        return false;
    }

private:
    void Apply()
    {
        QPalette palette = widget_.palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor background = palette.color(group, QPalette::Window);
            palette.setColor(group, QPalette::WindowText, ReadableOn(wanted_, background));
        }
        widget_.setPalette(palette);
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

void SetFieldColour(QWidget& widget, const QColor& background)
{
    QPalette palette = widget.palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, TextColourOn(background));
    }
    widget.setPalette(palette);
}

}  // namespace qn
