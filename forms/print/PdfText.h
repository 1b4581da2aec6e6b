#pragma once
// The text layer of the PDF files Qt writes.

#include <QByteArray>

namespace qv {

// A face without a tab character draws a tab with its space glyph, and Qt's
// PDF writer names each glyph in the text map (ToUnicode) by the lowest
// character drawn with it: the space glyph then reads back as a tab, and a
// reader copies "不得涂改。\t\t数据核对码". Renames such a glyph a space in every
// text map of the file that names no glyph a space, in place: the file keeps
// its length, so its cross-reference table stays right. Returns how many
// glyphs were renamed.
int mapSpaceGlyphsToSpace(QByteArray &pdf);

} // namespace qv
