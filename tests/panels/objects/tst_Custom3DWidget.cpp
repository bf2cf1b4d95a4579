/*
 * Tests a panel that shows a built-in or imported 3D model: turning, zooming, importing OBJ files,
 * guessing their unit, fitting the room around the model and changing language. Files, messages
 * and the margin dialog are answered by responders that init installs; they read their answers
 * from members of the class and record what was asked. A test therefore fills these members first,
 * triggers the panel, and then compares model, room, history and records. The responders are
 * global and capture this object, so cleanup removes or replaces them after the scene is cleared.
 */
#include "objpanelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "Custom3DWidget.h"
#include "core/MessageHelpers.h"
#include "core/SceneObject.h"
#include "mainpage/DialogSeams.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QLabel>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <cmath>

// The custom 3D panel on its real form, wired to the real main page; the
// file dialog, the margin dialog and messages answered by the test.
class TestCustom3DWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<PanelScene> mScene;
    Custom3DWidget *mPanel = nullptr;
    // Created anew for each test; replacing or destroying it deletes the model files written
    // there.
    std::unique_ptr<QTemporaryDir> mDir;
    SceneObject *mScreen = nullptr;
    // Texts of the messages shown, in order; a test that expects none checks that it is empty.
    QStringList mMessages;
    // Paths that the file dialog will return, taken from the front, one for each request.
    QStringList mFileAnswers;
    // The reset flag of each opening of the margin dialog: true asks for margins from zero, false
    // for the last ones.
    QList<bool> mAskedResets;
    // Margins in metres that the dialog hands back, in the order left, right, front, back, top,
    // bottom.
    RoomMargins mMargins;
    // The result of the margin dialog; false stands for cancel.
    bool mAccept = true;

    template <class T>
    T *w(const char *name) const
    {
        return child<T>(mPanel, name);
    }
    // Null if the object holds another kind of model; init checks this once, and the tests rely on
    // it.
    Custom3DModel *model() const { return dynamic_cast<Custom3DModel *>(mScreen->model); }

    // Imports through the combo's last item with the dialog answering path.
    void import(const QString &path)
    {
        // The answer has to be queued first, because the index change below opens the file dialog
        // at once.
        mFileAnswers << path;
        auto *combo = w<QComboBox>("comboBox_Model");
        combo->setCurrentIndex(combo->count() - 1);
    }

    // Writes a box between two opposite corners and returns its path. The numbers have no unit;
    // the panel decides on one when it imports the file.
    QString box(const QString &name, QVector3D lo, QVector3D hi)
    {
        return writeBoxObj(QDir(mDir->path()), name, lo, hi);
    }

private slots:
    void initTestCase() { mScene.reset(new PanelScene); }

    void init()
    {
        mDir.reset(new QTemporaryDir);
        mMessages.clear();
        mFileAnswers.clear();
        mAskedResets.clear();
        mMargins = RoomMargins();
        mAccept = true;
        // Each message is recorded and answered with its default button, so nothing waits for a
        // user.
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            mMessages << text;
            return def;
        });
        setFileDialogResponder([this](QWidget *, const FileDialogRequest &) {
            // A request that no test prepared gets a null path, as if the dialog had been
            // cancelled, and not a leftover answer.
            return mFileAnswers.isEmpty() ? QString() : mFileAnswers.takeFirst();
        });
        Custom3DWidget::setRearrangeAsker([this](bool reset, RoomMargins *margins) {
            mAskedResets << reset;
            *margins = mMargins;
            return mAccept;
        });
        mScene->addRoom();
        mScreen = mScene->add(QStringLiteral("Custom"), ObjCustom3D);
        // Stops the test here if the object came without its model, before the next line
        // dereferences it.
        QVERIFY(model());
        // Unlocked before the panel takes the object, so that the panel loads it in the state the
        // tests need.
        model()->positionLocked = false;
        mPanel = mScene->panel<Custom3DWidget>(mScreen);
    }

    void cleanup()
    {
        mScene->clear();
        // An empty responder takes out the lambda, which holds a pointer to this test object and
        // would otherwise stay installed globally.
        setFileDialogResponder({});
        Custom3DWidget::setRearrangeAsker({});
        testsupport::initTestEnvironment();
    }

    void cleanupTestCase() { mScene.reset(); }

    // A rotation drag is one undoable move, made on release; undo turns
    // the model back to where the press found it.
    void rotationDrag()
    {
        auto *slider = w<QSlider>("slider_RotY");
        QSignalSpy moves(mPanel, &Custom3DWidget::sigScreenTransformChanged);
        slider->setSliderDown(true);
        const int start = slider->value();
        // Seven different values, so seven reports; the history still gets one entry, when the
        // slider is released.
        for (int v = start + 1; v <= start + 7; ++v)
            slider->setValue(v);
        slider->setSliderDown(false);
        QCOMPARE(moves.count(), 7);
        QCOMPARE(mScene->undoCount(), 1);
        QVERIFY(model()->rotation.y() != 0.0f);
        mScene->page->undo();
        QCOMPARE(model()->rotation.y(), 0.0f);
        // The undo turned only the model back. Without the reload the spin box would step from the
        // angle at the end of the drag.
        mPanel->refreshFromModel();
        w<QDoubleSpinBox>("spinBox_RotY")->stepUp();
        // The undo removed the drag's entry, so the count of one belongs to this step.
        QCOMPARE(mScene->undoCount(), 1);
    }

    void zoomButtons()
    {
        auto *in = w<QToolButton>("toolButton_ZoomIn");
        auto *shown = w<QLineEdit>("lineEdit_ZoomValue");
        QCOMPARE(shown->text(), QStringLiteral("1.000"));
        // Each click adds a quarter: 1.25, 1.5, 1.75. The tests look at different elements of the
        // scale, since one zoom applies to all three axes.
        for (int i = 0; i < 3; ++i)
            in->click();
        QCOMPARE(shown->text(), QStringLiteral("1.750"));
        QCOMPARE(model()->mModelScale[2], 1.75f);
        QCOMPARE(mScene->undoCount(), 3);
        mScene->page->undo();
        QCOMPARE(model()->mModelScale[0], 1.5f);
        w<QToolButton>("toolButton_ZoomReset")->click();
        QCOMPARE(shown->text(), QStringLiteral("1.000"));

        // Out: quarters, then twentieths, and never below 0.01.
        const QList<float> steps = {0.75f, 0.5f, 0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0.01f, 0.01f};
        // Counted after the reset click, so the sum at the end covers the clicks on zoom out
        // alone.
        const int before = mScene->undoCount();
        for (float expected : steps) {
            // Down to 0.25 a click takes off 0.25, below that 0.05. From 0.05 the next step would
            // reach zero and stops at 0.01 instead; a further click finds nothing to change.
            w<QToolButton>("toolButton_ZoomOut")->click();
            QVERIFY2(qAbs(model()->mModelScale[1] - expected) < 1e-5f,
                     qPrintable(QString::number(double(model()->mModelScale[1]))));
        }
        // The last click changes nothing and leaves no entry.
        QCOMPARE(mScene->undoCount(), before + steps.size() - 1);
    }

    void typedZoom_data()
    {
        // Whether the application writes a decimal comma. It decides only how the zoom is shown;
        // both signs are accepted when typing.
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("emitted");
        QTest::newRow("comma typed") << false << "2,5" << 2.5f << "2.500" << 1;
        QTest::newRow("comma mode") << true << "2,5" << 2.5f << "2,500" << 1;
        QTest::newRow("point in comma mode") << true << "2.5" << 2.5f << "2,500" << 1;
        QTest::newRow("whole") << false << "2" << 2.0f << "2.000" << 1;
        // Zero counts as a number and is raised to the least zoom, whereas a negative number is
        // refused like letters and the old zoom comes back.
        QTest::newRow("zero") << false << "0" << 0.01f << "0.010" << 1;
        QTest::newRow("letters") << false << "x" << 1.0f << "1.000" << 0;
        QTest::newRow("empty") << false << "" << 1.0f << "1.000" << 0;
        QTest::newRow("negative") << false << "-1" << 1.0f << "1.000" << 0;
        // The same zoom typed another way is put into the standard form, but no change is
        // reported.
        QTest::newRow("same") << false << "1.0" << 1.0f << "1.000" << 0;
    }

    void typedZoom()
    {
        QFETCH(bool, comma);
        QFETCH(QString, typed);
        QFETCH(float, zoom);
        QFETCH(QString, shown);
        QFETCH(int, emitted);
        // The global flag is set before the panel is told, as the panel reads it when it rewrites
        // its numbers.
        decimalPointComma = comma;
        mPanel->slotCommaDecimalPointChanged();
        QSignalSpy moves(mPanel, &Custom3DWidget::sigScreenTransformChanged);
        auto *edit = w<QLineEdit>("lineEdit_ZoomValue");
        edit->setText(typed);
        // setText does not emit editingFinished, so the end of typing is signalled by hand.
        emit edit->editingFinished();
        QCOMPARE(model()->mModelScale[0], zoom);
        QCOMPARE(model()->mModelScale[2], zoom);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(moves.count(), emitted);
        // A typed zoom changes the model without a history entry, unlike the zoom buttons.
        QCOMPARE(mScene->undoCount(), 0);
    }

    // The unit is guessed from the model's top; the list then names the file.
    void importGuessesUnit_data()
    {
        // Height of the box in the file's own numbers, from which the unit is guessed.
        QTest::addColumn<float>("top");
        QTest::addColumn<int>("unit");
        QTest::newRow("1.8 m") << 1.8f << 0;
        // Read as feet, 25 is 7.62 m. The centimetre and millimetre rows both come to 1.8 m in the
        // same way.
        QTest::newRow("25 ft") << 25.0f << 4;
        QTest::newRow("180 cm") << 180.0f << 1;
        QTest::newRow("1800 mm") << 1800.0f << 2;
    }

    void importGuessesUnit()
    {
        QFETCH(float, top);
        QFETCH(int, unit);
        const QString path = box(QStringLiteral("stage.obj"), QVector3D(-1, 0, -1), QVector3D(1, top, 1));
        import(path);
        // Checked first, so that a failed import shows the loader's message and not a puzzling
        // difference in the model.
        QVERIFY2(mMessages.isEmpty(), qPrintable(mMessages.join('\n')));
        QCOMPARE(model()->mShape3DType, int(Custom3DImported));
        QCOMPARE(model()->mLengthUnit, unit);
        QCOMPARE(w<QComboBox>("comboBox_ModelUnit")->currentIndex(), unit);
        auto *combo = w<QComboBox>("comboBox_Model");
        // The default, the file and the import item; before an import there are two.
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(1), QStringLiteral("stage.obj"));
        QCOMPARE(combo->currentIndex(), 1);
        // The setting keeps the full path of the file, not just its folder.
        QCOMPARE(QSettings().value(QStringLiteral("defaultProjectDir")).toString(), QFileInfo(path).absoluteFilePath());
        // The bounds are shown in the file's numbers, without conversion to metres: 180 cm reads
        // 180.000.
        QCOMPARE(w<QLineEdit>("lineEdit_BoundMaxY")->text(), QString::number(double(top), 'f', 3));

        // "Default" is millimetres without a guess; the file again guesses again.
        combo->setCurrentIndex(0);
        QCOMPARE(model()->mShape3DType, int(Custom3DDefault));
        QCOMPARE(model()->mLengthUnit, 2);
        combo->setCurrentIndex(1);
        QCOMPARE(model()->mLengthUnit, unit);
    }

    // A file the loader refuses: its message, the model shown before kept
    // (type, file and list), no unit guess and no room change.
    void badObj_data()
    {
        // A null text and an empty one are different cases here: only a null text leaves the file
        // unwritten, while an empty one creates a file of no length.
        QTest::addColumn<QString>("content"); // null: no file at all
        QTest::addColumn<bool>("importedBefore");
        QTest::newRow("missing, default shown") << QString() << false;
        QTest::newRow("empty, default shown") << QString("") << false;
        QTest::newRow("not a model, default shown") << QString("\x01\x02 this is no model {}") << false;
        QTest::newRow("missing, file shown") << QString() << true;
        QTest::newRow("not a model, file shown") << QString("solid nonsense\n") << true;
    }

    void badObj()
    {
        QFETCH(QString, content);
        QFETCH(bool, importedBefore);
        QString good;
        if (importedBefore) {
            good = box(QStringLiteral("good.obj"), QVector3D(-1, 0, -1), QVector3D(1, 2, 1));
            import(good);
            QCOMPARE(model()->mShape3DType, int(Custom3DImported));
        }
        // Taken after the good import, so the comparison is with the model that was shown when the
        // bad file was chosen.
        const int type = model()->mShape3DType;
        const int unit = model()->mLengthUnit;
        const float top = model()->getModelBounds()->maxY;
        const QString bad = QDir(mDir->path()).filePath(QStringLiteral("bad.obj"));
        if (!content.isNull()) {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content.toLatin1());
        }
        // Drops anything reported so far; the single message expected below must come from the bad
        // file.
        mMessages.clear();
        // The spies start after the good import too, so they count only what the refused file
        // causes.
        QSignalSpy moves(mPanel, &Custom3DWidget::sigScreenTransformChanged);
        QSignalSpy rooms(mPanel, &Custom3DWidget::sigRoomSizeChanged);
        import(bad);
        QCOMPARE(mMessages.size(), 1);
        QCOMPARE(model()->mShape3DType, type);
        QCOMPARE(model()->mModelFile, good);
        QCOMPARE(model()->mLengthUnit, unit);
        QVERIFY(model()->getModelBounds());
        QCOMPARE(model()->getModelBounds()->maxY, top);
        auto *combo = w<QComboBox>("comboBox_Model");
        // The bad name must not enter the list: three items with a good file, two without, and the
        // selection returns from the import item to the model in use.
        QCOMPARE(combo->count(), importedBefore ? 3 : 2);
        QCOMPARE(combo->currentIndex(), importedBefore ? 1 : 0);
        QCOMPARE(moves.count(), 0);
        QCOMPARE(rooms.count(), 0);
        QCOMPARE(globalSettings.roomWidth, 8.0f);
    }

    // The room fits the model as it stands: unit, zoom and turn; one
    // room-size entry that undo takes back.
    void rearrange_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<float>("turn");
        QTest::addColumn<QVector<float>>("margins"); // left, right, front, back, top, bottom
        QTest::addColumn<QVector3D>("room");
        QTest::addColumn<QVector3D>("position");
        const QVector<float> ones{1, 1, 1, 1, 1, 1};
        // The box is 1.0 x 1.8 x 0.6 m. With 1 m on each side the room becomes 1 + 2 = 3, 1.8 + 2
        // = 3.8 and 0.6 + 2 = 2.6, and the model stands at the height of the bottom margin, 1.
        QTest::newRow("1 m margins") << 1.0f << 0.0f << ones << QVector3D(3.0f, 3.8f, 2.6f) << QVector3D(0, 1, 0);
        // The width is still 2 + 1 + 0 = 3, but unequal margins move the model off the centre by
        // (2 - 0) / 2 = 1.
        QTest::newRow("left 2 right 0") << 1.0f << 0.0f << QVector<float>{2, 0, 1, 1, 1, 1}
                                        << QVector3D(3.0f, 3.8f, 2.6f) << QVector3D(1, 1, 0);
        // The zoom applies to the model and not to the margins: 2 * 1 + 2 = 4, 2 * 1.8 + 2 = 5.6
        // and 2 * 0.6 + 2 = 3.2.
        QTest::newRow("zoom 2") << 2.0f << 0.0f << ones << QVector3D(4.0f, 5.6f, 3.2f) << QVector3D(0, 1, 0);
        // After a quarter turn width and depth change places, so the fit uses the turned outline.
        QTest::newRow("turned a quarter") << 1.0f << 90.0f << ones << QVector3D(2.6f, 3.8f, 3.0f)
                                          << QVector3D(0, 1, 0);
        // The sums, 601, 301.8 and 600.6, are cut to the largest room. An infinite x marks a row
        // whose position is not compared.
        QTest::newRow("beyond the limits") << 1.0f << 0.0f << QVector<float>{300, 300, 300, 300, 300, 0}
                                           << QVector3D(370, 100, 120) << QVector3D(qInf(), 0, 0);
    }

    void rearrange()
    {
        QFETCH(float, zoom);
        QFETCH(float, turn);
        QFETCH(QVector<float>, margins);
        QFETCH(QVector3D, room);
        QFETCH(QVector3D, position);
        import(box(QStringLiteral("hall.obj"), QVector3D(-500, 0, -300), QVector3D(500, 1800, 300)));
        // A top of 1800 is read as millimetres; the expected rooms depend on this.
        QCOMPARE(model()->mLengthUnit, 2);
        // Zoom and turn are written straight to the model. The panel's controls are not used, so
        // the fit has to read the model and not the fields.
        std::fill(model()->mModelScale, model()->mModelScale + 3, zoom);
        model()->rotation.setY(turn);
        mMargins = {margins[0], margins[1], margins[2], margins[3], margins[4], margins[5]};
        // Starts from an empty history, so that the count of one below is the change of the room
        // alone.
        mScene->page->resetCommandCareTaker();
        QSignalSpy refs(mPanel, &Custom3DWidget::sigRefPosChanged);

        w<QPushButton>("pushButton_RearangeSpace")->click();
        // The first opening after an import asks for margins from zero.
        QCOMPARE(mAskedResets, QList<bool>{true});
        const QVector3D size(mScene->room->width, mScene->room->height, mScene->room->depth);
        QVERIFY2((size - room).length() < 1e-4f, qPrintable(QStringLiteral("%1 %2 %3").arg(size.x()).arg(size.y()).arg(size.z())));
        // The size is held both in the room and in the global settings, and the two must agree.
        QCOMPARE(globalSettings.roomWidth, mScene->room->width);
        QCOMPARE(globalSettings.roomDepth, mScene->room->depth);
        if (!std::isinf(position.x()))
            QVERIFY2((model()->position - position).length() < 1e-4f,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(model()->position.x()).arg(model()->position.y()).arg(model()->position.z())));
        QCOMPARE(refs.count(), 1);
        // The reference point moves with the room's corner, so the global copy has to follow the
        // new size.
        QCOMPARE(refPosition, mScene->room->refPos);
        QCOMPARE(mScene->undoCount(), 1);
        mScene->page->undo();
        QCOMPARE(mScene->room->width, 8.0f);
        QCOMPARE(mScene->room->depth, 10.0f);

        // The next opening starts from the last margins, after another
        // model from zeros.
        w<QPushButton>("pushButton_RearangeSpace")->click();
        w<QComboBox>("comboBox_Model")->setCurrentIndex(0);
        w<QPushButton>("pushButton_RearangeSpace")->click();
        // The inner brackets are needed: without them the macro would take the commas in the list
        // as separators of its own arguments.
        QCOMPARE(mAskedResets, (QList<bool>{true, false, true}));
    }

    void rearrangeCancelled()
    {
        // The margins are usable ones, so only the refusal can keep the room from changing.
        mAccept = false;
        mMargins = {1, 1, 1, 1, 1, 1};
        w<QPushButton>("pushButton_RearangeSpace")->click();
        QCOMPARE(mAskedResets.size(), 1);
        QCOMPARE(mScene->room->width, 8.0f);
        QCOMPARE(mScene->undoCount(), 0);
    }

    // Without a mesh there is nothing to fit: the user is told, nothing moves.
    void rearrangeWithoutMesh()
    {
        model()->mShape3DType = Custom3DImported; // nothing imported yet
        const QVector3D where = model()->position;
        w<QPushButton>("pushButton_RearangeSpace")->click();
        QCOMPARE(mMessages.size(), 1);
        // The message comes in place of the margin dialog, not after it.
        QVERIFY(mAskedResets.isEmpty());
        QCOMPARE(mScene->room->width, 8.0f);
        QCOMPARE(model()->position, where);
        QCOMPARE(mScene->undoCount(), 0);
    }

    // After a language change the model list follows the model shown.
    void languageChange()
    {
        import(box(QStringLiteral("stage.obj"), QVector3D(-1, 0, -1), QVector3D(1, 2, 1)));
        // sendEvent delivers at once. No translator is installed yet, so the texts stay English
        // and only the rebuilding of the list is tested.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(mPanel, &change);
        auto *combo = w<QComboBox>("comboBox_Model");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QStringLiteral("Default"));
        QCOMPARE(combo->itemText(1), QStringLiteral("stage.obj"));
        QCOMPARE(combo->itemText(2), QStringLiteral("<Import from file>"));
        // The selection must return to the file. Ending on another item would show a different
        // model or ask for a file.
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(model()->mShape3DType, int(Custom3DImported));

        // In Chinese the list and the texts the panel writes follow too.
        QTranslator chinese;
        // Loaded from the application's resources, so the translation has to be built into the
        // test program.
        QVERIFY(chinese.load(QStringLiteral(":/translations/Trelvo_zh_CN.qm")));
        QCoreApplication::installTranslator(&chinese);
        // The application posts the change to its windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(combo->itemText(0), QStringLiteral("默认"));
        QCOMPARE(combo->itemText(2), QStringLiteral("<从文件导入>"));
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(w<QLabel>("label_ObjType")->text(), QStringLiteral("3D模型"));
        QCOMPARE(w<QPushButton>("pushButton_RearangeSpace")->text(), QStringLiteral("重新布置空间"));
        // Takes the translator out and delivers the change at once, so that later tests find the
        // English texts again.
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(combo->itemText(0), QStringLiteral("Default"));
    }
};

TRELVO_TEST(TestCustom3DWidget, "Custom3DWidget")
#include "tst_Custom3DWidget.moc"
