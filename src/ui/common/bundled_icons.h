#pragma once

#include <QIcon>
#include <QStyle>

namespace qn {

// The program's own icons, for desktops whose icon theme lacks one. Names are the files'
// stems in the icon resource: "write-chapter", "tree-work", ...
enum class IconSize { Big = 48, Small = 24, Tree = 20, AppIcon = 64 };

// The theme's icon `themeName` when the desktop has it, else the bundled `bundledName`.
QIcon ThemedIcon(const QString& themeName, const QString& bundledName, IconSize size);
QIcon BundledIcon(const QString& bundledName, IconSize size);
// The theme's icon `themeName` when the desktop has it, else the style's own.
QIcon ThemedStyleIcon(const QString& themeName, QStyle::StandardPixmap fallback);

// All three read their files only when the icon is first painted.

}  // namespace qn
