#pragma once
#include <stdexcept>

namespace qv {

// A run-time error with the number the user may be shown (340: control array
// element does not exist; 438: object does not support the property; 53: file
// not found; 32755: cancel was selected; ...).
class VbError : public std::runtime_error {
public:
    explicit VbError(int number, const char *what = "run-time error")
        : std::runtime_error(what), m_number(number) {}
    int number() const { return m_number; }

private:
    int m_number;
};

} // namespace qv
