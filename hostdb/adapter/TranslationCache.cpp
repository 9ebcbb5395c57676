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
        if (auto known = recent(catalog, text))
            return known;
        const auto it = m_entries.constFind(key);
        if (it != m_entries.constEnd()) {
            remember(key, *it);
            return *it;
        }
    }
    std::shared_ptr<const Translation> made = make();
    // A role's password is in the text; such statements are never kept.
    if (made->kind == Translation::Kind::SetRole)
        return made;
    QMutexLocker lock(&m_mutex);
    if (m_entries.size() >= maxEntries)
        m_entries.clear();
    m_entries.insert(key, made);
    remember(key, made);
    return made;
}

std::shared_ptr<const Translation> TranslationCache::recent(quint64 catalog,
                                                            const QString &text) const
{
    for (const Recent &entry : m_recent)
        if (entry.translation && entry.holds(catalog, text))
            return entry.translation;
    return nullptr;
}

void TranslationCache::remember(const Key &key,
                                const std::shared_ptr<const Translation> &translation)
{
    m_recent[m_nextRecent] = Recent{key, translation};
    m_nextRecent = (m_nextRecent + 1) % recentEntries;
}

} // namespace hostdb
