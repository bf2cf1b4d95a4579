#pragma once
// Half-dome screen: a spherical cap, from a shallow cap up to a hemisphere,
// built as a full dome whose open rate follows from the cap size. Its
// position is the point R in front of the sphere axis at the rim height.

#include "FulldomeModel.h"

class HalfdomeModel : public FulldomeModel
{
public:
    explicit HalfdomeModel(SceneObject *owner);
    ~HalfdomeModel() override;

    void updateModelMatrix() override;
    bool isPointOnSurface(const QVector3D &point) const override;
    float shellOpenRate() const override;
    void createScreen() override;
    void createBorder() override;
    void createGridLines() override;
    void saveSizeUndoState() override;
    void saveSizeRedoState() override;
    // The lowest layer lights the dome from across it, so every body stands
    // in some light: a lock move that takes a body out of one beam and leaves
    // its shadow where no other image reaches is no gain.
    bool clearanceWeighsDark() const override { return true; }

    // Height of the cap from its rim to its top, and the rim radius.
    float calcCapHeight() const;
    float calcCapHalfWidth() const;

    // radius, cap size, ring opening, pan, tilt
    QVector<float> mHalfdomeSizeUndo;
    QVector<float> mHalfdomeSizeRedo;

protected:
    // The layers settle with the lowest layer as planned, and again with
    // its bodies half a column aside; the standing whose shadows fewer
    // other images fill is kept.
    bool liftCrowdingLayers(const QVector3D &margins) override;

private:
    void deriveOpenRate();
    float capAngle() const;
};
