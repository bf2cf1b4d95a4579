#include "layoutcoverage.h"
#include "layoutwindowfixture.h"
#include "testregistry.h"

#include "core/GlobalSettings.h"
#include "core/ModelRegistry.h"
#include "core/Optics.h"
#include "core/SceneObject.h"
#include "core/SpaceModel.h"
#include "core/Units.h"
#include "mainpage/LayoutEstimates.h"
#include "mainpage/MainPage.h"
#include "panels/screens/ScreenPanelBase.h"
#include "projectors/ProjectorModel.h"
#include "shapes/FulldomeModel.h"
#include "shapes/ScreenShapeModel.h"
#include "tree/InspectorWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <cmath>

namespace {

// Every shape with a layout assist, as the scene tree adds it.
const ShapeCase kCoverageShapes[] = {
    {"FlatScreen", "actionAddFlatScreen", {}}, {"CurvedScreen", "actionAddCurvedScreen", {}},
    {"FullDome", "actionAddFullDome", {}},     {"HalfDome", "actionAddHalfDome", {}},
    {"PartialDome", "actionAddPartialDome", {}}, {"Horseshoe", "actionAddHorseshoe", {}},
    {"Cylinder", "actionAddCylinder", {}},     {"RoundCave", "actionAddRoundCave", {}},
};

// The small room, width x height x depth.
const QVector3D kSmallRoom(4.0f, 3.0f, 4.0f);

// What a designer does in the small room before a layout: the screen
// fitted to the room (its Fit, or a partial dome's radius), and under the
// rule by distance a distance that leaves the projectors room, per shape
// in the order of kCoverageShapes.
const double kSmallRoomDistance[] = {2.5, 2.5, 1.0, 1.2, 1.5, 3.0, 3.0, 3.0};
constexpr double kSmallPartialDomeRadius = 1.8;

// Least share of the surface a layout lights.
constexpr double kLeastLit = 0.99;

// Layouts that still fall short of the check: too little lit, bodies left in
// another's light or overlapping uncounted. They are expected to fail until
// mended; one that passes fails the table, so the list only shrinks.
const char *const kKnownShort[] = {
    "HalfDome QZ-N5200U desktop quantity room-4x3x4",
    "HalfDome QZ-N5200U ceiling quantity room-4x3x4",
    "HalfDome QZ-C4300H desktop quantity room-4x3x4",
    "HalfDome QZ-C4300H ceiling quantity room-4x3x4",
    // Short since desk bodies no longer sink below their stand to clear the
    // light across the ring.
    "Cylinder QZ-N5200U desktop distance room-4x3x4",
    // Laid out inside the room since the light clearance stopped sinking
    // bodies through the floor (they were refused with a report naming no
    // throw that fits); bodies across the ring shade some images, counted.
    "Cylinder QZ-N5200U desktop quantity room-4x3x4",
    "Cylinder QZ-N5200U ceiling distance room-4x3x4",
};

// Typed counts and rows that still fall short, as above.
const char *const kTypedShort[] = {
    "typed HalfDome QZ-N5200U quantity",
};

template <size_t N>
bool listed(const char *const (&list)[N], const QString &tag)
{
    for (const char *known : list) {
        if (tag == QLatin1String(known))
            return true;
    }
    return false;
}

bool knownShort(const QString &tag)
{
    return listed(kKnownShort, tag);
}

// With this set (not "0") the table only reports its figures: a row fails
// only when its set-up did not happen.
bool coverageReportOnly()
{
    const QByteArray value = qgetenv("TRELVO_COVERAGE_REPORT");
    return !value.isEmpty() && value != "0";
}

} // namespace

// Every shape laid out from its panel in the real window, by quantity and by
// distance, from a desk and from a ceiling, with a lens that centres its
// image and with one that casts it wholly above its axis, in the default
// room and in a small one (the screen fitted to it), collision free left on
// as a new screen has it. A coverage check of its own (not the view's depth
// maps) measures each layout: the surface it means to fill (a dome from its
// equator up) must be lit, every image centre must land on the screen, and
// bodies may overlap, or stand in another projector's light, only where the
// status bar counts them. A refused layout must say why; one that stands
// projectors outside the room says so and what to change instead. Each row
// prints its figures; the table of all comes at the end and in
// test-frames/layout-coverage.txt.
class TestLayoutCoverage : public QObject, protected LayoutWindowCase
{
    Q_OBJECT

    // One row's figures.
    struct CoverageRow {
        QString tag;
        int projectors = 0;
        double lit = 0.0, lit2 = 0.0, lit3 = 0.0;
        int centresMissing = 0;
        int overlaps = 0;
        int overlapsShown = 0;
        int shaded = 0;
        int shadedUncounted = 0;
        QString refusal;
        // the row and the coverage check alone
        qint64 ms = 0;
        qint64 checkMs = 0;
    };

    static QString rowLine(const CoverageRow &r)
    {
        if (!r.refusal.isEmpty())
            return QStringLiteral("%1 | %2%3 | %4 ms")
                .arg(r.tag, r.refusal.startsWith(QLatin1String("reported: ")) ? QString() : QStringLiteral("refused: "),
                     r.refusal)
                .arg(r.ms);
        return QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 (%8 shown) | %9 (%10 uncounted) | %11 ms (check %12)")
            .arg(r.tag)
            .arg(r.projectors)
            .arg(100.0 * r.lit, 0, 'f', 2)
            .arg(100.0 * r.lit2, 0, 'f', 2)
            .arg(100.0 * r.lit3, 0, 'f', 2)
            .arg(r.centresMissing)
            .arg(r.overlaps)
            .arg(r.overlapsShown)
            .arg(r.shaded)
            .arg(r.shadedUncounted)
            .arg(r.ms)
            .arg(r.checkMs);
    }

    QVector3D mDefaultRoom;
    QVector<CoverageRow> mTable;
    QString mPositions;
    QElapsedTimer mTableClock;
    QElapsedTimer mRowClock;

    static QVector3D roomSize()
    {
        return QVector3D(globalSettings.roomWidth, globalSettings.roomHeight, globalSettings.roomDepth);
    }
    static bool sameSize(const QVector3D &a, const QVector3D &b)
    {
        return (a - b).length() < 1e-3f;
    }

    // The room resized in its panel, as a user types the sizes.
    bool setRoom(const QVector3D &size)
    {
        if (sameSize(roomSize(), size))
            return true;
        SceneObject *room = child(QStringLiteral("Space"));
        if (!room)
            return false;
        select(room);
        QWidget *panel = inspector()->panelForKind(ObjSpace);
        if (!panel)
            return false;
        const char *names[3] = {"spinBox_Width", "spinBox_Height", "spinBox_Depth"};
        for (int axis = 0; axis < 3; ++axis) {
            auto *spin = panel->findChild<QDoubleSpinBox *>(QLatin1String(names[axis]));
            if (!spin)
                return false;
            spin->setValue(double(metreToUnit(size[axis], lengthUnit)));
        }
        return sameSize(roomSize(), size) && currentSpace
               && sameSize(QVector3D(currentSpace->width, currentSpace->height, currentSpace->depth), size);
    }

    // Every drawn vertex of the screen inside the room's box.
    static bool belowFloor(const ProjectorModel &prj)
    {
        if (!currentSpace)
            return false;
        const BoundingBox body = layoutmath::placedBodyBox(prj, 0.0f, 0.0f, 0.0f);
        for (int i = 0; i < 8; ++i) {
            const QVector3D corner = body.placement.map(QVector3D(i & 1 ? body.maxX : body.minX,
                                                                  i & 2 ? body.maxY : body.minY,
                                                                  i & 4 ? body.maxZ : body.minZ));
            if (corner.y() < currentSpace->bounds.minY - 1e-3f)
                return true;
        }
        return false;
    }

    // A refusal names why the layout has no place: a message that only
    // says that a step failed, or none, does not.
    static bool namesWhy(const QString &refusal)
    {
        const int limit = globalSettings.projectorLimit;
        const QStringList failedOnly = {layoutRefusalText(LayoutRefusal::BadImageExtent, limit),
                                        layoutRefusalText(LayoutRefusal::BadPlacement, limit)};
        return !refusal.isEmpty() && refusal != QLatin1String("no layout in 60 s") && !failedOnly.contains(refusal);
    }

    void saveTable() const
    {
        QString text = QStringLiteral("default room %1 x %2 x %3 m; lit: the share of the surface meant to be "
                                      "filled (domes from the equator up); overlaps: body pairs (the status "
                                      "bar's count); shaded images: images with another body in their light (those "
                                      "the status bar does not count)\n"
                                      "row | projectors | lit % | 2+ % | 3+ % | centres missing | overlaps | "
                                      "shaded images | time\n")
                           .arg(double(mDefaultRoom.x()))
                           .arg(double(mDefaultRoom.y()))
                           .arg(double(mDefaultRoom.z()));
        for (const CoverageRow &row : mTable)
            text += rowLine(row) + QLatin1Char('\n');
        text += QStringLiteral("%1 rows in %2 s\n").arg(mTable.size()).arg(double(mTableClock.elapsed()) / 1000.0, 0, 'f', 1);
        qInfo().noquote() << "\n" + text;
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/test-frames");
        QSaveFile file(dir + QStringLiteral("/layout-coverage.txt"));
        if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0
            || !file.commit())
            qWarning("layout-coverage.txt not written");
        QSaveFile positions(dir + QStringLiteral("/layout-positions.txt"));
        if (!positions.open(QIODevice::WriteOnly) || positions.write(mPositions.toUtf8()) < 0 || !positions.commit())
            qWarning("layout-positions.txt not written");
    }

    // Every projector's place and turn, so that two builds' layouts can be
    // compared (tools/layout_positions.sh).
    void takePositions(const ScreenShapeModel &screen, const QString &tag)
    {
        for (const ProjectorModel *projector : screen.mLayoutPrjs) {
            const QVector3D p = projector->position;
            const QVector3D r = projector->rotation;
            mPositions += QStringLiteral("%1 | %2 | %3 %4 %5 | %6 %7 %8\n")
                              .arg(tag, projector->getName())
                              .arg(double(p.x()), 0, 'f', 4)
                              .arg(double(p.y()), 0, 'f', 4)
                              .arg(double(p.z()), 0, 'f', 4)
                              .arg(double(r.x()), 0, 'f', 3)
                              .arg(double(r.y()), 0, 'f', 3)
                              .arg(double(r.z()), 0, 'f', 3);
        }
    }

    // The layout's figures in the table and checked: the surface lit, every
    // image centre on the screen, the status bar's note telling exactly the
    // body pairs left and the images shaded.
    void measureRow(const ScreenShapeModel &screen, bool dome, CoverageRow &row, bool expectShort)
    {
        coverage::Options options;
        if (dome) {
            const auto &fulldome = static_cast<const FulldomeModel &>(screen);
            options.counted = coverage::domeFromEquator(fulldome);
            options.map = coverage::domeAngles(fulldome);
        }
        QElapsedTimer checkClock;
        checkClock.start();
        const coverage::Result r = coverage::measure(screen, options);
        row.checkMs = checkClock.elapsed();
        QCOMPARE(r.counted, options.samples);
        row.projectors = screen.mLayoutPrjs.size();
        row.lit = r.share(1);
        row.lit2 = r.share(2);
        row.lit3 = r.share(3);
        row.centresMissing = r.centresMissing;
        row.overlaps = r.overlapPairs;
        const QPair<int, int> note = noteCounts(screen);
        row.overlapsShown = note.first;
        row.shaded = r.shadedImages;
        // every image the check finds shaded is counted in the note
        row.shadedUncounted = note.second < 0 ? r.shadedImages : std::max(0, r.shadedImages - note.second);
        row.ms = mRowClock.elapsed();
        mTable.append(row);
        takePositions(screen, row.tag);

        QString report = rowLine(row);
        if (r.centresMissing > 0)
            report += QStringLiteral("\n  centres missing: ") + r.centresMissingNames().join(QStringLiteral(", "));
        if (r.shadedImages > 0)
            report += QStringLiteral("\n  shaded: ") + r.shadingText();
        if (row.lit < kLeastLit) {
            report += QStringLiteral("\n  unlit (x across, y up%1):\n").arg(dome ? ": azimuth, elevation" : "")
                      + r.holeMap();
            if (!r.shadowedPoints.isEmpty())
                report += QStringLiteral("\n  unlit for shadows: ") + r.shadowText();
        }
        qInfo().noquote() << report;
        if (coverageReportOnly())
            return;
        const bool sound = row.lit >= kLeastLit && r.centresMissing == 0 && row.overlapsShown == row.overlaps
                           && row.shadedUncounted == 0;
        if (expectShort)
            QEXPECT_FAIL("", "this layout still falls short of the check", Continue);
        QVERIFY2(sound, qPrintable(report));
    }

    // The room report's last line, as the table shows it.
    static QString reportedLine(const QString &outside)
    {
        return QStringLiteral("reported: ") + outside.split(QLatin1Char('\n')).last();
    }

    // A row that ends in a refusal or a room report goes to the table so.
    void recordUnlaid(CoverageRow &row, const QString &said)
    {
        row.refusal = said;
        row.ms = mRowClock.elapsed();
        mTable.append(row);
        qInfo().noquote() << rowLine(row);
    }

    // After a layout the room held, a typed number must not stand
    // projectors outside it.
    void failReportedOutside(CoverageRow &row, const QString &outside, bool expectShort)
    {
        recordUnlaid(row, reportedLine(outside));
        if (coverageReportOnly())
            return;
        if (expectShort)
            QEXPECT_FAIL("", "this layout still falls short of the check", Continue);
        QVERIFY2(outside.isEmpty(), qPrintable(rowLine(row)));
    }

    // The "These projectors of … stand outside the room" report of the
    // last layout, if any.
    QString outsideReport() const
    {
        QString outside;
        for (const QString &message : qAsConst(mDialogs.messages)) {
            if (message.startsWith(QLatin1String("These projectors of")))
                outside = message;
        }
        return outside;
    }

    // The first layout a typed number follows: the shape by the rule in the
    // default room, collision free, every projector inside the room.
    // `open`: a round cave's sides unticked first (a ticked side carries
    // screen), each checked open.
    void layOutBeforeTyping(int shape, const QString &model, bool byDistance, ScreenPanelBase **panel,
                            ScreenShapeModel **screen, const QStringList &open = {})
    {
        mRowClock.start();
        mDialogs.clear();
        answerLayoutProjector(model);
        QVERIFY(setRoom(mDefaultRoom));
        *screen = addShape(kCoverageShapes[shape], false, panel);
        QVERIFY(*screen);
        QVERIFY((*screen)->mCollisionFree);
        for (const QString &side : open) {
            auto *box = (*panel)->findChild<QCheckBox *>(QStringLiteral("checkBox_%1sideOpen").arg(side));
            QVERIFY(box && box->isChecked());
            box->click();
            QVERIFY(!box->isChecked());
        }
        const ScreenShapeModel &s = **screen;
        const QStringList sides = {QStringLiteral("Front"), QStringLiteral("Back"), QStringLiteral("Left"),
                                   QStringLiteral("Right")};
        const bool flags[4] = {s.mFrontOpen, s.mBackOpen, s.mLeftOpen, s.mRightOpen};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(flags[k], open.contains(sides.at(k)));
        QString why;
        QVERIFY2(layOut(*panel, byDistance, &why), qPrintable(why));
        QVERIFY2(outsideReport().isEmpty(), qPrintable(outsideReport()));
    }

    // The number typed and the layout it starts ended; what the user then
    // sees is saved under the row's name. `finished`: the layouts that did.
    void typeAndShoot(QSpinBox *spin, int value, bool fromBelow, const QString &frame, int *finished = nullptr)
    {
        mDialogs.clear();
        QSignalSpy finishedSpy(page(), &MainPage::sigFinishLayoutPrjToScreen);
        spin->setValue(value);
        QVERIFY(layoutEnded(finishedSpy));
        if (finished)
            *finished = finishedSpy.count();
        if (fromBelow)
            page()->showPerspectiveBottom();
        glpage::drawFrames(page(), 1, false, frame);
        QString picture = QStringLiteral("layout-coverage-%1.png").arg(QLatin1String(QTest::currentDataTag()));
        picture.replace(' ', '-');
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), picture));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openLayoutWindow());
        QCOMPARE(modelRegistry.projectors.size(), 0);
        mDefaultRoom = roomSize();
        // The table's lines, not the program's debug lines (the test log
        // keeps only so many messages).
        QLoggingCategory::setFilterRules(QStringLiteral("trelvo.*.debug=false"));
        QVERIFY(!sameSize(mDefaultRoom, kSmallRoom));
        mTableClock.start();
    }

    // A failed row leaves no screen to the next.
    void cleanup()
    {
        page()->resetView();
        chooseAddedScreens();
        QCOMPARE(dropAddedScreens(), 0);
    }

    void cleanupTestCase()
    {
        saveTable();
        testsupport::useTestLogRules();
        setRoom(mDefaultRoom);
        closeLayoutWindow();
    }

    void coverage_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("ceiling");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<bool>("smallRoom");
        const int shapes = int(sizeof(kCoverageShapes) / sizeof(kCoverageShapes[0]));
        for (bool smallRoom : {false, true}) {
            for (int shape = 0; shape < shapes; ++shape) {
                for (const char *model : {"QZ-N5200U", "QZ-C4300H"}) {
                    for (bool ceiling : {false, true}) {
                        for (bool byDistance : {false, true}) {
                            const QString name = QStringLiteral("%1 %2 %3 %4 %5")
                                                     .arg(kCoverageShapes[shape].name, model,
                                                          ceiling ? "ceiling" : "desktop",
                                                          byDistance ? "distance" : "quantity",
                                                          smallRoom ? "room-4x3x4" : "default-room");
                            QTest::newRow(qPrintable(name))
                                << shape << QString(model) << ceiling << byDistance << smallRoom;
                        }
                    }
                }
            }
        }
    }
    void coverage()
    {
        QFETCH(int, shape);
        QFETCH(QString, model);
        QFETCH(bool, ceiling);
        QFETCH(bool, byDistance);
        QFETCH(bool, smallRoom);
        mRowClock.start();
        mDialogs.clear();
        answerLayoutProjector(model);
        const QVector3D room = smallRoom ? kSmallRoom : mDefaultRoom;
        QVERIFY(setRoom(room));

        ScreenPanelBase *panel = nullptr;
        ScreenShapeModel *screen = addShape(kCoverageShapes[shape], ceiling, &panel);
        QVERIFY(screen);
        auto *collisionFree = panel->findChild<QCheckBox *>(QStringLiteral("checkBox_CollisionFree"));
        QVERIFY(collisionFree && collisionFree->isChecked() && screen->mCollisionFree);
        if (smallRoom) {
            // fitted to the room, as its panel offers
            if (auto *fit = panel->findChild<QPushButton *>(QStringLiteral("pushButton_Fit"))) {
                fit->click();
            } else {
                auto *radius = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_Radius"));
                QVERIFY(radius);
                radius->setValue(metreToUnit(float(kSmallPartialDomeRadius), lengthUnit));
            }
            // the shape is built anew for the frame
            glpage::drawFrames(page(), 1, false, QStringLiteral("fitted"));
            QVERIFY2(insideRoom(*screen), qPrintable(QStringLiteral("%1 at %2 %3 %4").arg(screen->mBounds.toString()).arg(screen->position.x()).arg(screen->position.y()).arg(screen->position.z())));
            if (byDistance) {
                auto *distance = panel->findChild<QDoubleSpinBox *>(QStringLiteral("spinBox_LayoutDistance"));
                QVERIFY(distance);
                distance->setValue(metreToUnit(float(kSmallRoomDistance[shape]), lengthUnit));
                QCOMPARE(screen->mLayoutDistance, float(kSmallRoomDistance[shape]));
            }
        }

        CoverageRow row;
        row.tag = QString::fromLatin1(QTest::currentDataTag());
        QString refused;
        const bool laidOut = layOut(panel, byDistance, &refused);
        // Laid out in the room the row names, by its rule.
        QVERIFY(sameSize(roomSize(), room));
        QCOMPARE(screen->mLayoutRule, byDistance ? 2 : 1);

        // What the user sees of it, the settled layout's frame drawn; a
        // dome from below, its inside seen.
        const bool dome = screen->mShapeType == ShapeFulldome || screen->mShapeType == ShapeHalfdome;
        if (dome)
            page()->showPerspectiveBottom();
        glpage::drawFrames(page(), 1, false, QStringLiteral("layout"));
        QString picture = QStringLiteral("layout-coverage-%1.png").arg(row.tag);
        picture.replace(' ', '-');
        QVERIFY(saveTestFrame(screenFrame(mWindow.get()), picture));

        // The chosen model, from the chosen installation: the reference a
        // refused layout leaves too.
        QCOMPARE(screen->mLayoutInstallation, ceiling ? 1 : 0);
        for (const ProjectorModel *prj : qAsConst(screen->mLayoutPrjs)) {
            QCOMPARE(prj->mModelName, model);
            QCOMPARE(prj->mInstallation, ceiling ? 1 : 0);
        }
        // A layout that stands projectors outside the room says so and what
        // to change: the room holds no layout of it, as a refusal would say.
        const QString outside = outsideReport();
        // Best plans no image past the size limit: one image over the whole
        // screen, where no count meets the limit, stands far out of the room.
        if (laidOut && !byDistance && !dome) {
            const float diagonal = calcDiagonalInchOfSize(screen->mLayoutImageSize);
            QVERIFY2(diagonal <= screen->mQtyImageSizeLimit * 1.001f,
                     qPrintable(QStringLiteral("%1: a %2\" image planned for a limit of %3\"")
                                    .arg(row.tag)
                                    .arg(double(diagonal))
                                    .arg(double(screen->mQtyImageSizeLimit))));
        }
        // No step sinks a body through the floor, not even one that the
        // plan stood past a wall: its report would then name the wrong fault.
        if (laidOut) {
            for (int i = 0; i < screen->mLayoutPrjs.size(); ++i)
                QVERIFY2(!belowFloor(*screen->mLayoutPrjs.at(i)),
                         qPrintable(QStringLiteral("%1: projector %2 below the floor").arg(row.tag).arg(i + 1)));
        }
        if (laidOut && !outside.isEmpty()) {
            recordUnlaid(row, reportedLine(outside));
            return;
        }
        if (!laidOut) {
            recordUnlaid(row, refused.isEmpty() ? QStringLiteral("(nothing said)") : refused);
            if (!coverageReportOnly())
                QVERIFY2(namesWhy(refused), qPrintable(rowLine(row)));
            return;
        }
        QVERIFY(!screen->mLayoutPrjs.isEmpty());

        measureRow(*screen, dome, row, knownShort(row.tag));
    }

    // A count typed after a layout, three more than it planned (or fewer,
    // where the rows of a ring no longer divide it, or where a short arc's
    // normals meet): every projector gets a place of its own and the screen
    // stays lit, in the room the first layout fitted; or the layout says why
    // not.
    void typedCount_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<int>("more");
        QTest::addColumn<QStringList>("open");
        const int shapes = int(sizeof(kCoverageShapes) / sizeof(kCoverageShapes[0]));
        for (int shape = 0; shape < shapes; ++shape) {
            for (const char *model : {"QZ-N5200U", "QZ-C4300H"}) {
                for (bool byDistance : {false, true}) {
                    const QString name = QStringLiteral("typed %1 %2 %3")
                                             .arg(kCoverageShapes[shape].name, model,
                                                  byDistance ? "distance" : "quantity");
                    QTest::newRow(qPrintable(name))
                        << shape << QString::fromLatin1(model) << byDistance << 3 << QStringList();
                }
            }
        }
        const auto shapeIndex = [](const char *name) {
            int shape = 0;
            while (QLatin1String(kCoverageShapes[shape].name) != QLatin1String(name))
                ++shape;
            return shape;
        };
        // Fewer than planned: the lens that casts above its axis leaves each
        // column's bodies on one normal, where the normals of a short arc meet.
        QTest::newRow("typed CurvedScreen QZ-C4300H quantity 1 fewer")
            << shapeIndex("CurvedScreen") << QStringLiteral("QZ-C4300H") << false << -1 << QStringList();
        // One fewer than two rows of three goes to one row, whose images,
        // overlapping by the blend alone, would reach past the sides.
        for (const char *name : {"FlatScreen", "CurvedScreen"}) {
            QTest::newRow(qPrintable(QStringLiteral("typed %1 QZ-N5200U quantity 1 fewer").arg(QLatin1String(name))))
                << shapeIndex(name) << QStringLiteral("QZ-N5200U") << false << -1 << QStringList();
        }
        // The cylinder's plan stacks its ring in rows; three fewer leaves a
        // count its rows do not divide.
        for (int fewer : {1, 3}) {
            QTest::newRow(qPrintable(QStringLiteral("typed Cylinder QZ-C4300H quantity %1 fewer").arg(fewer)))
                << shapeIndex("Cylinder") << QStringLiteral("QZ-C4300H") << false << -fewer << QStringList();
        }
        // Fewer than a round cave with open sides planned: a face left a
        // single column takes an image as wide as the face, whose rows would
        // stand past the screen's top and bottom.
        const QList<QStringList> openSides = {{QStringLiteral("Left"), QStringLiteral("Right")},
                                              {QStringLiteral("Left")},
                                              {QStringLiteral("Front")}};
        for (const QStringList &open : openSides) {
            for (const char *model : {"QZ-N5200U", "QZ-C4300H"}) {
                QTest::newRow(qPrintable(QStringLiteral("typed RoundCave %1 quantity 2 fewer %2 open")
                                             .arg(QLatin1String(model), open.join('+'))))
                    << shapeIndex("RoundCave") << QString::fromLatin1(model) << false << -2 << open;
            }
        }
    }
    void typedCount()
    {
        QFETCH(int, shape);
        QFETCH(QString, model);
        QFETCH(bool, byDistance);
        QFETCH(int, more);
        QFETCH(QStringList, open);
        ScreenPanelBase *panel = nullptr;
        ScreenShapeModel *screen = nullptr;
        layOutBeforeTyping(shape, model, byDistance, &panel, &screen, open);
        if (QTest::currentTestFailed())
            return;
        const int count = screen->mLayoutPrjs.size() + more;
        QVERIFY(count > 1);

        auto *spin = panel->findChild<QSpinBox *>(byDistance ? QStringLiteral("spinBox_DistanceProjectors")
                                                             : QStringLiteral("spinBox_QuantityProjectorCount"));
        QVERIFY(spin);
        const bool dome = screen->mShapeType == ShapeFulldome || screen->mShapeType == ShapeHalfdome;
        typeAndShoot(spin, count, dome, QStringLiteral("typed"));
        if (QTest::currentTestFailed())
            return;
        CoverageRow row;
        row.tag = QString::fromLatin1(QTest::currentDataTag());
        const bool expectShort = listed(kTypedShort, row.tag);
        if (!refusals().isEmpty()) {
            recordUnlaid(row, refusals().join(' '));
            if (!coverageReportOnly())
                QVERIFY2(namesWhy(row.refusal), qPrintable(rowLine(row)));
            return;
        }
        QCOMPARE(screen->mLayoutPrjs.size(), count);
        QCOMPARE(spin->value(), count);
        const QString outside = outsideReport();
        if (!outside.isEmpty()) {
            // the room held the plan's count; more projectors need no more room
            failReportedOutside(row, outside, expectShort);
            return;
        }
        measureRow(*screen, dome, row, expectShort);
    }

    // Rows typed after a layout, more or fewer than it planned: the count
    // stays the one laid out, every image centre stays on the screen (rows
    // or columns whose images, overlapping by the blend alone, would reach
    // past it spread over it) and the screen stays lit. A dome lays out as
    // many layers as typed, or says why it cannot and keeps its layout.
    void typedRows_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("byDistance");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("refused");
        for (int shape : {0, 1}) {
            for (const char *model : {"QZ-N5200U", "QZ-C4300H"}) {
                // By quantity the plan has two rows of three.
                for (int rows : {1, 3}) {
                    QTest::newRow(qPrintable(QStringLiteral("typed rows %1 %2 quantity %3")
                                                 .arg(kCoverageShapes[shape].name, model)
                                                 .arg(rows)))
                        << shape << QString::fromLatin1(model) << false << rows << false;
                }
                // By distance the arrangement picks the rows again.
                QTest::newRow(qPrintable(QStringLiteral("typed rows %1 %2 distance 1 more")
                                             .arg(kCoverageShapes[shape].name, model)))
                    << shape << QString::fromLatin1(model) << true << 0 << false;
            }
        }
        // A dome's rows are its layers, four as planned. Three take larger
        // images; two would take images larger than a projector inside the
        // dome casts, and five bodies too close to stand apart: refused.
        for (int shape : {2, 3}) {
            for (const char *model : {"QZ-N5200U", "QZ-C4300H"}) {
                for (int rows : {2, 3, 5}) {
                    QTest::newRow(qPrintable(QStringLiteral("typed rows %1 %2 quantity %3")
                                                 .arg(kCoverageShapes[shape].name, model)
                                                 .arg(rows)))
                        << shape << QString::fromLatin1(model) << false << rows << (rows != 3);
                }
            }
        }
    }
    void typedRows()
    {
        QFETCH(int, shape);
        QFETCH(QString, model);
        QFETCH(bool, byDistance);
        QFETCH(int, rows);
        QFETCH(bool, refused);
        ScreenPanelBase *panel = nullptr;
        ScreenShapeModel *screen = nullptr;
        layOutBeforeTyping(shape, model, byDistance, &panel, &screen);
        if (QTest::currentTestFailed())
            return;
        const QList<ProjectorModel *> before = screen->mLayoutPrjs;
        const bool dome = screen->mShapeType == ShapeFulldome || screen->mShapeType == ShapeHalfdome;
        const int planned = screen->mLayoutPrjs.size();
        // a dome's layers, as its spin box shows them
        const int plannedRows = byDistance || dome ? screen->mRows : screen->mQtyRows;
        if (byDistance)
            rows = plannedRows + 1;
        // a change of rows, which lays out again
        QVERIFY(rows != plannedRows && (byDistance || dome || planned % rows == 0));

        auto *rowSpin = panel->findChild<QSpinBox *>(byDistance ? QStringLiteral("spinBox_DistanceRows")
                                                                : QStringLiteral("spinBox_QuantityRows"));
        auto *countSpin = panel->findChild<QSpinBox *>(byDistance ? QStringLiteral("spinBox_DistanceProjectors")
                                                                  : QStringLiteral("spinBox_QuantityProjectorCount"));
        QVERIFY(rowSpin && countSpin);
        int finished = 0;
        typeAndShoot(rowSpin, rows, dome, QStringLiteral("typed rows"), &finished);
        if (QTest::currentTestFailed())
            return;
        CoverageRow row;
        row.tag = QString::fromLatin1(QTest::currentDataTag());
        if (refused) {
            // Said why; the layout before stands whole, and the spin box
            // shows its layers again.
            QVERIFY2(refusals().size() == 1, qPrintable(mDialogs.messages.join('\n')));
            recordUnlaid(row, refusals().first());
            QVERIFY2(namesWhy(row.refusal), qPrintable(rowLine(row)));
            QCOMPARE(screen->mLayoutPrjs, before);
            QCOMPARE(screen->mRows, plannedRows);
            QCOMPARE(rowSpin->value(), plannedRows);
            QCOMPARE(countSpin->value(), planned);
            return;
        }
        QVERIFY2(refusals().isEmpty(), qPrintable(refusals().join('\n')));
        QCOMPARE(finished, 1);
        // The count laid out is the one shown, and the rows are: a dome's
        // arrangement counts the projectors its layers need.
        if (!dome)
            QCOMPARE(screen->mLayoutPrjs.size(), planned);
        QCOMPARE(countSpin->value(), screen->mLayoutPrjs.size());
        QCOMPARE(rowSpin->value(), screen->mRows);
        if (!byDistance)
            QCOMPARE(screen->mRows, rows);
        if (dome)
            QCOMPARE(static_cast<FulldomeModel *>(screen)->getLayoutRowInfos().size(), rows);
        const bool expectShort = listed(kTypedShort, row.tag);
        const QString outside = outsideReport();
        if (!outside.isEmpty()) {
            failReportedOutside(row, outside, expectShort);
            return;
        }
        measureRow(*screen, dome, row, expectShort);
    }
};

TRELVO_TEST(TestLayoutCoverage, "LayoutCoverage")
#include "tst_LayoutCoverage_gl.moc"
