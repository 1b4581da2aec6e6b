#pragma once
// A scratch rich-text window opened from the toolbar: never saved nor printed.

#include "TextEntry.h"

#include <QWidget>

#include <memory>

class QTextEdit;

namespace qv {

class frmDocument : public QWidget, private TextEntry::Target {
    Q_OBJECT
public:
    enum Attribute { Bold, Italic, Underline };

    // Every way of pasting or dropping into its text takes the rich text
    // offered beside the text where there is any (as the editor's own copy
    // offers it), as formatted text only: nothing it names is read, its images
    // are left out. Else it takes the text as the toolbar's paste does: rich
    // text carried as plain text comes back formatted.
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
    bool rich() const override { return true; }
    QString admitted(const QString &text) const override;
    bool insert(const ClipboardContent &content) override;

    QTextEdit *m_rtfText;
};

} // namespace qv
