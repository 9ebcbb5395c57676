#include "hostdb/adapter/TranslationCache.h"

namespace hostdb {

TranslationCache &TranslationCache::instance()
{
    static TranslationCache cache;
    return cache;
}

std::shared_ptr<const Translation> TranslationCache::find(quint64 catalog, const QString &text,
                                                          const Factory &make)
{
    const Key key{catalog, text};
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_entries.constFind(key);
        if (it != m_entries.constEnd())
            return *it;
    }
    std::shared_ptr<const Translation> made = make();
    // A role's password is in the text; such statements are never kept.
    if (made->kind == Translation::Kind::SetRole)
        return made;
    QMutexLocker lock(&m_mutex);
    if (m_entries.size() >= maxEntries)
        m_entries.clear();
    m_entries.insert(key, made);
    return made;
}

} // namespace hostdb
