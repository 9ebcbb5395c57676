#include "tests/support/TestEnvironment.h"

#include "data/U_Datamodule_Library.h"
#include "platform/i18n/GridLocalizer.h"
#include "platform/i18n/TranslationFile.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModuleApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QStandardItemModel>
#include <memory>

using namespace Qt::StringLiterals;

// This test runs from a folder of its own: the translation file it writes beside its executable
// is seen by no other test, and a lock there keeps out a second run of it started beside it.
class LocalizerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void noFileLeavesBuiltInTexts();
    void secondLanguageOfTheFileIsActive();
    void singleLanguageIsUsed();
    void anEmptyGridShowsTheFilesText();
    void unreadableFileGoesToTheExceptionHook();
    void translationFileFormat_data();
    void translationFileFormat();

private:
    static void writeFile(const QByteArray &text);

    QLockFile m_folder{QDir(QCoreApplication::applicationDirPath()).filePath(u"folder.lock"_s)};
};

void LocalizerTest::initTestCase()
{
    m_folder.setStaleLockTime(0);
    QVERIFY(m_folder.lock());
}

void LocalizerTest::cleanupTestCase()
{
    m_folder.unlock();
}

void LocalizerTest::cleanup()
{
    QFile::remove(TDataModule_Library::ArquivoTraducao());
}

void LocalizerTest::writeFile(const QByteArray &text)
{
    QFile file(TDataModule_Library::ArquivoTraducao());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void LocalizerTest::noFileLeavesBuiltInTexts()
{
    TDataModule_Library module;
    QVERIFY(!module.cxLocalizer->isActive());
    QCOMPARE(korva::i18n::GridLocalizer::translate(u"GridNoDataInfoText"_s, u"<No data>"_s),
             u"<No data>"_s);
}

void LocalizerTest::secondLanguageOfTheFileIsActive()
{
    writeFile("; grid texts\n[English]\nGridNoDataInfoText=<No data to display>\n\n"
              "[Português]\nGridNoDataInfoText=<Nenhum dado para exibir>\n"
              "GridGroupByBoxCaption=Arraste um cabeçalho\\naqui\n[Español]\n");
    TDataModule_Library module;
    QVERIFY(module.cxLocalizer->isActive());
    QCOMPARE(module.cxLocalizer->languageName(), u"Português"_s);
    QCOMPARE(korva::i18n::GridLocalizer::current(), module.cxLocalizer);
    QCOMPARE(korva::i18n::GridLocalizer::translate(u"GridNoDataInfoText"_s, u"x"_s),
             u"<Nenhum dado para exibir>"_s);
    QCOMPARE(module.cxLocalizer->text(u"GridGroupByBoxCaption"_s, u"x"_s),
             u"Arraste um cabeçalho\naqui"_s);
    QCOMPARE(module.cxLocalizer->text(u"Untranslated"_s, u"built-in"_s), u"built-in"_s);
}

void LocalizerTest::anEmptyGridShowsTheFilesText()
{
    writeFile("[English]\nGridNoDataInfoText=<No data to display>\n"
              "[Português]\nGridNoDataInfoText=<Nenhum dado para exibir>\n");
    TDataModule_Library module;
    QStandardItemModel rows(0, 2);
    korva::ui::GridView grid(nullptr, u"cxGrid1DBTableView1"_s);
    grid.setModel(&rows);
    grid.resize(320, 120);
    QCOMPARE(korva::ui::GridView::noDataText(), u"<Nenhum dado para exibir>"_s);
    const QImage translated = grid.grab().toImage();
    module.cxLocalizer->setActive(false);
    QCOMPARE(korva::ui::GridView::noDataText(), u"<No data to display>"_s);
    const QImage builtIn = grid.grab().toImage();
    QVERIFY(translated != builtIn);
    // The text is what makes an empty grid differ from a blank one.
    rows.appendRow({new QStandardItem(), new QStandardItem()});
    rows.removeRow(0);
    QCOMPARE(grid.grab().toImage(), builtIn);
    QStandardItemModel oneRow(1, 2);
    grid.setModel(&oneRow);
    QVERIFY(grid.grab().toImage() != builtIn);
}

void LocalizerTest::singleLanguageIsUsed()
{
    writeFile("[Português]\nGridNoDataInfoText=<Nenhum dado>\n");
    auto module = std::make_unique<TDataModule_Library>();
    QCOMPARE(module->cxLocalizer->languageName(), u"Português"_s);
    QCOMPARE(korva::i18n::GridLocalizer::translate(u"GridNoDataInfoText"_s, u"x"_s),
             u"<Nenhum dado>"_s);
    module.reset();
    QCOMPARE(korva::i18n::GridLocalizer::current(), nullptr);
}

void LocalizerTest::unreadableFileGoesToTheExceptionHook()
{
    writeFile("GridNoDataInfoText=before any language\n");
    korva::ui::ModuleApplication application;
    QStringList seen;
    application.setOnException([&](QObject *sender, const std::exception &error) {
        seen << sender->objectName() + u": "_s + QString::fromUtf8(error.what());
    });
    TDataModule_Library module;
    QCOMPARE(seen, QStringList{u"DataModule_Library: "_s + TDataModule_Library::ArquivoTraducao() +
                               u", line 1: a text before the first language"_s});
    QVERIFY(!module.cxLocalizer->isActive());
    QVERIFY(module.Database1 != nullptr);
}

void LocalizerTest::translationFileFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("textOfA"); // when the file reads
    QTest::addColumn<QString>("failure"); // when it does not

    QTest::newRow("comments and blanks") << u"# a\n; b\n\n[L]\n  A = x \n"_s << u"x"_s << QString();
    QTest::newRow("escapes") << u"[L]\nA=tab\\there\\\\\n"_s << u"tab\there\\"_s << QString();
    QTest::newRow("no language") << u"; nothing\n"_s << QString() << u"f defines no language"_s;
    QTest::newRow("unnamed language")
        << u"[]\n"_s << QString() << u"f, line 1: a language needs a name in brackets"_s;
    QTest::newRow("open bracket") << u"[L\n"_s << QString()
                                  << u"f, line 1: a language needs a name in brackets"_s;
    QTest::newRow("no equals") << u"[L]\njust text\n"_s << QString()
                               << u"f, line 2: expected Identifier=Text"_s;
    QTest::newRow("no identifier")
        << u"[L]\n=text\n"_s << QString() << u"f, line 2: expected Identifier=Text"_s;
}

void LocalizerTest::translationFileFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, textOfA);
    QFETCH(QString, failure);
    QString seenFailure;
    QString seenText;
    try {
        const auto file = korva::i18n::TranslationFile::parse(text, u"f"_s);
        seenText = file.languages().first().texts.value(u"A"_s);
    } catch (const korva::i18n::TranslationFileError &error) {
        seenFailure = error.message();
    }
    QCOMPARE(seenFailure, failure);
    QCOMPARE(seenText, textOfA);
}

KORVA_TEST_MAIN(LocalizerTest)
#include "tst_localizer.moc"
