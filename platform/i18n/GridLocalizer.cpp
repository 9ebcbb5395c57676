#include "platform/i18n/GridLocalizer.h"

#include <QPointer>

namespace korva::i18n {

namespace {

QPointer<GridLocalizer> &activeLocalizer()
{
    static QPointer<GridLocalizer> localizer;
    return localizer;
}

} // namespace

GridLocalizer::GridLocalizer(QObject *parent) : QObject(parent) {}

GridLocalizer::~GridLocalizer()
{
    if (activeLocalizer() == this)
        activeLocalizer() = nullptr;
}

void GridLocalizer::loadFromFile(const QString &path)
{
    m_file = TranslationFile::load(path);
    m_loaded = true;
    setLanguageIndex(m_index);
    Q_EMIT changed();
}

int GridLocalizer::languageCount() const
{
    return m_loaded ? int(m_file.languages().size()) : 0;
}

QStringList GridLocalizer::languageNames() const
{
    QStringList names;
    if (m_loaded)
        for (const auto &language : m_file.languages())
            names << language.name;
    return names;
}

void GridLocalizer::setLanguageIndex(int index)
{
    m_index = std::clamp(index, 0, std::max(0, languageCount() - 1));
    Q_EMIT changed();
}

QString GridLocalizer::languageName() const
{
    return m_loaded ? m_file.languages().at(m_index).name : QString();
}

void GridLocalizer::setActive(bool active)
{
    m_active = active && m_loaded;
    if (m_active)
        activeLocalizer() = this;
    else if (activeLocalizer() == this)
        activeLocalizer() = nullptr;
    Q_EMIT changed();
}

QString GridLocalizer::text(const QString &identifier, const QString &builtIn) const
{
    if (!m_active)
        return builtIn;
    return m_file.languages().at(m_index).texts.value(identifier, builtIn);
}

GridLocalizer *GridLocalizer::current()
{
    return activeLocalizer();
}

QString GridLocalizer::translate(const QString &identifier, const QString &builtIn)
{
    const GridLocalizer *localizer = current();
    return localizer ? localizer->text(identifier, builtIn) : builtIn;
}

} // namespace korva::i18n
