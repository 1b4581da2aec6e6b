/*
 * Loads the rich-text instructions file from the given program folder into a read-only text box
 * during construction, or shows a message in the box when the file cannot be opened or parsed.
 * Each resize passes through the base handler first and then lays the box out again inside a
 * margin.
 */
#include "frmTBSM.h"

#include "TextEntry.h"
#include "Rtf.h"
#include "Twips.h"

#include <QFile>
#include <QTextEdit>

namespace qv {

const char16_t kInstructionsFile[] = u"填表说明.rtf";

frmTBSM::frmTBSM(const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_folder(programFolder), m_box(new QTextEdit(this))
{
    setObjectName(QStringLiteral("frmTBSM"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(false);
    m_box->setObjectName(QStringLiteral("RichTextBox1"));
    m_box->setReadOnly(true);
    TextEntry::install(m_box, TextEntry::readOnly(), nullptr);   // read only: no way of pasting or dropping takes
    resize(800, 600);
    // The box must already exist and be read-only here, since loading fills its document.
    Form_Load();
}

void frmTBSM::Form_Load()
{
    const QString path = m_folder + QLatin1Char('/') + QString::fromUtf16(kInstructionsFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_box->setPlainText(QStringLiteral("无法打开填表说明文件“%1”。请确认该文件与本程序在同一文件夹中。").arg(path));
        return;
    }
    // The file is small; anything beyond 16 MiB is not an instructions file.
    const QByteArray bytes = file.read(16 * 1024 * 1024);
    if (!rtf::read(m_box->document(), bytes))
        m_box->setPlainText(QStringLiteral("填表说明文件“%1”无法读取：它不是有效的RTF文件。").arg(path));
    // Either way the view starts at the top of the text.
    m_box->moveCursor(QTextCursor::Start);
}

void frmTBSM::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmTBSM::Form_Resize()
{
    // The text area keeps 5 twips from every edge.
    const double w = pixelsToTwips(width()) - 10;
    const double h = pixelsToTwips(height()) - 10;
    // A window too small for both margins leaves the box where it was.
    if (w <= 0 || h <= 0)
        return;
    m_box->setGeometry(twipsToPixels(5), twipsToPixels(5), twipsToPixels(w), twipsToPixels(h));
}

} // namespace qv
