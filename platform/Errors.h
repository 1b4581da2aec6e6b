#pragma once
#include <stdexcept>

namespace qv {

// The error a command reports as 出现系统错误，错误号:“N”！, carrying the number N (340: control array
// element does not exist; 438: object does not support the property; 53: file
// not found; 32755: cancel was selected; ...).
class SystemError : public std::runtime_error {
public:
    explicit SystemError(int number, const char *what = "run-time error")
        : std::runtime_error(what), m_number(number) {}
    int number() const { return m_number; }

private:
    int m_number;
};

} // namespace qv
