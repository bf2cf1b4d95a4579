/*
 * Checks at run time, through Qt's meta-object data, that signals emitted by the inspector's
 * panels reappear on the inspector under the expected name. The data function makes one row per
 * panel, plus one for the layout section of a screen panel. The test then walks the signals of
 * that object, emits each with empty arguments and compares what a log attached to the inspector
 * has recorded. One inspector is shared by the rows, so the log is cleared before each emission.
 */
#include "testregistry.h"
#include "treefixture.h"

#include "core/GlobalSettings.h"
#include "panels/screens/LayoutAssistSection.h"
#include "panels/screens/ScreenPanelBase.h"
#include "tree/InspectorWidget.h"

#include <QMetaMethod>
#include <QVector3D>
#include <QtTest>

#include <array>
#include <memory>

// The inspector's relay: every signal a panel declares comes out of the
// inspector once, under the name the main window connects.
class TestInspectorRelay : public QObject
{
    Q_OBJECT

    std::unique_ptr<InspectorWidget> mInspector;

    // The inspector signal a panel signal feeds.
    static QString relayedAs(const QByteArray &name)
    {
        if (name == "sigScreenOpacityChanged")
            return QStringLiteral("sigRequestUpdateScene");
        if (name == "sigAnalyzeActiveChanged" || name == "sigDepthAnalysisActiveChanged")
            return QStringLiteral("sigBrightnessActiveChanged");
        return QString::fromLatin1(name);
    }

    // Emits signal with empty arguments: null pointers, zeros, empty texts.
    static bool emitEmpty(QObject *panel, const QMetaMethod &signal)
    {
        QString text;
        QList<ProjectorModel *> list;
        QVector3D vector;
        std::array<std::array<char, 16>, 10> zeros{};
        // Slots past the signal's own parameters stay default-constructed, and the first such slot
        // ends the argument list for invoke. A signal may have ten parameters at most, the size of
        // both arrays.
        std::array<QGenericArgument, 10> args;
        const QList<QByteArray> types = signal.parameterTypes();
        for (int i = 0; i < types.size(); ++i) {
            // A type not named below gets sixteen zero bytes, which reads as a null pointer, 0 or
            // false. Class types need a real object, because the receiving slots use them as such.
            void *data = zeros[i].data();
            if (types[i] == "QString")
                data = &text;
            else if (types[i] == "QList<ProjectorModel*>")
                data = &list;
            else if (types[i] == "QVector3D")
                data = &vector;
            args[i] = QGenericArgument(types[i].constData(), data);
        }
        return signal.invoke(panel, Qt::DirectConnection, args[0], args[1], args[2], args[3], args[4], args[5],
                             args[6], args[7], args[8], args[9]);
    }

private slots:
    void initTestCase() { mInspector.reset(new InspectorWidget); }
    void cleanupTestCase()
    {
        mInspector.reset();
        refPosition = QVector3D();
    }

    // And of a screen panel's layout section, passed on by the panel.
    void everyPanelSignalComesOutOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("section");
        for (int kind = ObjSpace; kind <= ObjCustom3D; ++kind) {
            QWidget *panel = mInspector->panelForKind(kind);
            if (!panel)
                continue;
            QTest::newRow(panel->metaObject()->className()) << kind << false;
            if (qobject_cast<ScreenPanelBase *>(panel))
                QTest::newRow(qPrintable(QStringLiteral("%1 layout").arg(panel->metaObject()->className())))
                    << kind << true;
        }
    }
    void everyPanelSignalComesOutOnce()
    {
        QFETCH(int, kind);
        QFETCH(bool, section);
        QWidget *owner = mInspector->panelForKind(kind);
        // The cast holds because section rows are made only for panels that passed the
        // qobject_cast in the data function.
        QWidget *panel = section ? static_cast<ScreenPanelBase *>(owner)->layoutSection() : owner;
        QVERIFY(panel);
        SignalLog log(mInspector.get());
        const QMetaObject *meta = panel->metaObject();
        int relayed = 0;
        // Starting at QWidget's method count leaves out the signals inherited from QWidget and
        // QObject, but keeps those of a shared panel base class.
        for (int i = QWidget::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod signal = meta->method(i);
            // moc lists a signal with default arguments again in shorter, cloned forms; only the
            // full form is emitted.
            if (signal.methodType() != QMetaMethod::Signal || (signal.attributes() & QMetaMethod::Cloned))
                continue;
            log.clear();
            QVERIFY2(emitEmpty(panel, signal), signal.methodSignature().constData());
            // A section's signal goes on where its panel has one like it.
            const bool passedOn = owner->metaObject()->indexOfSignal(signal.methodSignature().constData()) >= 0;
            const QStringList expected = passedOn ? QStringList{relayedAs(signal.name())} : QStringList();
            QVERIFY2(log.names() == expected, qPrintable(signal.methodSignature() + " -> " + log.names().join(',')));
            ++relayed;
        }
        // Without this, a panel whose signals were not found would pass with nothing checked.
        QVERIFY(relayed > 0);
    }
};

TRELVO_TEST(TestInspectorRelay, "InspectorRelay")
#include "tst_InspectorRelay.moc"
