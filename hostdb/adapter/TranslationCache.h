#pragma once

#include "hostdb/adapter/model/Translation.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <array>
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
    static constexpr std::size_t recentEntries = 16;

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

    // A caller that hands in the same shared text again (a query component, a screen's statement)
    // is found by the text's storage, without hashing statements of tens of kilobytes. The copy
    // held here keeps that storage from being reused or changed in place.
    struct Recent
    {
        Key key;
        std::shared_ptr<const Translation> translation;
        bool holds(quint64 catalog, const QString &text) const
        {
            return key.catalog == catalog && key.text.size() == text.size() &&
                   key.text.constData() == text.constData();
        }
    };
    std::shared_ptr<const Translation> recent(quint64 catalog, const QString &text) const;
    void remember(const Key &key, const std::shared_ptr<const Translation> &translation);

    QMutex m_mutex;
    QHash<Key, std::shared_ptr<const Translation>> m_entries;
    std::array<Recent, recentEntries> m_recent;
    std::size_t m_nextRecent = 0;
};

} // namespace hostdb
