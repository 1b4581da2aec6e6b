/*
 * Maps string numbers to text through a table compiled in from strings.inc; the static_assert
 * keeps it sorted by id, which the binary search needs.
 */
#include "StringTable.h"

#include <algorithm>
#include <iterator>

namespace qv {
namespace {

struct Entry {
    int id;
    const char16_t *text;
};

constexpr Entry kStrings[] = {
#include "../resources/strings.inc"
};

static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const Entry &a, const Entry &b) { return a.id < b.id; }),
              "the string table is kept in id order");

} // namespace

std::optional<QString> LoadResString(int id)
{
    // This finds the first entry whose id is not below the one asked; past the end, or another id,
    // means no such string.
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const Entry &e, int v) { return e.id < v; });
    if (it == std::end(kStrings) || it->id != id)
        return std::nullopt;
    return QString::fromUtf16(it->text);
}

} // namespace qv
