/*
 * Keeps registry keys and values in memory behind calls shaped like the Windows registry
 * functions. setValue and setString store values, openKey hands out a handle for a key that
 * already holds values, queryValue reads through that handle, and closeKey releases it.
 * GetKeyValue runs that open, query, close sequence and turns the stored bytes back into text.
 */
#include "Registry.h"
#include "CodePage.h"

#include <cstring>

namespace qv {

QString RegistryStore::path(RegRoot root, const QString &keyName)
{
    // Key names are lowercased into the path, as value names are in setValue, so lookups ignore
    // case; the root goes in as hex to keep roots apart.
    return QString::number(std::uint32_t(root), 16) + QLatin1Char('\\') + keyName.toLower();
}

void RegistryStore::setValue(RegRoot root, const QString &keyName, const QString &valueName, Value v)
{
    m_keys[path(root, keyName)][valueName.toLower()] = std::move(v);
}

void RegistryStore::setString(RegRoot root, const QString &keyName, const QString &valueName,
                              const QString &text)
{
    // Text is stored encoded in code page 936 with a terminating zero byte that counts in the
    // stored size.
    setValue(root, keyName, valueName, {REG_SZ, toCodePage936(text) + '\0'});
}

long RegistryStore::openKey(RegRoot root, const QString &keyName, std::uint32_t, Handle *handle)
{
    const QString p = path(root, keyName);
    if (!m_keys.contains(p))
        return ERROR_FILE_NOT_FOUND;
    *handle = m_next++;
    m_open.insert(*handle, p);
    return ERROR_SUCCESS;
}

long RegistryStore::queryValue(Handle handle, const QString &valueName, RegType *type,
                               char *buffer, std::uint32_t *size) const
{
    const auto key = m_open.constFind(handle);
    if (key == m_open.cend())
        return ERROR_FILE_NOT_FOUND;
    const auto &values = m_keys[*key];
    const auto v = values.constFind(valueName.toLower());
    if (v == values.cend())
        return ERROR_FILE_NOT_FOUND;
    *type = v->type;
    const auto n = std::uint32_t(v->data.size());
    // When the caller's buffer is too small, nothing is copied and size is set to the length
    // needed.
    if (n > *size) {
        *size = n;
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, v->data.constData(), n);
    *size = n;
    return ERROR_SUCCESS;
}

long RegistryStore::closeKey(Handle handle)
{
    return m_open.remove(handle) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

bool GetKeyValue(RegistryStore &registry, RegRoot KeyRoot, const QString &KeyName,
                 const QString &SubKeyRef, QString &KeyVal)
{
    constexpr std::uint32_t KEY_ALL_ACCESS = 0x2003F;
    RegistryStore::Handle hKey = 0;
    if (registry.openKey(KeyRoot, KeyName, KEY_ALL_ACCESS, &hKey) != RegistryStore::ERROR_SUCCESS) {
        KeyVal.clear();
        return false;
    }
    char buffer[1024] = {};
    std::uint32_t size = sizeof buffer;
    RegType type = REG_NONE;
    if (registry.queryValue(hKey, SubKeyRef, &type, buffer, &size) != RegistryStore::ERROR_SUCCESS) {
        KeyVal.clear();
        registry.closeKey(hKey);
        return false;
    }
    // strnlen stops at the first zero byte, dropping the terminator setString stores; a value over
    // 1024 bytes has already failed the query with ERROR_MORE_DATA.
    const QByteArray raw(buffer, int(strnlen(buffer, sizeof buffer)));
    const QString text = fromCodePage936(raw);
    if (type == REG_SZ) {
        KeyVal = text;
    } else if (type == REG_DWORD) {
        QString hex;
        for (auto i = raw.size() - 1; i >= 0; --i)
            hex += QString::number(quint8(raw.at(i)), 16).toUpper();
        KeyVal = QStringLiteral("&h") + hex;
    }
    registry.closeKey(hKey);
    return true;
}

} // namespace qv
