// libFuzzer target: arbitrary bytes read as a filing file into a form of every
// kind. The reader must end every input with a result or one SystemError, never a
// crash, a hang or undefined behaviour.
#include "Errors.h"
#include "FilingFile.h"
#include "FormKinds.h"
#include "Services.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class SilentMessages final : public qv::MessageBoxes {
public:
    void information(QWidget *, const QString &) override {}
};

std::vector<std::unique_ptr<qv::FilingForm>> forms;   // one of each kind
int runs = 0;

void makeForms()
{
    forms.clear();
    for (const qv::FormKind &kind : qv::formKinds())
        forms.emplace_back(kind.create(qv::FormServices{std::make_shared<SilentMessages>(), nullptr}));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    makeForms();   // before the first input, whose time limit they would eat into
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Fresh forms now and then, so that ticks and texts do not pile up forever.
    if (++runs % 500 == 0)
        makeForms();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const auto &form : forms) {
        try {
            qv::ReadFilingXmlBytes(bytes, *form);
        } catch (const qv::SystemError &) {
        }
    }
    return 0;
}
