#pragma once
// The text layer of the PDF files Qt writes.

#include <QByteArray>
#include <QStringList>

namespace qv {

// What the renaming did to a file's text maps.
struct TextMapRenaming {
    int maps = 0;          // the text maps the fonts name, each counted once
    int renamed = 0;       // the glyphs renamed a space
    QStringList untouched; // each map (or the file) left as it was, and why
};

// A face without a tab character draws a tab with its space glyph, and Qt's
// PDF writer names each glyph in the text map (ToUnicode) by the lowest
// character drawn with it: the space glyph then reads back as a tab, and a
// reader copies "不得涂改。\t\t数据核对码". Renames such a glyph a space in every
// text map of the file that names no glyph a space, in place: the file keeps
// its length, so its cross-reference table stays right. Each font and its map
// are found through the file's cross-reference table and the map's length;
// a map in a shape this does not read (compressed, an object not where the
// table says, a length that does not end at the stream's end) is left as it
// is and named in the result.
TextMapRenaming mapSpaceGlyphsToSpace(QByteArray &pdf);

} // namespace qv
