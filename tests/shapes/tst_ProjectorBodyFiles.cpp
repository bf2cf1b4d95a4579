#include "testregistry.h"

#include "core/AppPaths.h"
#include "core/MakeGeo3D.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

// The projector body files are drawn without the loader's centring: only its
// scale is used, with a turn about y, an offset and a size per body. Placed
// that way (desktop, no rotation), each standard body must sit behind the lens
// point with its lens in front of it, at negative z; each short-throw body
// must lie inside the outline box the view draws around it.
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
        QTest::newRow("large venue 2") << QStringLiteral("03_LargeVenue2.obj") << 180.0f << QVector3D(0, 0, 0) << false
                                       << 0.32f << 0.32f;
        QTest::newRow("conference") << QStringLiteral("05_Conference.obj") << 180.0f << QVector3D(-0.08f, -0.02f, 0) << false
                                    << 0.3f << 0.3f;
        QTest::newRow("projection head") << QStringLiteral("09_PJ_Head.obj") << 180.0f << QVector3D(0, 0, -0.32f) << true
                                         << 0.64f << 0.64f;
        QTest::newRow("medium venue") << QStringLiteral("10_MediumVenue.obj") << 180.0f << QVector3D(-0.22f, 0, -1.35f)
                                      << false << 0.356f << 0.356f;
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

    // Short-throw bodies: the outline is the body box (W x H x D) mirrored
    // along z (code 3 also moved by the lens offsets), then scaled, moved and
    // turned like the model. The model scales about another point than the
    // outline, so it fits exactly only at the depth it was drawn for; the
    // other bodies of the database may stand out by `slack`.
    void ustBodyInsideOutline_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("code");
        QTest::addColumn<QVector3D>("whd");
        QTest::addColumn<float>("slack");

        const struct {
            const char *file;
            int code;
            QVector3D design;
            float slack;
            QVector<QVector3D> bodies;
        } rows[] = {
            {"02_LargeVenue_UST.obj", 1, {0.6f, 0.24f, 0.68f}, 0.045f,
             {{0.53f, 0.205f, 0.54f}, {0.62f, 0.255f, 0.76f}, {0.64f, 0.27f, 0.82f}}},
            {"04_LargeVenue2_UST.obj", 3, {0.505f, 0.18f, 0.466f}, 0.005f,
             {{0.498f, 0.176f, 0.452f}, {0.52f, 0.19f, 0.48f}}},
            {"016_PJ_Head_UST.obj", 10, {0.7f, 0.31f, 0.92f}, 0.005f,
             {{0.68f, 0.3f, 0.88f}, {0.72f, 0.33f, 0.96f}}},
        };
        for (const auto &row : rows) {
            QTest::addRow("%s drawn size", row.file) << QString::fromLatin1(row.file) << row.code << row.design
                                                     << 0.001f;
            for (const QVector3D &body : row.bodies)
                QTest::addRow("%s depth %.2f", row.file, double(body.z()))
                    << QString::fromLatin1(row.file) << row.code << body << row.slack;
        }
    }
    void ustBodyInsideOutline()
    {
        QFETCH(QString, file);
        QFETCH(int, code);
        QFETCH(QVector3D, whd);
        QFETCH(float, slack);
        const float W = whd.x(), H = whd.y(), D = whd.z();

        MakeGeo3D geo;
        QVERIFY(geo.load3DModelInQuiet(appFilePath(QStringLiteral("Models/") + file), 1.0f));
        const float n = geo.mScale.x();

        QMatrix4x4 turn, model, outline, local;
        local.scale(1.0f, 1.0f, -1.0f);
        if (code == 1) {
            turn.rotate(QQuaternion::fromEulerAngles(0.0f, 90.0f, 0.0f));
            model = turn;
            model.translate(-0.18f, 0.0f, -0.2f);
            model.scale(n * (0.309f + D));
            outline = turn;
            outline.translate(-0.18f, 0.0f, 0.09f);
            outline.scale((0.309f + D) / D);
        } else if (code == 3) {
            model.translate(0.0f, H / 2 - 0.141f, -0.193f);
            model.scale(n * (0.3934f + D));
            outline.translate(0.0f, 0.0f, 0.3934f);
            outline.scale((0.3934f + D) / D);
            local.setToIdentity();
            local.translate(0.0f, H / 2 - 0.141f, -0.193f);
            local.scale(1.0f, 1.0f, -1.0f);
        } else {
            turn.rotate(QQuaternion::fromEulerAngles(0.0f, 90.0f, 0.0f));
            model = turn;
            model.translate(-0.12f, 0.0f, -D / 2 - 0.08f);
            model.scale(n * D);
            outline = turn;
            outline.translate(-0.14f, 0.0f, 0.0f);
        }

        const float inf = std::numeric_limits<float>::max();
        QVector3D lo(inf, inf, inf), hi(-inf, -inf, -inf);
        for (float x : {-W / 2, W / 2})
            for (float y : {-H / 2, H / 2})
                for (float z : {0.0f, D}) {
                    const QVector3D p = (outline * local).map(QVector3D(x, y, z));
                    for (int i = 0; i < 3; ++i) {
                        lo[i] = std::min(lo[i], p[i]);
                        hi[i] = std::max(hi[i], p[i]);
                    }
                }
        float worst = 0.0f;
        for (const StructMeshPtr &mesh : geo.mMeshes)
            for (const MeshVertex &v : mesh->vertices) {
                const QVector3D p = model.map(v.position);
                for (int i = 0; i < 3; ++i)
                    worst = std::max({worst, lo[i] - p[i], p[i] - hi[i]});
            }
        QVERIFY2(worst <= slack, qPrintable(QStringLiteral("out by %1 m").arg(worst)));
    }
};

TRELVO_TEST(TestProjectorBodyFiles, "ProjectorBodyFiles")
#include "tst_ProjectorBodyFiles.moc"
