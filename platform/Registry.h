#pragma once
// A read-only stand-in for the system registry: root keys, key paths and typed
// values. On this platform nothing is registered, so every look-up fails the way
// a missing key does; tests fill it with values.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>

namespace qv {

enum class RegRoot : std::uint32_t { ClassesRoot = 0x80000000u, CurrentUser, LocalMachine, Users };

enum RegType : std::uint32_t { REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

class RegistryStore {
public:
    struct Value {
        RegType type = REG_SZ;
        QByteArray data;   // raw bytes as stored, text in the system's ANSI code page
    };
    using Handle = int;
    static constexpr long ERROR_SUCCESS = 0;
    static constexpr long ERROR_FILE_NOT_FOUND = 2;
    static constexpr long ERROR_MORE_DATA = 234;

    void setValue(RegRoot root, const QString &keyName, const QString &valueName, Value v);
    void setString(RegRoot root, const QString &keyName, const QString &valueName, const QString &text);

    long openKey(RegRoot root, const QString &keyName, std::uint32_t access, Handle *handle);
    // Copies the value into buffer (at most *size bytes) and sets *size to its length.
    long queryValue(Handle handle, const QString &valueName, RegType *type, char *buffer,
                    std::uint32_t *size) const;
    long closeKey(Handle handle);

    int openHandles() const { return int(m_open.size()); }

private:
    static QString path(RegRoot root, const QString &keyName);
    QHash<QString, QHash<QString, Value>> m_keys;   // lower-cased path -> values
    QHash<Handle, QString> m_open;
    Handle m_next = 1;
};

// Reads one value; true when it was read. REG_DWORD values come back as "&h"
// followed by the hexadecimal character codes, last character first.
bool GetKeyValue(RegistryStore &registry, RegRoot KeyRoot, const QString &KeyName,
                 const QString &SubKeyRef, QString &KeyVal);

} // namespace qv
