/*
 * Turns a picture name into an icon decoded from a pixel table compiled into the program, found by
 * a linear search of kPictures. A name's icon is decoded on its first request and kept in a
 * function-local hash, so later requests return the stored icon. A name with no entry returns an
 * empty icon and is not stored, so it is searched for again each time.
 */
#include "Icons.h"

#include <QHash>
#include <QPixmap>

#include "align_center.xpm"
#include "align_left.xpm"
#include "align_right.xpm"
#include "app.xpm"
#include "bold.xpm"
#include "copy.xpm"
#include "cut.xpm"
#include "form.xpm"
#include "italic.xpm"
#include "new.xpm"
#include "open.xpm"
#include "paste.xpm"
#include "print.xpm"
#include "save.xpm"
#include "underline.xpm"

namespace qv {

namespace {

struct Picture {
    const char *name;
    const char *const *pixels;
};

constexpr Picture kPictures[] = {
    {"new", new_icon_xpm},           {"open", open_icon_xpm},
    {"save", save_icon_xpm},         {"print", print_icon_xpm},
    {"cut", cut_icon_xpm},           {"copy", copy_icon_xpm},
    {"paste", paste_icon_xpm},       {"bold", bold_icon_xpm},
    {"italic", italic_icon_xpm},     {"underline", underline_icon_xpm},
    {"align_left", align_left_icon_xpm}, {"align_center", align_center_icon_xpm},
    {"align_right", align_right_icon_xpm}, {"app", app_icon_xpm},
    {"form", form_icon_xpm},
};

} // namespace

QIcon programIcon(const QString &name)
{
    // Decoded once each; an icon shares its pixmap with every copy.
    static QHash<QString, QIcon> decoded;
    if (const auto it = decoded.constFind(name); it != decoded.constEnd())
        return *it;
    for (const Picture &picture : kPictures) {
        // Names compare exactly, case included, so "New" finds nothing.
        if (name == QLatin1String(picture.name))
            return *decoded.insert(name, QIcon(QPixmap(picture.pixels)));
    }
    return {};
}

} // namespace qv
