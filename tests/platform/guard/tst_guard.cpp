#include "platform/guard/Guard.h"

#include <QTest>

#include <stdexcept>

namespace {

QObject *s_seenSender = nullptr;
QString s_seenMessage;

void recordException(QObject *sender, const std::exception &error)
{
    s_seenSender = sender;
    s_seenMessage = QString::fromUtf8(error.what());
}

void throwFromHandler(QObject *, const std::exception &)
{
    throw std::runtime_error("handler failed");
}

} // namespace

// The guard as a library without Widgets sees it: the log when nothing is installed, else the
// installed handler with the sender; nothing escapes either way.
class GuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        s_seenSender = nullptr;
        s_seenMessage.clear();
    }
    void cleanup() { korva::setExceptionHandler(nullptr); }

    void logsWithoutInstalledHandler()
    {
        QObject sender;
        QTest::ignoreMessage(QtCriticalMsg, "Falha ao abrir");
        QVERIFY(!korva::guard(&sender, [] { throw std::runtime_error("Falha ao abrir"); }));
        QTest::ignoreMessage(QtCriticalMsg, "Unknown exception");
        QVERIFY(!korva::guard(&sender, [] { throw 42; }));
    }

    void installedHandlerGetsSenderAndMessage()
    {
        QObject sender;
        korva::setExceptionHandler(&recordException);
        QVERIFY(!korva::guard(&sender, [] { throw std::logic_error("Lote inválido"); }));
        QCOMPARE(s_seenSender, &sender);
        QCOMPARE(s_seenMessage, QStringLiteral("Lote inválido"));
        QVERIFY(korva::guard(&sender, [] {}));
        QCOMPARE(s_seenMessage, QStringLiteral("Lote inválido"));
    }

    void throwingHandlerStaysInside()
    {
        QObject sender;
        korva::setExceptionHandler(&throwFromHandler);
        QVERIFY(!korva::guard(&sender, [] { throw std::runtime_error("first"); }));
    }

    void connectedHandlerIsGuarded()
    {
        QObject sender;
        korva::setExceptionHandler(&recordException);
        korva::connect(&sender, &QObject::objectNameChanged, &sender, [](QObject *source) {
            throw std::runtime_error(source->objectName().toStdString());
        });
        sender.setObjectName(QStringLiteral("Etiqueta"));
        QCOMPARE(s_seenSender, &sender);
        QCOMPARE(s_seenMessage, QStringLiteral("Etiqueta"));
    }
};

QTEST_GUILESS_MAIN(GuardTest)
#include "tst_guard.moc"
