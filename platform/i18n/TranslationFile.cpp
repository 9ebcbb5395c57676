#include "platform/i18n/TranslationFile.h"

#include <QFile>

namespace korva::i18n {

namespace {

QString unescaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            result += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('n'))
            result += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            result += QLatin1Char('\t');
        else
            result += next;
    }
    return result;
}

TranslationFileError lineError(const QString &origin, int line, const QString &what)
{
    return TranslationFileError(QStringLiteral("%1, line %2: %3").arg(origin).arg(line).arg(what));
}

} // namespace

TranslationFileError::TranslationFileError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

TranslationFile TranslationFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TranslationFileError(QStringLiteral("Cannot read the translation file %1: %2")
                                       .arg(path, file.errorString()));
    return parse(QString::fromUtf8(file.readAll()), path);
}

TranslationFile TranslationFile::parse(const QString &text, const QString &origin)
{
    TranslationFile result;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                throw lineError(origin, i + 1,
                                QStringLiteral("a language needs a name in brackets"));
            result.m_languages << Language{line.mid(1, line.size() - 2).trimmed(), {}};
            continue;
        }
        const auto equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            throw lineError(origin, i + 1, QStringLiteral("expected Identifier=Text"));
        if (result.m_languages.isEmpty())
            throw lineError(origin, i + 1, QStringLiteral("a text before the first language"));
        result.m_languages.last().texts.insert(line.left(equals).trimmed(),
                                               unescaped(line.mid(equals + 1).trimmed()));
    }
    if (result.m_languages.isEmpty())
        throw TranslationFileError(QStringLiteral("%1 defines no language").arg(origin));
    return result;
}

} // namespace korva::i18n
