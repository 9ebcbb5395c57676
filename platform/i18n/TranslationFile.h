#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <stdexcept>

namespace korva::i18n {

// A failure to read a translation file, with the file and line it concerns.
class TranslationFileError : public std::runtime_error
{
public:
    explicit TranslationFileError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The languages of a translation file in the order the file defines them. The format is UTF-8
// text: "[Language name]" opens a language, "Identifier=Text" lines give its texts ("\n", "\t" and
// "\\" are escapes), blank lines and lines starting with ';' or '#' are ignored.
class TranslationFile
{
public:
    struct Language
    {
        QString name;
        QHash<QString, QString> texts;
    };

    // Throws TranslationFileError when the file cannot be read, a line is malformed or the file
    // defines no language.
    static TranslationFile load(const QString &path);
    static TranslationFile parse(const QString &text, const QString &origin);

    const QList<Language> &languages() const { return m_languages; }

private:
    QList<Language> m_languages;
};

} // namespace korva::i18n
