#include "ui/bundled_icons.h"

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

QIcon BundledIcon(const QString& bundledName, IconSize size)
{
    InitialiseIconResource();
    const int pixels = static_cast<int>(size);
    QIcon icon;
    icon.addFile(QString(":/icons/%1-%2.png").arg(bundledName).arg(pixels), QSize(pixels, pixels));
    icon.addFile(QString(":/icons/%1-%2.png").arg(bundledName).arg(pixels * 2), QSize(pixels * 2, pixels * 2));
    return icon;
}

QIcon ThemedIcon(const QString& themeName, const QString& bundledName, IconSize size)
{
    if (QIcon::hasThemeIcon(themeName)) return QIcon::fromTheme(themeName);
    return BundledIcon(bundledName, size);
}

}  // namespace qn
