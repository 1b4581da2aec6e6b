#pragma once
// A scratch rich-text window opened from the toolbar: never saved nor printed.

#include <QWidget>

#include <memory>

class QTextEdit;

namespace qv {

class Clipboard;

class frmDocument : public QWidget {
    Q_OBJECT
public:
    enum Attribute { Bold, Italic, Underline };

    // Every way of pasting into its text takes the rich text that the editor's
    // own copy offers where there is any, else the clipboard's text as the
    // toolbar's paste does: rich text carried as plain text comes back formatted.
    explicit frmDocument(std::shared_ptr<Clipboard> clipboard, QWidget *parent = nullptr);

    QTextEdit *rtfText() const { return m_rtfText; }

    void Form_Load();
    void Form_Resize();
    void rtfText_SelChange();

    // The selection's state: on only when the whole selection has it.
    bool selectionHas(Attribute attribute) const;
    void toggle(Attribute attribute);
    // Left 0, right 1, centre 2; -1 when the selected paragraphs differ.
    int alignment() const;
    void setAlignment(int alignment);

    // The selection's rich-text form, and replacing the selection by one.
    QString selectionRtf() const;
    void replaceSelectionWithRtf(const QString &rtf);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextEdit *m_rtfText;
};

} // namespace qv
