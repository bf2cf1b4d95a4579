#include "testregistry.h"

#include "core/AppPaths.h"
#include "shapes/MakeGeo3D.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

// The projector body files are drawn without the loader's centring: only its
// scale is used, with a turn about y, an offset and a size per body. Placed
// that way (desktop, no rotation), each body must sit behind the lens point
// with its lens in front of it, at negative z.
class TestProjectorBodyFiles : public QObject
{
    Q_OBJECT

private slots:
    void bodySitsBehindLensPoint_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<float>("turn");
        QTest::addColumn<QVector3D>("offset");
        QTest::addColumn<bool>("centreHeight"); // offset y is minus half the placed height
        QTest::addColumn<float>("size");
        QTest::addColumn<float>("depth"); // a typical body depth of this kind

        QTest::newRow("large venue") << QStringLiteral("01_LargeVenue.obj") << 180.0f << QVector3D(0, 0, 0) << false
                                     << 0.8f << 0.8f;
        QTest::newRow("large venue UST") << QStringLiteral("02_LargeVenue_UST.obj") << 90.0f << QVector3D(-0.18f, 0, -0.2f)
                                         << false << 0.309f + 0.8f << 0.8f;
        QTest::newRow("large venue 2") << QStringLiteral("03_LargeVenue2.obj") << 180.0f << QVector3D(0, 0, 0) << false
                                       << 0.32f << 0.32f;
        // Height 0.11, lens offsets 0.141 and 0.193.
        QTest::newRow("large venue 2 UST") << QStringLiteral("04_LargeVenue2_UST.obj") << 0.0f
                                           << QVector3D(0, 0.055f - 0.141f, -0.193f) << false
                                           << 0.3934f + 0.32f << 0.32f;
        QTest::newRow("conference") << QStringLiteral("05_Conference.obj") << 180.0f << QVector3D(-0.08f, -0.02f, 0) << false
                                    << 0.3f << 0.3f;
        QTest::newRow("projection head") << QStringLiteral("09_PJ_Head.obj") << 180.0f << QVector3D(0, 0, -0.32f) << true
                                         << 0.64f << 0.64f;
        QTest::newRow("medium venue") << QStringLiteral("10_MediumVenue.obj") << 180.0f << QVector3D(-0.22f, 0, -1.35f)
                                      << false << 0.356f << 0.356f;
        QTest::newRow("projection head UST") << QStringLiteral("016_PJ_Head_UST.obj") << 90.0f
                                             << QVector3D(-0.12f, 0, -0.32f - 0.08f) << false << 0.64f
                                             << 0.64f;
    }
    void bodySitsBehindLensPoint()
    {
        QFETCH(QString, file);
        QFETCH(float, turn);
        QFETCH(QVector3D, offset);
        QFETCH(bool, centreHeight);
        QFETCH(float, size);
        QFETCH(float, depth);

        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(appFilePath(QStringLiteral("Models/") + file), 1.0f));
        QVERIFY(!geo.mMeshes.isEmpty());
        for (const StructMeshPtr &mesh : geo.mMeshes)
            QVERIFY(!mesh->indices.isEmpty());

        const float n = geo.mScale.x();
        QVERIFY(n > 0.0f);
        if (centreHeight)
            offset.setY(-(geo.mBounds.maxY - geo.mBounds.minY) * n * depth / 2.0f);
        QMatrix4x4 place;
        place.rotate(QQuaternion::fromEulerAngles(0.0f, turn, 0.0f));
        place.translate(offset);
        place.scale(n * size);

        const float inf = std::numeric_limits<float>::max();
        QVector3D lo(inf, inf, inf), hi(-inf, -inf, -inf);
        QVector<QVector3D> placed;
        for (const StructMeshPtr &mesh : geo.mMeshes) {
            for (const MeshVertex &v : mesh->vertices) {
                const QVector3D p = place.map(v.position);
                placed.append(p);
                for (int i = 0; i < 3; ++i) {
                    lo[i] = std::min(lo[i], p[i]);
                    hi[i] = std::max(hi[i], p[i]);
                }
            }
        }

        // Lens head in front of the lens point and close to it; the body behind.
        QVERIFY2(lo.z() < 0.0f && lo.z() > -0.45f, qPrintable(QString::number(lo.z())));
        QVERIFY2(hi.z() > 0.5f * depth, qPrintable(QString::number(hi.z())));
        // The front of the lens faces the lens point.
        QVector3D front;
        int count = 0;
        for (const QVector3D &p : placed) {
            if (p.z() < lo.z() + 0.005f) {
                front += p;
                ++count;
            }
        }
        front /= float(count);
        QVERIFY2(std::abs(front.x()) < 0.15f && std::abs(front.y()) < 0.15f,
                 qPrintable(QStringLiteral("%1 %2").arg(front.x()).arg(front.y())));
        // The lens point lies within the body's width and height.
        QVERIFY(lo.x() < 0.0f && hi.x() > 0.0f);
        QVERIFY(lo.y() < 0.0f && hi.y() > 0.0f);

        // A flat box, longer than wide; the size is its depth.
        const QVector3D extent = hi - lo;
        QVERIFY(extent.y() < extent.x());
        QVERIFY(extent.x() <= extent.z() * 1.001f);
        QVERIFY(qAbs(extent.z() - size) < 0.001f * size);
    }
};

TRELVO_TEST(TestProjectorBodyFiles, "ProjectorBodyFiles")
#include "tst_ProjectorBodyFiles.moc"
