#pragma once
// The numbered slots of projection textures: the graphics driver limits how
// many projectors may hold a texture at once. Slots do not own projectors.

#include <QImage>
#include <QMap>
#include <QRect>
#include <QRectF>
#include <QSize>

class ProjectorModel;

// Slot number -> holder; null marks a free slot.
extern QMap<int, ProjectorModel *> textureProjectionSlots;

int countTextureProjections();
int findTextureSlot(const ProjectorModel *projector);
int firstFreeTextureSlot();
// Every slot 0 .. globalSettings.textureProjectionLimit - 1 free.
void resetTextureProjections();

// The pixels of a picture of `size` that a share (left, top, width, height,
// fractions of the size, top counted in the flipped picture) covers: from
// the rounded start to the rounded end, the end excluded, kept within the
// picture. Empty when the share misses the picture or has no extent.
QRect textureShareRect(const QSize &size, const QRectF &share);

// The share of an upright picture that a projection texture shows, upright
// again (the texture flips it); the whole picture for a share of zero width
// or height; null when the share misses the picture.
QImage textureSharePicture(const QImage &upright, const QRectF &share);

// The frame timer interval of a video, milliseconds; 0 for a rate that is
// not a positive number, at least 1 for any other.
int videoFrameInterval(double fps);
