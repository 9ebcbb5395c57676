/*
 * Turns INI text into port settings and a list of complaints. read() first reduces the text to the
 * key table of one section; a SectionReader then borrows that table and the result's diagnostics
 * and matches values against fixed name arrays. The position of a match selects the setting from a
 * parallel array, by arithmetic or through an enum, so the order of names and values must agree.
 * locate() and decode() stand apart from read(): a caller uses them beforehand to find the file
 * and turn its bytes into text.
 */
#include "platform/serial/PortIniReader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <array>
#include <optional>

namespace korva {

namespace {

using Section = QHash<QString, QString>;

bool isSectionHeader(QStringView line)
{
    return line.startsWith(u'[') && line.endsWith(u']');
}

// Keys are stored upper-cased; the first occurrence of a section or key wins. Empty when the
// section is missing.
Section findSection(QStringView text, QStringView wanted)
{
    Section found;
    bool seen = false;
    bool inWanted = false;
    const auto lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (QStringView line : lines) {
        line = line.trimmed();
        // A semicolon starts a comment only at the beginning of a line; after a value it stays
        // part of that value.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (isSectionHeader(line)) {
            // The next header after the wanted section ends the search, so a later section of the
            // same name is not merged in.
            if (seen)
                return found;
            // A header has both brackets and so at least two characters, which keeps the sliced
            // length from going negative. Blanks inside the brackets are ignored.
            inWanted =
                line.sliced(1, line.size() - 2).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
            seen = inWanted;
            continue;
        }
        // Only the first equals sign splits the line: A=B=C stores B=C under A. A line without one
        // is skipped with no diagnostic.
        const qsizetype equals = line.indexOf(u'=');
        if (!inWanted || equals < 0)
            continue;
        const QString key = line.first(equals).trimmed().toString().toUpper();
        if (!found.contains(key))
            found.insert(key, line.sliced(equals + 1).trimmed().toString());
    }
    return found;
}

// Holds references only, so the section and the diagnostics list must outlive it; in read() both
// are declared before it.
class SectionReader
{
public:
    SectionReader(const Section &section, QStringList &diagnostics)
        : m_section(section), m_diagnostics(diagnostics)
    {
    }

    // A key with nothing after its equals sign gives an empty string, not nullopt, so choice()
    // reports it instead of treating it as missing.
    std::optional<QString> value(const QString &key) const
    {
        const auto it = m_section.constFind(key.toUpper());
        if (it == m_section.constEnd())
            return std::nullopt;
        return *it;
    }

    // The index of the value among `accepted`: `missing` without the key, `notRecognised` with a
    // diagnostic for any other value.
    template <std::size_t N>
    std::size_t choice(const QString &key, const std::array<QLatin1String, N> &accepted,
                       std::size_t missing, std::size_t notRecognised) const
    {
        const std::optional<QString> text = value(key);
        if (!text)
            return missing;
        for (std::size_t i = 0; i < N; ++i) {
            if (text->compare(accepted[i], Qt::CaseInsensitive) == 0)
                return i;
        }
        // `notRecognised` must be a valid index, because the name at that position goes into the
        // message.
        notRecognisedValue(key, *text, accepted[notRecognised]);
        return notRecognised;
    }

    void notRecognisedValue(const QString &key, const QString &text, QLatin1String used) const
    {
        m_diagnostics.append(QStringLiteral("%1 \"%2\" is not recognised; %3 is used")
                                 .arg(key, text, QString(used)));
    }

private:
    const Section &m_section;
    QStringList &m_diagnostics;
};

// Apart from the custom entry, each name must be a plain decimal number, since readBaudRate()
// converts the name itself into the speed. The two indexes below must follow any change of order.
constexpr std::array baudRateNames{
    QLatin1String("Custom"), QLatin1String("110"),    QLatin1String("300"),
    QLatin1String("600"),    QLatin1String("1200"),   QLatin1String("2400"),
    QLatin1String("4800"),   QLatin1String("9600"),   QLatin1String("14400"),
    QLatin1String("19200"),  QLatin1String("38400"),  QLatin1String("56000"),
    QLatin1String("57600"),  QLatin1String("115200"), QLatin1String("128000"),
    QLatin1String("256000")};
constexpr std::size_t customBaudRateIndex = 0;
constexpr std::size_t baudRate9600Index = 7;

constexpr std::array stopBitsNames{QLatin1String("1"), QLatin1String("1.5"), QLatin1String("2")};
// Parallel to stopBitsNames: "1.5" at position 1 selects OneAndHalf.
constexpr std::array stopBitsValues{StopBits::One, StopBits::OneAndHalf, StopBits::Two};

constexpr std::array dataBitsNames{QLatin1String("5"), QLatin1String("6"), QLatin1String("7"),
                                   QLatin1String("8")};

constexpr std::array parityNames{QLatin1String("None"), QLatin1String("Odd"), QLatin1String("Even"),
                                 QLatin1String("Mark"), QLatin1String("Space")};
constexpr std::array parityValues{Parity::None, Parity::Odd, Parity::Even, Parity::Mark,
                                  Parity::Space};

constexpr std::array flowControlNames{QLatin1String("Hardware"), QLatin1String("Software"),
                                      QLatin1String("None"), QLatin1String("Custom")};
// Numbers the entries of flowControlNames in their order, from 0 for Hardware to 3 for Custom.
enum FlowControlChoice : std::size_t
{
    Hardware,
    Software,
    NoFlow,
    Custom
};

void readBaudRate(const SectionReader &reader, PortSettings &settings)
{
    const std::size_t index = reader.choice(QStringLiteral("BaudRate"), baudRateNames,
                                            baudRate9600Index, baudRate9600Index);
    settings.baudRateIsCustom = index == customBaudRateIndex;
    if (!settings.baudRateIsCustom) {
        settings.baudRate = QString(baudRateNames[index]).toInt();
        return;
    }
    // Set before the lookup, so that a missing or non-numeric custom speed ends as 9600 and not as
    // the previous custom speed.
    settings.customBaudRate = 9600;
    const std::optional<QString> custom = reader.value(QStringLiteral("CustomBaudRate"));
    if (!custom)
        return;
    bool isNumber = false;
    const int rate = custom->toInt(&isNumber);
    // Zero and negative numbers are accepted here; PortReader refuses them when it opens the port.
    if (isNumber)
        settings.customBaudRate = rate;
    else
        reader.notRecognisedValue(QStringLiteral("CustomBaudRate"), *custom, QLatin1String("9600"));
}

void readFlowControl(const SectionReader &reader, FlowControl &flow)
{
    // A missing key means Hardware, while an unknown value means Custom, which changes nothing and
    // so keeps the lines copied from `current`.
    switch (reader.choice(QStringLiteral("FlowControl"), flowControlNames, Hardware, Custom)) {
    case Hardware:
        flow.setHardware();
        break;
    case Software:
        flow.setSoftware();
        break;
    case NoFlow:
        flow.setNone();
        break;
    default:
        break;
    }
}

} // namespace

PortIniResult PortIniReader::read(QStringView text, QStringView section,
                                  const PortSettings &current)
{
    PortIniResult result;
    result.settings = current;
    const Section values = findSection(text, section);
    const SectionReader reader(values, result.diagnostics);
    PortSettings &settings = result.settings;

    settings.port = reader.value(QStringLiteral("Port")).value_or(QStringLiteral("COM1"));
    readBaudRate(reader, settings);
    settings.stopBits =
        stopBitsValues[reader.choice(QStringLiteral("StopBits"), stopBitsNames, 0, 0)];
    // Position 0 stands for 5 bits, so "7" at position 2 gives 5 + 2 = 7, and the default position
    // 3 gives 8.
    settings.dataBits = 5 + int(reader.choice(QStringLiteral("DataBits"), dataBitsNames, 3, 3));
    settings.parity = parityValues[reader.choice(QStringLiteral("Parity"), parityNames, 0, 0)];
    readFlowControl(reader, settings.flowControl);
    return result;
}

QString PortIniReader::decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // One invalid sequence makes the whole input Latin-1; the two encodings are not mixed within a
    // file.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString PortIniReader::locate(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.dir();
    // If several names differ only in case, the first one in the listing is taken.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : files) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return path;
}

} // namespace korva
