#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace korva::i18n {

// The interface language of a module, chosen by number among the languages it was given.
class LanguageDispatcher : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageDispatcher)
    Q_PROPERTY(
        int activeLanguage READ activeLanguage WRITE setActiveLanguage NOTIFY activeLanguageChanged)

public:
    struct Language
    {
        int number = 0;
        QString name;
    };

    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    // The dispatcher made last and still alive (the data module's), or nullptr.
    static LanguageDispatcher *current();

    // Numbered from 1 in the given order; the first becomes active.
    void setLanguages(const QStringList &names);
    QList<Language> languages() const;

    int activeLanguage() const { return m_active; }
    // Any number is taken as it is; a number without a language has no name.
    void setActiveLanguage(int number);
    QString activeLanguageName() const;

Q_SIGNALS:
    void activeLanguageChanged(int number);

private:
    QStringList m_names;
    int m_active = 1;
};

} // namespace korva::i18n
