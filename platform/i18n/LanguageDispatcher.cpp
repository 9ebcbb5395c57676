#include "platform/i18n/LanguageDispatcher.h"

#include <QPointer>

namespace korva::i18n {

namespace {

QPointer<LanguageDispatcher> &currentDispatcher()
{
    static QPointer<LanguageDispatcher> dispatcher;
    return dispatcher;
}

} // namespace

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    currentDispatcher() = this;
}

LanguageDispatcher::~LanguageDispatcher()
{
    if (currentDispatcher() == this)
        currentDispatcher() = nullptr;
}

LanguageDispatcher *LanguageDispatcher::current()
{
    return currentDispatcher();
}

void LanguageDispatcher::setLanguages(const QStringList &names)
{
    m_names = names;
    setActiveLanguage(1);
}

QList<LanguageDispatcher::Language> LanguageDispatcher::languages() const
{
    QList<Language> result;
    for (int i = 0; i < m_names.size(); ++i)
        result << Language{i + 1, m_names.at(i)};
    return result;
}

void LanguageDispatcher::setActiveLanguage(int number)
{
    if (number == m_active)
        return;
    m_active = number;
    Q_EMIT activeLanguageChanged(number);
}

QString LanguageDispatcher::activeLanguageName() const
{
    return m_active >= 1 && m_active <= m_names.size() ? m_names.at(m_active - 1) : QString();
}

} // namespace korva::i18n
