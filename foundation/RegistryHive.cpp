#include "foundation/RegistryHive.h"

#include "foundation/CSectionDebug.h"
#include "foundation/RegistryXml.h"
#include "foundation/TextCodec.h"
#include "foundation/TextFiles.h"
#include "foundation/UserFolders.h"
#include "platform/Types.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace {

CSectionDebug& RegistryLock()
{
    static CSectionDebug lock(L"RegistryHive");
    return lock;
}

RegistryHive* g_currentUserStandIn = nullptr;

std::wstring FolderOf(const std::wstring& path)
{
    // The trailing slash is kept. With no slash, rfind gives npos, which plus one wraps to 0, so
    // the result is empty.
    return path.substr(0, path.rfind(L'/') + 1);
}

} // namespace

RegistryHive::RegistryHive(std::wstring filePath) : m_filePath(std::move(filePath))
{
    std::string text;
    // An empty path or a file that cannot be read leaves the tree empty; a successful parse is the
    // normal return.
    if (m_filePath.empty() || !ReadFileBytes(m_filePath, text) || ParseRegistryXml(text, m_root))
        return;
    // The damaged file goes aside before anything can replace it; where it
    // cannot, nothing is written to it this run.
    const std::wstring aside = m_filePath + L".damaged";
    // m_root keeps what ParseRegistryXml read before the damage.
    if (std::rename(ToUtf8(m_filePath).c_str(), ToUtf8(aside).c_str()) == 0)
        m_setAsidePath = aside;
    else
        m_keepFile = true;
}

std::wstring RegistryHive::CurrentUserFilePath()
{
    const std::wstring folder = UserConfigFolder();
    return folder.empty() ? folder : folder + L"Zelk3/registry.xml";
}

RegistryHive& RegistryHive::CurrentUser()
{
    {
        std::scoped_lock lock(RegistryLock());
        if (g_currentUserStandIn)
            return *g_currentUserStandIn;
    }
    static RegistryHive hive(CurrentUserFilePath());
    return hive;
}

RegistryHive* RegistryHive::ReplaceCurrentUser(RegistryHive* hive)
{
    std::scoped_lock lock(RegistryLock());
    return std::exchange(g_currentUserStandIn, hive);
}

std::optional<RegistryValue> RegistryHive::ReadValue(std::wstring_view keyPath,
                                                     std::wstring_view name) const
{
    std::scoped_lock lock(RegistryLock());
    const RegistryKey* key = m_root.Find(keyPath);
    const RegistryValue* value = key ? key->FindValue(name) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

bool RegistryHive::KeyExists(std::wstring_view keyPath) const
{
    std::scoped_lock lock(RegistryLock());
    return m_root.Find(keyPath) != nullptr;
}

std::optional<RegistryKey> RegistryHive::CopyKey(std::wstring_view keyPath) const
{
    std::scoped_lock lock(RegistryLock());
    const RegistryKey* key = m_root.Find(keyPath);
    return key ? std::optional(*key) : std::nullopt;
}

bool RegistryHive::CreateKey(std::wstring_view keyPath)
{
    std::scoped_lock lock(RegistryLock());
    RegistryKey next = m_root;
    return next.Create(keyPath) && Commit(std::move(next));
}

bool RegistryHive::WriteValue(std::wstring_view keyPath, std::wstring_view name,
                              RegistryValue value)
{
    std::scoped_lock lock(RegistryLock());
    RegistryKey next = m_root;
    RegistryKey* key = next.Create(keyPath);
    if (!key)
        return false;
    key->SetValue(name, std::move(value));
    return Commit(std::move(next));
}

bool RegistryHive::MergeKey(std::wstring_view keyPath, const RegistryKey& source)
{
    // A tree deeper than the file may hold would lose the whole file at the
    // next start.
    std::vector<std::wstring> names;
    // A two-name path and a source three levels deep need 5 levels; anything above kMaxDepth is
    // refused before the lock is taken.
    if (!SplitRegistryPath(keyPath, names) ||
        names.size() + source.Depth() > RegistryKey::kMaxDepth)
        return false;
    std::scoped_lock lock(RegistryLock());
    RegistryKey next = m_root;
    next.Create(keyPath)->MergeFrom(source);
    return Commit(std::move(next));
}

long RegistryHive::DeleteKey(std::wstring_view keyPath)
{
    std::scoped_lock lock(RegistryLock());
    RegistryKey next = m_root;
    const long error = next.DeleteTree(keyPath);
    if (error != ERROR_SUCCESS)
        return error;
    // When saving fails, m_root is left as it was, so the key still exists in memory too.
    return Commit(std::move(next)) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

bool RegistryHive::Commit(RegistryKey next)
{
    // Callers hold the lock. A hive without a file, or one whose damaged file could not be moved
    // aside, refuses every change.
    if (m_filePath.empty() || m_keepFile || !CreatePrivateFolder(FolderOf(m_filePath)) ||
        !WriteFileAtomically(m_filePath, FormatRegistryXml(next)))
        return false;
    m_root = std::move(next);
    return true;
}
