// libFuzzer target: arbitrary bytes read as a filing file into a domestic
// registration form. The reader must end every input with a result or one
// VbError, never a crash, a hang or undefined behaviour.
#include "Errors.h"
#include "FilingFile.h"
#include "Services.h"
#include "domestic_registration/frmSQB_JNZC.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class SilentMessages final : public qv::MessageBoxes {
public:
    void information(QWidget *, const QString &) override {}
};

std::unique_ptr<qv::frmSQB_JNZC> form;
int runs = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A fresh form now and then, so that ticks and texts do not pile up forever.
    if (!form || ++runs % 500 == 0)
        form = std::make_unique<qv::frmSQB_JNZC>(qv::FormServices{std::make_shared<SilentMessages>(), nullptr});
    try {
        qv::ReadFilingXmlBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), *form);
    } catch (const qv::VbError &) {
    }
    return 0;
}
