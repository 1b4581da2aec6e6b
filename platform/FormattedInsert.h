#pragma once
// Formatted text read from outside (HTML, RTF) put in at a cursor, paragraph
// by paragraph, as one edit.
//
// The toolkit lays a paragraph out in time that grows with the number of its
// format runs times the length it scans for each line (the whole rest of the
// paragraph where no word ends), and takes a dozen or more heap blocks for
// each run as it lays out and paints, where a plain character takes a few
// hundredths of one. So a paragraph whose format changes every few characters
// costs many times its text, and with the square of its length. A paragraph
// therefore keeps its runs only while they are few beside its length
// (kFreeRuns, and one more for every kCharactersPerRun characters); past that
// it comes in whole, every character kept, in the font and size of its first
// character, neither bold, italic nor underlined.
//
// Alignment: a paste into a line of text does not re-align that line. The
// first paragraph joins the block at the cursor and, where that block holds
// text, takes its alignment; every later paragraph keeps its own (the last
// one takes along the text that stood after the cursor).

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>
#include <vector>

namespace qv {

class FormattedInsert {
public:
    static constexpr qsizetype kFreeRuns = 64;
    static constexpr qsizetype kCharactersPerRun = 256;

    // Begins the edit and removes the cursor's selection.
    explicit FormattedInsert(QTextCursor &cursor);
    // Puts in the last paragraph and ends the edit.
    ~FormattedInsert();
    FormattedInsert(const FormattedInsert &) = delete;
    FormattedInsert &operator=(const FormattedInsert &) = delete;

    // Text for the paragraph being read; paragraph separators have no place in it.
    void append(QStringView text, const QTextCharFormat &format);
    // The alignment of the paragraph being read, as its source gives it;
    // none (an empty one) leaves the paragraph's block as it is.
    void setAlignment(Qt::Alignment alignment);
    // What follows is a paragraph of its own.
    void newParagraph();

private:
    // Eight bytes a run: a paragraph that changes format at every character
    // holds as many runs as characters until its end.
    struct Run {
        quint32 end;      // in m_text
        quint32 format;   // in m_formats
    };

    quint32 formatIndex(const QTextCharFormat &format);
    void put();

    QTextCursor &m_cursor;
    bool m_lineHasText;        // the block at the cursor
    bool m_first = true;

    QString m_text;            // the paragraph being read
    std::vector<Run> m_runs;
    bool m_tooLong = false;    // past what a run can mark: its runs are given up
    std::vector<QTextCharFormat> m_formats;   // of what was read, each once (mostly)
    std::optional<Qt::Alignment> m_alignment;
};

} // namespace qv
