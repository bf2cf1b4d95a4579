#include "../../mainpage/treefixture.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "testsupport.h"

#include "core/MessageHelpers.h"
#include "core/Optics.h"
#include "mainpage/LayoutEstimates.h"
#include "panels/screens/FulldomeWidget.h"
#include "panels/screens/HalfdomeWidget.h"
#include "shapes/FulldomeModel.h"
#include "shapes/HalfdomeModel.h"
#include "tree/SceneWidget.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include <memory>

// The layout assist of both dome panels on their real forms, with the real
// scene tree adding and removing the layout projectors: the rule by
// quantity sizes the images by rows and hands one projector to the
// arrangement, the full dome's distance slider arranges at every step, and
// the arrangement refuses a dome a project left without height.
class TestDomeLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainPage> mPage;
    std::unique_ptr<TreeFixture> mNodes;
    std::unique_ptr<SceneWidget> mTree;
    std::unique_ptr<ScreenPanelBase> mPanel;
    QStringList mMessages;

    template <class T>
    T *w(const char *name) const
    {
        T *widget = mPanel->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // A dome of the kind shown in its panel, wired as the inspector wires it.
    ScreenShapeModel *shownDome(bool full, float radius)
    {
        ScreenShapeModel *dome = full ? static_cast<ScreenShapeModel *>(
                                            mNodes->screen<FulldomeModel>(QStringLiteral("Dome"), ObjFulldome))
                                      : mNodes->screen<HalfdomeModel>(QStringLiteral("Dome"), ObjHalfdome);
        dome->mRadius = radius;
        dome->mQtyModel = QStringLiteral("QZ-C4300H");
        dome->mDistModel = dome->mQtyModel;
        // Images of any size pass the luminance test.
        dome->mQtyLumLimit = 0.0f;
        if (full)
            mPanel.reset(new FulldomeWidget);
        else
            mPanel.reset(new HalfdomeWidget);
        ScreenPanelBase *p = mPanel.get();
        connect(p, &ScreenPanelBase::sigAddProjectors, mTree.get(), &SceneWidget::slotAddProjectors);
        connect(p, &ScreenPanelBase::sigDeleteSceneObj, mPage.get(), &MainPage::slotDeleteSceneObj);
        connect(p, &ScreenPanelBase::sigBeginLoadProgressBar, mPage.get(), &MainPage::sigBeginLoadProgressBar);
        connect(p, &ScreenPanelBase::sigUpdateProgressBar, mPage.get(), &MainPage::sigUpdateProgressBar);
        connect(p, &ScreenPanelBase::sigIncProgressBar, mPage.get(), &MainPage::sigIncProgressBar);
        connect(p, &ScreenPanelBase::sigEndLoadProgressBar, mPage.get(), &MainPage::sigEndLoadProgressBar);
        mPanel->setSceneObject(dome->owner);
        return dome;
    }

    bool progressOpen() const { return mPage->loadProgressDialog() && mPage->loadProgressDialog()->isVisible(); }

private slots:
    void initTestCase() { registerMainPageTypes(); }

    void init()
    {
        testsupport::initTestEnvironment();
        setMessageResponder([this](const QString &, const QString &text, int, int def) {
            mMessages << text;
            return def;
        });
        globalSettings.roomWidth = 8.0f;
        globalSettings.roomHeight = 4.5f;
        globalSettings.roomDepth = 10.0f;
        mMessages.clear();
        mPage.reset(new MainPage);
        mNodes.reset(new TreeFixture(mPage.get()));
        mTree.reset(new SceneWidget);
        mTree->setCommandCareTaker(mPage->commandCareTaker());
        connect(mTree.get(), &SceneWidget::sigAddProjector, mPage.get(), &MainPage::slotAddProjector);
    }

    void cleanup()
    {
        mPanel.reset();
        if (QProgressDialog *dialog = mPage->loadProgressDialog())
            dialog->hide();
        mTree.reset();
        mNodes.reset();
        mPage.reset();
        testsupport::initTestEnvironment();
    }

    // A 16:9 model, blends of 10 %: the images follow from the rows alone;
    // the count typed is added, the layout distance is its throw for the
    // image width, and the arrangement lays that count out rather than
    // counting for itself.
    void quantityByRows_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<float>("radius");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("inch");
        QTest::addColumn<float>("width");
        QTest::newRow("full dome, 2 rows") << true << 3.0f << 2 << "208.1" << 4.61f;
        QTest::newRow("full dome, 1 row") << true << 3.0f << 1 << "378.4" << 8.38f;
        QTest::newRow("half dome, 2 rows") << false << 4.0f << 2 << "277.5" << 6.14f;
    }
    void quantityByRows()
    {
        QFETCH(bool, full);
        QFETCH(float, radius);
        QFETCH(int, rows);
        QFETCH(QString, inch);
        QFETCH(float, width);
        ScreenShapeModel *dome = shownDome(full, radius);
        QCOMPARE(dome->mBlendV, 10.0f);
        QSignalSpy arrange(mPanel.get(), &ScreenPanelBase::sigStartAutoArrange);
        QSignalSpy direct(mPanel.get(), &ScreenPanelBase::sigLayoutPrjToScreen);
        w<QSpinBox>("spinBox_QuantityRows")->setValue(rows);
        w<QSpinBox>("spinBox_QuantityProjectorCount")->setValue(3);
        QCOMPARE(w<QLineEdit>("lineEdit_QuantityImageSize")->text(), inch);
        QVERIFY(qAbs(dome->mLayoutImageSize.width() - width) < 0.01);
        QVERIFY(qAbs(dome->mLayoutImageSize.height() - width * 9.0 / 16.0) < 0.01);
        QCOMPARE(dome->mLayoutPrjs.size(), 3);
        const float throwRatio = float(dome->mLayoutPrjs.first()->mThrowRatio);
        QVERIFY(qAbs(dome->mLayoutDistance - throwRatio * float(dome->mLayoutImageSize.width())) < 1e-3f);
        QVERIFY(!dome->mLayoutAssisted);
        QCOMPARE(arrange.count(), 1);
        QCOMPARE(direct.count(), 0);
        QVERIFY(!progressOpen());
    }

    // No row count meets a 50-inch limit on a 3 m dome (16 rows give 59.1
    // inch): Best falls back to one row of one projector.
    void bestWithoutHitShowsOneAndOne()
    {
        ScreenShapeModel *dome = shownDome(true, 3.0f);
        dome->mQtyImageSizeLimit = 50.0f;
        const QSizeF sixteen = dome->calcPerImageSize(0, 16, 16.0f / 9.0f);
        QCOMPARE(QString::number(double(calcDiagonalInch(float(sixteen.width()), float(sixteen.height()))), 'f', 1),
                 QStringLiteral("59.1"));
        w<QSpinBox>("spinBox_QuantityRows")->setValue(3);
        QTest::mouseClick(w<QPushButton>("pushButton_QuantityLayoutBest"), Qt::LeftButton);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityProjectorCount")->value(), 1);
        QCOMPARE(w<QSpinBox>("spinBox_QuantityRows")->value(), 1);
        QCOMPARE(dome->mLayoutPrjs.size(), 1);
    }

    // The full dome arranges at every step of its distance slider, the half
    // dome once, on the release.
    void distanceSlider_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("arrangements");
        QTest::newRow("full dome") << true << 3;
        QTest::newRow("half dome") << false << 1;
    }
    void distanceSlider()
    {
        QFETCH(bool, full);
        QFETCH(int, arrangements);
        ScreenShapeModel *dome = shownDome(full, 3.0f);
        dome->mLayoutRule = 2;
        mTree->slotAddProjectors(dome->owner, dome->mDistModel, QString(), 1);
        mPanel->refreshFromModel();
        QSignalSpy arrange(mPanel.get(), &ScreenPanelBase::sigStartAutoArrange);
        auto *slider = w<QSlider>("slider_LayoutDistance");
        dragSlider(slider, {slider->value() + 5, slider->value() + 10, slider->value() + 15});
        QCOMPARE(arrange.count(), arrangements);
        QVERIFY(qAbs(float(w<QDoubleSpinBox>("spinBox_LayoutDistance")->value()) - dome->mLayoutDistance) < 0.01f);
    }

    // A dome without height or with blends of 100 % is refused by the
    // arrangement with the reason, before any projector is placed.
    void arrangementRefusesDome_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("field");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("refusal");
        QTest::newRow("radius 0") << true << "radius" << 0.0f << int(LayoutRefusal::BadScreenSize);
        QTest::newRow("open rate 200") << true << "openRate" << 200.0f << int(LayoutRefusal::BadScreenSize);
        QTest::newRow("cap size 0") << false << "capSize" << 0.0f << int(LayoutRefusal::BadScreenSize);
        QTest::newRow("blend V 100") << true << "blendV" << 100.0f << int(LayoutRefusal::BadBlend);
        QTest::newRow("half dome blend H 120") << false << "blendH" << 120.0f << int(LayoutRefusal::BadBlend);
    }
    void arrangementRefusesDome()
    {
        QFETCH(bool, full);
        QFETCH(QString, field);
        QFETCH(float, value);
        QFETCH(int, refusal);
        ScreenShapeModel *dome = shownDome(full, 3.0f);
        dome->mLayoutRule = 2;
        mTree->slotAddProjectors(dome->owner, dome->mDistModel, QString(), 1);
        ProjectorModel *ref = dome->mLayoutPrjs.value(0);
        QVERIFY(ref);
        const QVector3D placed = ref->position;
        if (field == "radius")
            dome->mRadius = value;
        else if (field == "openRate")
            dome->mOpenRate = value;
        else if (field == "capSize")
            dome->mCapSize = value;
        else if (field == "blendV")
            dome->mBlendV = value;
        else
            dome->mBlendH = value;
        connect(mPanel.get(), &ScreenPanelBase::sigStartAutoArrange, mPage.get(), &MainPage::slotStartAutoArrange);
        mMessages.clear();
        QTest::mouseClick(w<QPushButton>("pushButton_StartLayoutAssist"), Qt::LeftButton);
        QCOMPARE(mMessages,
                 QStringList{layoutRefusalText(LayoutRefusal(refusal), globalSettings.projectorLimit)});
        QCOMPARE(ref->position, placed);
        QCOMPARE(mPage->pendingArrangeKind(), 0);
        QVERIFY(!progressOpen());
    }
};

TRELVO_TEST(TestDomeLayout, "DomeLayout")
#include "tst_DomeLayout.moc"
