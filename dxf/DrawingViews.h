#pragma once
// The front, top and side drawings of the room. A view maps room points into
// drawing coordinates (metres, the reference position at the origin) and adds
// the records of its six steps to a document.

#include <QPointF>
#include <QVector3D>
#include <QVector>

class QDxfDocument;

class BaseView
{
public:
    BaseView();
    virtual ~BaseView();

    void setSize(float width, float height, float depth);

    virtual void outputGridLines(QDxfDocument *document);
    virtual void outputGridLabels(QDxfDocument *document);
    virtual void outputRoomBound(QDxfDocument *document);
    virtual void outputBlocks(QDxfDocument *document);
    virtual void outputScreens(QDxfDocument *document);
    virtual void outputProjectors(QDxfDocument *document);

    // Grid positions along one room axis: `centred` gives 0, 1, ... up to
    // size/2, then -1, -2, ... down to -size/2; otherwise -size/2, -size/2 + 1,
    // ... up to size/2 (height: 0 .. size). Empty, and logged, past
    // kMaxGridPositions positions.
    enum GridRule { GridCentred, GridFromLowEdge, GridFromZero };
    static QVector<float> gridPositions(GridRule rule, float size);
    static constexpr int kMaxGridPositions = 10000;

    float roomWidth = 0.0f;
    float roomHeight = 0.0f;
    float roomDepth = 0.0f;
    float refX = 0.0f;
    float refY = 0.0f;
    float refZ = 0.0f;

protected:
    // The shared steps, for view type 2 top, 3 side or 4 front.
    void addGridLines(QDxfDocument *document, int viewType) const;
    void addGridLabels(QDxfDocument *document, int viewType) const;
    void addRoomBound(QDxfDocument *document, int viewType) const;
    void addBlocks(QDxfDocument *document, int viewType) const;
    void addScreens(QDxfDocument *document, int viewType) const;
    void addProjectors(QDxfDocument *document, int viewType) const;

    QPointF map(int viewType, const QVector3D &room) const;
    // A point given by its horizontal and vertical coordinate of the view's
    // plane: (x, y) front, (x, z) top, (z, y) side.
    QPointF mapPlane(int viewType, double h, double v) const;
};

class FrontView : public BaseView
{
public:
    void outputGridLines(QDxfDocument *document) override;
    void outputGridLabels(QDxfDocument *document) override;
    void outputRoomBound(QDxfDocument *document) override;
    void outputBlocks(QDxfDocument *document) override;
    void outputScreens(QDxfDocument *document) override;
    void outputProjectors(QDxfDocument *document) override;
};

class TopView : public BaseView
{
public:
    void outputGridLines(QDxfDocument *document) override;
    void outputGridLabels(QDxfDocument *document) override;
    void outputRoomBound(QDxfDocument *document) override;
    void outputBlocks(QDxfDocument *document) override;
    void outputScreens(QDxfDocument *document) override;
    void outputProjectors(QDxfDocument *document) override;
};

class SideView : public BaseView
{
public:
    void outputGridLines(QDxfDocument *document) override;
    void outputGridLabels(QDxfDocument *document) override;
    void outputRoomBound(QDxfDocument *document) override;
    void outputBlocks(QDxfDocument *document) override;
    void outputScreens(QDxfDocument *document) override;
    void outputProjectors(QDxfDocument *document) override;
};
