#pragma once

#include "platform/i18n/TranslationFile.h"

#include <QObject>
#include <QString>

namespace korva::i18n {

// Replaces the grids' built-in texts by those of one language of a translation file while it is
// active. The active localizer of the process is the one grids ask.
class GridLocalizer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridLocalizer)

public:
    explicit GridLocalizer(QObject *parent = nullptr);
    ~GridLocalizer() override;

    // Throws TranslationFileError; the localizer keeps what it had then.
    void loadFromFile(const QString &path);
    int languageCount() const;
    QStringList languageNames() const;
    int languageIndex() const { return m_index; }
    // Counted from 0; clamped to the languages the file defines.
    void setLanguageIndex(int index);
    QString languageName() const;

    bool isActive() const { return m_active; }
    // Activating needs a loaded file.
    void setActive(bool active);

    // The text of the active language for an identifier, else the built-in text.
    QString text(const QString &identifier, const QString &builtIn) const;

    // The active localizer, or nullptr.
    static GridLocalizer *current();
    // The built-in text when no localizer is active.
    static QString translate(const QString &identifier, const QString &builtIn);

Q_SIGNALS:
    void changed();

private:
    TranslationFile m_file;
    bool m_loaded = false;
    int m_index = 0;
    bool m_active = false;
};

} // namespace korva::i18n
