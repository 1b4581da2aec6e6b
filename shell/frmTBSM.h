#pragma once
// The filling-in instructions, read from the rich-text file beside the program.

#include <QDialog>

class QTextEdit;

namespace qv {

extern const char16_t kInstructionsFile[];   // "填表说明.rtf"

class frmTBSM : public QDialog {
    Q_OBJECT
public:
    explicit frmTBSM(const QString &programFolder, QWidget *parent = nullptr);

    QTextEdit *RichTextBox1() const { return m_box; }
    void Form_Load();
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_folder;
    QTextEdit *m_box;
};

} // namespace qv
