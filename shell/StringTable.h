#pragma once
#include <QString>
#include <optional>

namespace qv {

// The text of string n of the program's string table; nothing when the table
// has no such entry.
std::optional<QString> LoadResString(int id);

} // namespace qv
