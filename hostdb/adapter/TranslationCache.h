#pragma once

#include "hostdb/adapter/Translation.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

namespace hostdb {

// Translations by (catalog identity, statement text), shared by every connection of the process.
class TranslationCache
{
public:
    using Factory = std::function<std::shared_ptr<const Translation>()>;

    static TranslationCache &instance();

    // The cached translation, or the one `make` builds (kept unless it holds a secret).
    std::shared_ptr<const Translation> find(quint64 catalog, const QString &text,
                                            const Factory &make);

private:
    static constexpr int maxEntries = 2000;

    struct Key
    {
        quint64 catalog;
        QString text;
        bool operator==(const Key &other) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed)
    {
        return qHashMulti(seed, key.catalog, key.text);
    }

    QMutex m_mutex;
    QHash<Key, std::shared_ptr<const Translation>> m_entries;
};

} // namespace hostdb
