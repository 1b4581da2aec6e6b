#pragma once
// Conversion between the program's text and the Chinese code page 936 (GBK), the
// system code page in which filing files are written.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace qv {

// Characters that code page 936 cannot represent become "?": every one that
// has no bytes there that decode back to that same character.
QByteArray toCodePage936(const QString &text);
// The same, appended to bytes already there.
void appendCodePage936(QByteArray &out, QStringView text);
// Whether the text holds a character that the conversion writes as "?".
bool hasCharacterOutsideCodePage936(QStringView text);
// Bytes that are not valid code page 936 become U+FFFD.
QString fromCodePage936(const QByteArray &bytes);
// The same, appended to text already there (taking no memory but what the
// text grows by).
void appendFromCodePage936(QString &out, QByteArrayView bytes);
// Where the first byte lies that breaks the code page's byte rule (a byte that
// is never valid, a lead byte without its trail byte); -1 when none does.
qsizetype codePage936FaultAt(const QByteArray &bytes);
// Where the first byte at or after a place lies that is not ASCII; the size
// when there is none.
qsizetype nextNonAscii(const QByteArray &bytes, qsizetype from);
// True when every byte sequence is valid code page 936.
bool isValidCodePage936(const QByteArray &bytes);
// The text of valid code page 936 bytes; nothing for any other bytes.
std::optional<QString> decodeCodePage936(const QByteArray &bytes);

} // namespace qv
